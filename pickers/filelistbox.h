#pragma once

#include "pickers/directorylisting.h"
#include "pickers/filemask.h"
#include "pickers/pickerlist.h"

class TDirectoryListBox;

// Whether `file` is a program file: it is runnable (an executable or a desktop entry), or its
// name matches `mask`.
bool isProgramFile(const ListedFile& file, const FileMask& mask);

// The file list: the regular, non-hidden program files of its directory. `FileName` is the
// selected file's full path; after a change of directory no file is selected until one is picked.
// Linked to a directory list, it shows what that list's listing found; alone, it lists its
// directory itself.
class TFileListBox : public PickerList {
    Q_OBJECT
    Q_PROPERTY(QString mask READ mask WRITE setMask)
public:
    explicit TFileListBox(QWidget* parent = nullptr);

    QString mask() const { return m_mask; }
    void setMask(const QString& mask);
    QString directory() const { return m_directory; }
    // Lists `directory`, with no file selected.
    void setDirectory(const QString& directory);

    // The selected file's directory and name joined by one "/"; empty when none is selected.
    QString FileName() const;
    // Moves the pickers to the file's directory and selects the file; when it exists but is not
    // listed, the mask becomes its name. An empty text, or the path FileName gives, changes
    // nothing. Raises "Invalid file name - <path>" for a file that does not exist (after the
    // move), the input/output error for a directory that cannot be entered.
    void setFileName(const QString& path);

    bool isListing() const override;

signals:
    // A double click anywhere in the list, on a file or not.
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class TDirectoryListBox;

    void followLister(DirectoryLister* lister);
    void showContents(const SharedContents& contents);
    void fill();
    bool select(const QString& name);

    QString m_mask = QStringLiteral("*");
    QString m_directory;
    DirectoryLister* m_ownLister;
    DirectoryLister* m_lister;
    SharedContents m_contents;
    // The file FileName was given while its directory was still being listed; selected once listed.
    QString m_pendingName;
    TDirectoryListBox* m_dirList = nullptr;
};

#pragma once

#include "platform/pickerlist.h"

#include <QStringList>

class QFileInfo;
class TDirectoryListBox;

// The patterns of a mask such as "*.EXE; *.COM": separated by ";", blanks around them ignored.
QStringList maskPatterns(const QString& mask);

// Whether `file` is a program file: it has an execute permission bit, its name matches one of
// `patterns` without regard to letter case, or it is a desktop entry (an installed application).
bool isProgramFile(const QFileInfo& file, const QStringList& patterns);

// The file list: the regular, non-hidden program files of its directory. `FileName` is the
// selected file's full path; after a change of directory no file is selected until one is picked.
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

signals:
    // A double click anywhere in the list, on a file or not.
    void dblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class TDirectoryListBox;

    void refresh();
    bool select(const QString& name);

    QString m_mask = QStringLiteral("*");
    QString m_directory;
    TDirectoryListBox* m_dirList = nullptr;
};

#pragma once

#include "pickers/directorylisting.h"
#include "pickers/pickerlist.h"

#include <QPointer>

class TDriveComboBox;
class TFileListBox;

// Why `path` cannot be entered and listed, or an empty text when it can.
QString directoryProblem(const QString& path);

// Makes `path` the process's current directory; raises the input/output error naming it when it
// cannot be entered.
void enterDirectory(const QString& path);

// The directory list: the path of its directory as an indented chain of opened folders from the
// drive's mount point down, then that directory's subdirectories. Activating an entry (double
// click or Enter) moves there. It opens on the process's current directory, and every move makes
// the new directory the current one, so that a new list opens where the last one was left. Each
// entry tells screen readers whether it is a parent folder, the current one or a subfolder.
class TDirectoryListBox : public PickerList {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);
    ~TDirectoryListBox() override;

    QString directory() const { return m_directory; }
    // Moves to `path` (relative paths from the present directory); raises the input/output error,
    // and stays where it was, when it cannot be entered.
    void setDirectory(const QString& path);
    void setFileList(TFileListBox* fileList);
    // The directory that the entry in `row` stands for.
    QString entryPath(int row) const;
    // Moves to the directory of the entry in `row`, reporting a failure in a message box.
    void enterEntry(int row);

    bool isListing() const override { return m_lister->busy(); }

signals:
    void directoryChanged(const QString& directory);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class TDriveComboBox;

    void showChain();
    void showSubdirectories(const SharedContents& contents);
    void announceCurrent();

    QString m_directory;
    QStringList m_chain; // the paths of the chain's entries, the mount point first
    bool m_subdirectoriesShown = false;
    DirectoryLister* m_lister;
    TDriveComboBox* m_driveCombo = nullptr;
    QPointer<TFileListBox> m_fileList;
};

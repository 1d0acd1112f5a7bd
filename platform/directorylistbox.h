#pragma once

#include "platform/pickerlist.h"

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
// the new directory the current one, so that a new list opens where the last one was left.
class TDirectoryListBox : public PickerList {
    Q_OBJECT
public:
    explicit TDirectoryListBox(QWidget* parent = nullptr);

    QString directory() const { return m_directory; }
    // Moves to `path` (relative paths from the present directory); raises the input/output error,
    // and stays where it was, when it cannot be entered.
    void setDirectory(const QString& path);
    void setFileList(TFileListBox* fileList);

signals:
    void directoryChanged(const QString& directory);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TDriveComboBox;

    void refresh();
    void entryActivated(QListWidgetItem* item);

    QString m_directory;
    TDriveComboBox* m_driveCombo = nullptr;
    TFileListBox* m_fileList = nullptr;
};

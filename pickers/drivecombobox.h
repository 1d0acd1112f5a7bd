#pragma once

#include "pickers/applicationplaces.h"

#include <QComboBox>
#include <QHash>
#include <QList>
#include <QString>

class TDirectoryListBox;

// A mounted file system that a user browses, shown as one drive.
struct Drive {
    QString mountPoint;
    QString label; // the volume label, empty when it has none

    bool operator==(const Drive&) const = default;
};

// The drives of a mount table in /proc/self/mountinfo form: the root file system first, then the
// others by mount point; pseudo and system file systems left out. `labelByDevice` maps a device
// path to its volume label.
QList<Drive> drivesFromMountInfo(const QByteArray& mountInfo, const QHash<QString, QString>& labelByDevice);

// The drives of this machine, from /proc/self/mountinfo and /dev/disk/by-label.
QList<Drive> mountedDrives();

// The list of drives, and after them the places of installed applications. It follows the directory
// list it drives; choosing a drive moves that list to the directory last visited on the drive during
// this run, else to its mount point; choosing a place moves it to the place's folder.
class TDriveComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDriveComboBox(QWidget* parent = nullptr);

    // Replaces the drives offered (the machine's mounted drives by default).
    void setDrives(const QList<Drive>& drives);
    const QList<Drive>& drives() const { return m_drives; }
    // The places offered: those of this machine that exist when the list is made.
    const QList<ApplicationPlace>& places() const { return m_places; }
    void setDirList(TDirectoryListBox* dirList);

    // The mount point of the offered drive that holds `path`: the longest one containing it.
    QString mountPointOf(const QString& path) const;

    void hidePopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showChoices();
    void showChoiceInList();
    void driveChosen(int index);
    void followDirectory(const QString& directory);

    QList<Drive> m_drives;
    QList<ApplicationPlace> m_places;
    TDirectoryListBox* m_dirList = nullptr;
};

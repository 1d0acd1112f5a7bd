#pragma once

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>

#include <sys/types.h>

// Says once when the program file this process runs from is gone from its place: removed, as
// when the package is taken away, or replaced by another file, as an upgrade renames the new one
// over it. The process itself runs on from the old file either way; one that stays, as the
// service does, learns from this that the program it would start again is not the one it runs.
class ExecutableWatch : public QObject {
    Q_OBJECT
public:
    explicit ExecutableWatch(QObject* parent = nullptr);

signals:
    void gone();

private:
    void check();

    QByteArray m_path; // where the program file was when this process started
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QFileSystemWatcher m_folder;
};

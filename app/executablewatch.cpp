#include "app/executablewatch.h"

#include <QFile>
#include <QFileInfo>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The kernel names an executable removed since it was started with this after its path.
constexpr QByteArrayView DeletedMark = " (deleted)";

} // namespace

ExecutableWatch::ExecutableWatch(QObject* parent) : QObject(parent) {
    char link[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", link, sizeof link);
    struct stat running;
    if (length <= 0 || ::stat("/proc/self/exe", &running) != 0)
        return;
    m_path = QByteArray(link, length);
    if (m_path.endsWith(DeletedMark))
        m_path.chop(DeletedMark.size());
    m_device = running.st_dev;
    m_inode = running.st_ino;
    // The folder, not the file: a file renamed over it or removed is an entry of the folder that
    // changes, while the file this process runs stays as it was.
    connect(&m_folder, &QFileSystemWatcher::directoryChanged, this, &ExecutableWatch::check);
    m_folder.addPath(QFileInfo(QFile::decodeName(m_path)).path());
}

void ExecutableWatch::check() {
    struct stat now;
    if (::stat(m_path.constData(), &now) == 0 && now.st_dev == m_device && now.st_ino == m_inode)
        return;
    m_folder.removePaths(m_folder.directories());
    emit gone();
}

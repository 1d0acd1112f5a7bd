#include "store/profilefile.h"

#include "store/error.h"
#include "store/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <condition_variable>
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// The symbolic link chain limit of the kernel's own path resolution.
constexpr int MaxLinkHops = 40;

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, reporting whether the close (and so the last write-back) succeeded.
    bool close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const QByteArray& content) {
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, data, size_t(left));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += count;
        left -= count;
    }
    return true;
}

// The file a write must replace: `path` with every symbolic link on it followed, so that a link
// stays a link. A dangling link gives its missing target; a loop gives nothing.
std::optional<QByteArray> resolveLinks(const QByteArray& path) {
    QByteArray current = path;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat status;
        if (::lstat(current.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return current;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(current.constData(), target.data(), size_t(target.size()));
        if (length < 0)
            return std::nullopt;
        target.truncate(length);
        if (!target.startsWith('/')) {
            const qsizetype slash = current.lastIndexOf('/');
            target = (slash < 0 ? QByteArray() : current.left(slash + 1)) + target;
        }
        current = target;
    }
    return std::nullopt;
}

QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Takes the exclusive lock of `fd` within `timeout`. The wait is a blocking flock, in a thread of
// its own, so that the kernel wakes the waiters the moment the lock is released: polling
// would hardly ever catch the short moment between two writes of an instance that writes often,
// and would fail while the lock is taken and given up many times a second.
bool lockExclusively(int fd, std::chrono::milliseconds timeout) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK)
        return false;
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool locked = false;
        bool abandoned = false;
    };
    // A second descriptor of the same open file: the lock it takes is the lock of `fd`.
    const int waitFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (waitFd < 0)
        return false;
    const auto wait = std::make_shared<Wait>();
    std::thread([wait, waitFd] {
        int result;
        do
            result = ::flock(waitFd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        const std::lock_guard guard(wait->mutex);
        wait->finished = true;
        wait->locked = result == 0;
        // Given up on meanwhile: the lock came too late, and goes at once.
        if (wait->abandoned && wait->locked)
            ::flock(waitFd, LOCK_UN);
        ::close(waitFd);
        wait->done.notify_one();
    }).detach();
    std::unique_lock guard(wait->mutex);
    if (wait->done.wait_for(guard, timeout, [&] { return wait->finished; }))
        return wait->locked;
    wait->abandoned = true;
    return false;
}

constexpr qsizetype TemporarySuffixLength = 6; // the XXXXXX of mkostemp

// The start of the name of a temporary file that replaces `target`: ".<its name>.".
QByteArray temporaryPrefix(const QByteArray& target) {
    return '.' + target.mid(target.lastIndexOf('/') + 1) + '.';
}

// Removes the temporary files of writers of `target` that died before renaming theirs. Only the
// holder of the lock writes one, so while the lock is held every one that exists is left over.
void removeStaleTemporaries(const QByteArray& directory, const QByteArray& target) {
    DIR* entries = ::opendir(directory.constData());
    if (!entries)
        return;
    const QByteArray prefix = temporaryPrefix(target);
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArrayView name(entry->d_name);
        if (name.startsWith(prefix) && name.size() == prefix.size() + TemporarySuffixLength)
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

ProfileFile::ProfileFile(QString path, QString displayName, std::chrono::milliseconds lockTimeout)
    : m_path(std::move(path)), m_displayName(std::move(displayName)), m_lockTimeout(lockTimeout) {}

QByteArray ProfileFile::read() const {
    RegularFileRead read = readRegularFile(QFile::encodeName(m_path));
    if (read.result == RegularFileRead::Result::Refused)
        throw ForkwiseError(QStringLiteral("Unable to read %1: %2").arg(m_displayName, read.reason));
    return std::move(read.content);
}

void ProfileFile::fail() const {
    throw ForkwiseError(QStringLiteral("Unable to write to %1").arg(m_displayName));
}

void ProfileFile::update(const Change& change) const {
    const std::optional<QByteArray> resolved = resolveLinks(QFile::encodeName(m_path));
    if (!resolved)
        fail();
    const QByteArray& target = *resolved;
    const QByteArray directory = directoryOf(target);
    if (!QDir().mkpath(QFile::decodeName(directory)))
        fail();

    FileDescriptor lock(::open((target + ".lock").constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!lock.valid() || !lockExclusively(lock.get(), m_lockTimeout))
        fail();
    removeStaleTemporaries(directory, target);

    struct stat status;
    const bool exists = ::stat(target.constData(), &status) == 0;
    if (exists && (!S_ISREG(status.st_mode) || ::access(target.constData(), W_OK) != 0))
        fail();
    QByteArray content;
    if (exists) {
        RegularFileRead read = readRegularFile(target);
        if (read.result != RegularFileRead::Result::Read)
            fail();
        content = std::move(read.content);
    } else if (errno != ENOENT) {
        fail();
    }

    const std::optional<QByteArray> changed = change(content);
    if (!changed || *changed == content)
        return;

    QByteArray temporaryName = directory + '/' + temporaryPrefix(target) + "XXXXXX";
    FileDescriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!temporary.valid())
        fail();
    const auto discard = [&] {
        ::unlink(temporaryName.constData());
        fail();
    };
    const mode_t mode = exists ? (status.st_mode & 07777) : (0666 & ~currentUmask());
    if (::fchmod(temporary.get(), mode) != 0)
        discard();
    if (exists && (status.st_uid != ::geteuid() || status.st_gid != ::getegid())) {
        // Best effort: only a privileged writer can give the file back to its owner.
        [[maybe_unused]] const int ownerKept = ::fchown(temporary.get(), status.st_uid, status.st_gid);
    }
    if (!writeAll(temporary.get(), *changed) || ::fsync(temporary.get()) != 0 || !temporary.close())
        discard();
    if (::rename(temporaryName.constData(), target.constData()) != 0)
        discard();

    FileDescriptor directoryFd(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directoryFd.valid())
        ::fsync(directoryFd.get());
}

#include "store/profilefile.h"

#include "store/error.h"
#include "store/filemetadata.h"
#include "store/readlease.h"
#include "store/regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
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

using Clock = std::chrono::steady_clock;

// How often a change that waits for the lock lets the caller's wait step run.
constexpr std::chrono::milliseconds WaitStepInterval{40};

ProfileFile::WaitStep& waitStep() {
    static ProfileFile::WaitStep step;
    return step;
}

// Takes the exclusive lock of `fd` by `deadline`, running the wait step now and then meanwhile.
// The wait is a blocking flock, in a thread of its own, so that the kernel wakes the waiters the
// moment the lock is released: polling would hardly ever catch the short moment between two
// writes of an instance that writes often, and would fail while the lock is taken and given up
// many times a second.
enum class Locking { Locked, TimedOut, Failed };
Locking lockExclusively(int fd, Clock::time_point deadline) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Locking::Locked;
    if (errno != EWOULDBLOCK)
        return Locking::Failed;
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
        return Locking::Failed;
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
    for (;;) {
        {
            std::unique_lock guard(wait->mutex);
            const Clock::time_point stepEnd = std::min(deadline, Clock::now() + WaitStepInterval);
            if (wait->done.wait_until(guard, stepEnd, [&] { return wait->finished; }))
                return wait->locked ? Locking::Locked : Locking::Failed;
            if (Clock::now() >= deadline) {
                wait->abandoned = true;
                return Locking::TimedOut;
            }
        }
        if (waitStep())
            waitStep()();
    }
}

// What tells one state of a file from another: a write in place changes its size or times, a
// rename puts another file in its place.
struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    static Identity of(const QByteArray& path) {
        struct stat status;
        if (::stat(path.constData(), &status) != 0)
            return {};
        return {true, status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    }
    bool operator==(const Identity& other) const {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
               changed.tv_nsec == other.changed.tv_nsec;
    }
};

// How often a read is taken again while another program writes the file in place.
constexpr int ReadAttempts = 100;
constexpr std::chrono::milliseconds ReadRetryPause{10};

// One whole state of the file: read between two looks at it that find the same file, unchanged
// and as long as what was read. A program that rewrites the file in place (as many editors do)
// is seen at it, and the read is taken again once it is done. A file that another program holds
// open for writing (Busy) is waited for until `busyDeadline`, as a change waits for it; when it is
// still held then, the Busy read is the result.
struct Snapshot {
    RegularFileRead read;
    Identity identity;
};
std::optional<Snapshot> consistentRead(const QByteArray& path,
                                       const std::function<RegularFileRead()>& readFile,
                                       Clock::time_point busyDeadline) {
    std::optional<Snapshot> busy;
    for (int attempt = 0; attempt < ReadAttempts || (busy && Clock::now() < busyDeadline); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(ReadRetryPause);
        busy.reset();
        const Identity before = Identity::of(path);
        RegularFileRead read = readFile();
        if (read.result == RegularFileRead::Result::Refused)
            return Snapshot{std::move(read), before};
        if (read.result == RegularFileRead::Result::Busy) {
            busy = Snapshot{std::move(read), before};
            continue;
        }
        const Identity after = Identity::of(path);
        const bool whole = read.result == RegularFileRead::Result::Missing
                               ? !after.exists
                               : read.result == RegularFileRead::Result::Read && after.exists &&
                                     after.size == off_t(read.size);
        if (before == after && whole)
            return Snapshot{std::move(read), after};
    }
    return busy;
}

std::optional<Snapshot> consistentRead(const QByteArray& path, RegularFileRead::Writers writers,
                                       Clock::time_point busyDeadline) {
    return consistentRead(
        path, [&] { return readRegularFile(path, RegularFileRead::DefaultLimit, writers); }, busyDeadline);
}

QString busyMessage(const QString& displayName, std::chrono::milliseconds timeout) {
    // Named apart: lupdate does not read a qualified name among translate()'s arguments.
    const int seconds = int(std::chrono::duration_cast<std::chrono::seconds>(timeout).count());
    return QCoreApplication::translate("ProfileFile",
                                       "%1 is busy: another program has been changing it for more than %n "
                                       "seconds. Nothing was changed; try again when it is done",
                                       nullptr, seconds)
        .arg(displayName);
}

// A read that the reader sees: a whole one, or the error that says why there is none.
RegularFileRead readOrThrow(std::optional<Snapshot> snapshot, const QString& displayName,
                            std::chrono::milliseconds busyTimeout) {
    if (!snapshot)
        throw ForkwiseError(
            QCoreApplication::translate(
                "ProfileFile", "Unable to read %1: another program kept changing it while it was read")
                .arg(displayName));
    if (snapshot->read.result == RegularFileRead::Result::Busy)
        throw ForkwiseError(busyMessage(displayName, busyTimeout));
    if (snapshot->read.result == RegularFileRead::Result::Refused)
        //: %1 is the file's name (Forkwise.INI), %2 the system's reason.
        throw ForkwiseError(QCoreApplication::translate("ProfileFile", "Unable to read %1: %2")
                                .arg(displayName, snapshot->read.reason));
    return std::move(snapshot->read);
}

// The temporary files of a change are named ".<name>.forkwise-write-XXXXXX", as nobody names a
// file of their own: the sweep of what dead writers left can never take a user's copy.
constexpr QByteArrayView TemporaryMark = "forkwise-write-";
constexpr qsizetype TemporarySuffixLength = 6; // the XXXXXX of mkostemp

QByteArray temporaryPrefix(const QByteArray& target) {
    return '.' + target.mid(target.lastIndexOf('/') + 1) + '.' + TemporaryMark.toByteArray();
}

bool isTemporarySuffix(QByteArrayView suffix) {
    if (suffix.size() != TemporarySuffixLength)
        return false;
    return std::all_of(suffix.begin(), suffix.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporary files of writers of `target` that died before renaming theirs. Only the
// holder of the lock writes one, so while the lock is held every one that exists is left over.
// Only regular files go, never a link.
void removeStaleTemporaries(const QByteArray& directory, const QByteArray& target) {
    DIR* entries = ::opendir(directory.constData());
    if (!entries)
        return;
    const QByteArray prefix = temporaryPrefix(target);
    while (const dirent* entry = ::readdir(entries)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith(prefix) || !isTemporarySuffix(name.sliced(prefix.size())))
            continue;
        struct stat status;
        if (::fstatat(::dirfd(entries), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode))
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

// The lock is the file's own: an exclusive flock on the file that stands at `target` when the lock
// is had. A writer renames its new file over the one it locked, so a waiter that gets the lock of
// a file no longer there lets it go and locks the one in its place. A missing file is created
// empty to be locked (and removed again when the change writes nothing). No lock file is left
// anywhere, and every path to the file, through any link, leads to the same lock.
struct HeldLock {
    std::unique_ptr<FileDescriptor> fd;
    bool created = false;
};
Locking lockFile(const QByteArray& target, Clock::time_point deadline, HeldLock& held) {
    for (;;) {
        bool created = false;
        int fd = ::open(target.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(target.constData(), O_RDONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
            created = fd >= 0;
            if (fd < 0 && errno == EEXIST)
                continue;
        }
        if (fd < 0)
            return Locking::Failed;
        held = {std::make_unique<FileDescriptor>(fd), created};
        struct stat locked;
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode))
            return Locking::Failed;
        if (const Locking result = lockExclusively(fd, deadline); result != Locking::Locked)
            return result;
        struct stat present;
        if (::stat(target.constData(), &present) == 0 && present.st_dev == locked.st_dev &&
            present.st_ino == locked.st_ino)
            return Locking::Locked;
        held = {};
        if (Clock::now() >= deadline)
            return Locking::TimedOut;
    }
}

// Whether the lock is still that of the file at `target`: a program that renamed another file
// over it took the name from the file locked.
bool locksTarget(const HeldLock& held, const QByteArray& target) {
    struct stat locked;
    struct stat present;
    return held.fd && ::fstat(held.fd->get(), &locked) == 0 && ::stat(target.constData(), &present) == 0 &&
           locked.st_dev == present.st_dev && locked.st_ino == present.st_ino;
}

// A read lease on the locked file, taken once no other process holds it open for writing: a
// program that saves it in place is let finish first. Writer when one still writes it at
// `deadline`.
readlease::Lease leaseWhenNoWriter(int fd, Clock::time_point deadline) {
    for (;;) {
        const readlease::Lease lease = readlease::take(fd);
        if (lease != readlease::Lease::Writer || Clock::now() >= deadline)
            return lease;
        if (waitStep())
            waitStep()();
        std::this_thread::sleep_for(ReadRetryPause);
    }
}

enum class Written { Done, ChangedMeanwhile, Failed };

// A file that is a mount point of its own (a bind mount of a file) cannot be renamed over. Writing
// it in place instead would leave it cut short after a crash or on a full disk: it is refused.
[[noreturn]] void refuseMountPoint(const QString& displayName) {
    throw ForkwiseError(QCoreApplication::translate(
                            "ProfileFile",
                            "Unable to write to %1: it is a mount point (a file mounted with --bind), and "
                            "every change writes a new file in its place, which a mount point cannot take. "
                            "Nothing was changed; mount the folder that holds it instead, or link to it")
                            .arg(displayName));
}

// Writes `content` to a temporary file, syncs it and renames it over `target`, unless `target`
// is no longer in the state `read` that the content was made from, or a process opened it for
// writing since the lease on the locked file was taken (`leased`). The new file is locked before
// it takes the old one's place, and `held` then holds its lock: the old file's waiters, woken as
// its lock goes, find the new one locked and wait for it together with every later writer. The new
// file keeps what it can of the old one's metadata, or the change is refused (filemetadata).
Written replaceFile(const QByteArray& target, const QByteArray& directory, const QByteArray& content,
                    const Identity& read, bool leased, HeldLock& held, const QString& displayName) {
    struct stat status;
    if (::fstat(held.fd->get(), &status) != 0 || !S_ISREG(status.st_mode))
        return Written::Failed;
    QByteArray temporaryName = directory + '/' + temporaryPrefix(target) + "XXXXXX";
    FileDescriptor temporary(::mkostemp(temporaryName.data(), O_CLOEXEC));
    if (!temporary.valid())
        return Written::Failed;
    bool renamed = false;
    const auto discard = qScopeGuard([&] {
        if (!renamed)
            ::unlink(temporaryName.constData());
    });
    auto newLock = std::make_unique<FileDescriptor>(::fcntl(temporary.get(), F_DUPFD_CLOEXEC, 0));
    if (!newLock->valid() || ::flock(newLock->get(), LOCK_EX | LOCK_NB) != 0)
        return Written::Failed;
    filemetadata::keep(held.fd->get(), status, temporary.get(), displayName);
    if (!writeAll(temporary.get(), content) || ::fsync(temporary.get()) != 0 || !temporary.close())
        return Written::Failed;
    if (!(Identity::of(target) == read) || (leased && readlease::broken(held.fd->get())))
        return Written::ChangedMeanwhile;
    if (::rename(temporaryName.constData(), target.constData()) != 0) {
        if (errno == EBUSY)
            refuseMountPoint(displayName);
        return Written::Failed;
    }
    renamed = true;
    held = {std::move(newLock), false};

    FileDescriptor directoryFd(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directoryFd.valid())
        ::fsync(directoryFd.get());
    return Written::Done;
}

} // namespace

void ProfileFile::setWaitStep(WaitStep step) {
    waitStep() = std::move(step);
}

ProfileFile::ProfileFile(QString path, QString displayName, std::chrono::milliseconds lockTimeout)
    : m_path(std::move(path)), m_displayName(std::move(displayName)), m_lockTimeout(lockTimeout) {}

QByteArray ProfileFile::read() const {
    return readOrThrow(consistentRead(QFile::encodeName(m_path), RegularFileRead::Writers::Refused,
                                      Clock::now() + m_lockTimeout),
                       m_displayName, m_lockTimeout)
        .content;
}

void ProfileFile::scan(const std::function<void()>& restart,
                       const std::function<void(QByteArrayView piece)>& piece) const {
    const QByteArray path = QFile::encodeName(m_path);
    readOrThrow(consistentRead(
                    path,
                    [&] {
                        restart();
                        return readRegularFileInPieces(path, piece, RegularFileRead::DefaultLimit,
                                                       RegularFileRead::Writers::Refused);
                    },
                    Clock::now() + m_lockTimeout),
                m_displayName, m_lockTimeout);
}

void ProfileFile::fail() const {
    throw ForkwiseError(
        QCoreApplication::translate("ProfileFile", "Unable to write to %1").arg(m_displayName));
}

void ProfileFile::failBusy() const {
    throw ForkwiseError(busyMessage(m_displayName, m_lockTimeout));
}

void ProfileFile::update(const Change& change) const {
    const std::optional<QByteArray> resolved = resolveLinks(QFile::encodeName(m_path));
    if (!resolved)
        fail();
    const QByteArray& target = *resolved;
    const QByteArray directory = directoryOf(target);
    if (!QDir().mkpath(QFile::decodeName(directory)))
        fail();

    const Clock::time_point deadline = Clock::now() + m_lockTimeout;
    HeldLock held;
    const auto lock = [&] {
        switch (lockFile(target, deadline, held)) {
        case Locking::Locked:
            return;
        case Locking::TimedOut:
            failBusy();
        case Locking::Failed:
            fail();
        }
    };
    lock();
    // A file made only to be locked goes again when nothing is written into it.
    const auto removeIfUnused = qScopeGuard([&] {
        if (held.created)
            ::unlink(target.constData());
    });
    removeStaleTemporaries(directory, target);

    // A program that writes the file in place takes no lock. Where the file grants a read lease,
    // the change waits until no process holds it open for writing, and is made again when one
    // opens it before the rename; elsewhere a change read while such a program was at it, or made
    // while it went on, is seen by the file's identity and made again on what it left.
    for (int attempt = 0; attempt < ReadAttempts; ++attempt) {
        if (!locksTarget(held, target))
            lock();
        if (::access(target.constData(), W_OK) != 0)
            fail();
        const int lockFd = held.fd->get();
        const readlease::Lease lease = leaseWhenNoWriter(lockFd, deadline);
        if (lease == readlease::Lease::Writer)
            failBusy();
        const bool leased = lease == readlease::Lease::Held;
        // The lease covers the read and the write: a writer that comes meanwhile waits for it.
        std::optional<Snapshot> snapshot =
            consistentRead(target, RegularFileRead::Writers::Ignored, deadline);
        if (!snapshot || snapshot->read.result != RegularFileRead::Result::Read)
            fail();
        const QByteArray content = std::move(snapshot->read.content);
        const std::optional<QByteArray> changed = change(content);
        if (!changed || *changed == content)
            return;
        switch (replaceFile(target, directory, *changed, snapshot->identity, leased, held, m_displayName)) {
        case Written::Done:
            return;
        case Written::ChangedMeanwhile:
            // A writer that broke the lease waits for it; it writes the file the change read.
            if (leased)
                readlease::release(lockFd);
            break;
        case Written::Failed:
            fail();
        }
    }
    fail();
}

#include "store/regularfile.h"

#include "store/readlease.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFileRead refused(const QString& reason) {
    return {RegularFileRead::Result::Refused, {}, reason};
}

RegularFileRead refusedForError(int error) {
    return refused(QString::fromLocal8Bit(std::strerror(error)));
}

RegularFileRead tooLarge(qint64 limit) {
    return refused(
        QCoreApplication::translate("RegularFile", "it is larger than %1 MiB").arg(limit / (1024 * 1024)));
}

// Opens `path` for reading when it is a regular file of at most `limit` bytes; else `outcome`
// says why not (or that it is missing), and -1 is returned. `size` receives the file's size.
int openRegular(const QByteArray& path, qint64 limit, RegularFileRead& outcome, qint64& size) {
    // Some devices act on being opened; what is known not to be a regular file is not opened.
    struct stat named {};
    if (::stat(path.constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
        outcome = refused(QCoreApplication::translate("RegularFile", "it is not a regular file"));
        return -1;
    }
    // Checked again once open, since the file may be replaced meanwhile.
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOCTTY: a terminal must not become ours.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        outcome = errno == ENOENT ? RegularFileRead{} : refusedForError(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        outcome = refusedForError(errno);
    else if (!S_ISREG(status.st_mode))
        outcome = refused(QCoreApplication::translate("RegularFile", "it is not a regular file"));
    else if (status.st_size > limit)
        outcome = tooLarge(limit);
    else {
        size = status.st_size;
        return fd;
    }
    ::close(fd);
    return -1;
}

struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
};

// Watches the open file for writers when asked to: a lease refused, or broken while the file was
// read, makes the read Busy.
class WriterWatch {
public:
    WriterWatch(int fd, RegularFileRead::Writers writers)
        : m_fd(fd), m_lease(writers == RegularFileRead::Writers::Refused ? readlease::take(fd)
                                                                         : readlease::Lease::Unavailable) {}
    bool writerSeen() const {
        return m_lease == readlease::Lease::Writer ||
               (m_lease == readlease::Lease::Held && readlease::broken(m_fd));
    }

private:
    int m_fd;
    readlease::Lease m_lease;
};

RegularFileRead busy() {
    return {RegularFileRead::Result::Busy, {}, {}};
}

// read(2), taken up again where a signal interrupted it.
ssize_t readSome(int fd, char* into, size_t size) {
    ssize_t count;
    do
        count = ::read(fd, into, size);
    while (count < 0 && errno == EINTR);
    return count;
}

} // namespace

RegularFileRead readRegularFile(const QByteArray& path, qint64 limit, RegularFileRead::Writers writers) {
    RegularFileRead read;
    qint64 size = 0;
    const int fd = openRegular(path, limit, read, size);
    if (fd < 0)
        return read;
    const Closer closer{fd};
    const WriterWatch watch(fd, writers);
    if (watch.writerSeen())
        return busy();
    // Read straight into the result, sized for the file as it stands and one byte more, so that
    // the end is found without a copy; the file may grow while it is read.
    read.result = RegularFileRead::Result::Read;
    read.content.resize(qsizetype(size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == read.content.size()) {
            if (used > limit)
                return tooLarge(limit);
            read.content.resize(std::min<qsizetype>(2 * used, qsizetype(limit) + 1));
        }
        const ssize_t count = readSome(fd, read.content.data() + used, size_t(read.content.size() - used));
        if (count == 0) {
            if (watch.writerSeen())
                return busy();
            read.content.truncate(used);
            read.size = used;
            return read;
        }
        if (count < 0)
            return refusedForError(errno);
        used += count;
    }
}

RegularFileRead readRegularFileInPieces(const QByteArray& path,
                                        const std::function<void(QByteArrayView)>& piece, qint64 limit,
                                        RegularFileRead::Writers writers) {
    RegularFileRead read;
    qint64 size = 0;
    const int fd = openRegular(path, limit, read, size);
    if (fd < 0)
        return read;
    const Closer closer{fd};
    const WriterWatch watch(fd, writers);
    if (watch.writerSeen())
        return busy();
    read.result = RegularFileRead::Result::Read;
    constexpr qsizetype PieceSize = 256 * 1024;
    QByteArray buffer(PieceSize, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const ssize_t count = readSome(fd, buffer.data(), size_t(buffer.size()));
        if (count == 0) {
            if (watch.writerSeen())
                return busy();
            read.size = total;
            return read;
        }
        if (count < 0)
            return refusedForError(errno);
        total += count;
        if (total > limit)
            return tooLarge(limit);
        piece(QByteArrayView(buffer.constData(), count));
    }
}

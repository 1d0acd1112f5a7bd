#include "store/regularfile.h"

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

} // namespace

RegularFileRead readRegularFile(const QByteArray& path, qint64 limit) {
    // Some devices act on being opened; what is known not to be a regular file is not opened.
    struct stat named {};
    if (::stat(path.constData(), &named) == 0 && !S_ISREG(named.st_mode))
        return refused(QStringLiteral("it is not a regular file"));
    // Checked again once open, since the file may be replaced meanwhile.
    // O_NONBLOCK: opening a FIFO must not wait for a writer; O_NOCTTY: a terminal must not become ours.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return {};
        return refusedForError(errno);
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return refusedForError(errno);
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("it is not a regular file"));
    if (status.st_size > limit)
        return refused(QStringLiteral("it is larger than %1 MiB").arg(limit / (1024 * 1024)));

    RegularFileRead read{RegularFileRead::Result::Read, {}, {}};
    read.content.reserve(qsizetype(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return read;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return refusedForError(errno);
        }
        // The file may grow while it is read.
        if (read.content.size() + count > limit)
            return refused(QStringLiteral("it is larger than %1 MiB").arg(limit / (1024 * 1024)));
        read.content.append(buffer, count);
    }
}

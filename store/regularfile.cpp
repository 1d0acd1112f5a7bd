#include "store/regularfile.h"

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

    // Read straight into the result, sized for the file as it stands and one byte more, so that
    // the end is found without a copy; the file may grow while it is read.
    RegularFileRead read{RegularFileRead::Result::Read, {}, {}};
    read.content.resize(qsizetype(status.st_size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == read.content.size()) {
            if (used > limit)
                return refused(QStringLiteral("it is larger than %1 MiB").arg(limit / (1024 * 1024)));
            read.content.resize(std::min<qsizetype>(2 * used, qsizetype(limit) + 1));
        }
        const ssize_t count = ::read(fd, read.content.data() + used, size_t(read.content.size() - used));
        if (count == 0) {
            read.content.truncate(used);
            return read;
        }
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return refusedForError(errno);
        }
        used += count;
    }
}

#include "store/readlease.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>

namespace readlease {

Lease take(int fd) {
    // The kernel tells a lease's holder of a writer by a signal, SIGIO unless another is set, and
    // SIGIO's default action ends the process. SIGURG is ignored unless a program asks for it, and
    // nothing here waits for the signal: broken() asks the lease itself.
    if (::fcntl(fd, F_SETSIG, SIGURG) != 0)
        return Lease::Unavailable;
    if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0)
        return Lease::Held;
    return errno == EAGAIN ? Lease::Writer : Lease::Unavailable;
}

bool broken(int fd) {
    // A lease being broken reads as the lease it is being broken to: none.
    return ::fcntl(fd, F_GETLEASE) != F_RDLCK;
}

void release(int fd) {
    ::fcntl(fd, F_SETLEASE, F_UNLCK);
}

} // namespace readlease

#pragma once

// Whether another process writes a file, asked of the kernel: a Linux read lease (fcntl
// F_SETLEASE) on a descriptor opened for reading only is refused while any process holds the file
// open for writing, and is broken the moment one opens it so or truncates it. A writer that opens
// the file while the lease is held waits in its open() until the lease is let go (for at most
// /proc/sys/fs/lease-break-time); one that opens it with O_NONBLOCK is refused with EWOULDBLOCK
// meanwhile.
//
// A lease is had only on a regular file of the caller's own (or with CAP_LEASE), on a file system
// that grants leases (not NFS, for one): elsewhere there is none, and the caller knows nothing of
// writers. A program that writes a new file and renames it over this one takes no lease part.
// Closing the descriptor lets its lease go.
namespace readlease {

enum class Lease {
    Held,
    // The file is open for writing: no lease now.
    Writer,
    // No lease can be had on this file here.
    Unavailable,
};

Lease take(int fd);
// Whether a process has opened the file for writing, or truncated it, since the lease was taken.
bool broken(int fd);
// Lets the lease go, so that a writer waiting for it goes on.
void release(int fd);

} // namespace readlease

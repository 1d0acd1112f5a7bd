#pragma once

#include <QString>

#include <sys/stat.h>

// What a file that replaces another by rename keeps of it: its owner and group, its extended
// attributes (the ACL, which is system.posix_acl_access, security labels, user attributes) and its
// mode. The replacement never grants anyone more than the original did: where the owner or the
// group cannot be kept (only a privileged writer may give a file away, and a group only to its
// members), the replacement is made only when the owner's or the group's bits give nobody more
// than before; an attribute that cannot be set refuses it. A hard link cannot be kept by any
// replacement: the file's other names keep the old content.
namespace filemetadata {

// Gives the new, empty file `replacement` what it keeps of `original` (opened for reading, with
// its status `status`), or throws ForkwiseError naming `displayName` and what cannot be kept.
void keep(int original, const struct stat& status, int replacement, const QString& displayName);

} // namespace filemetadata

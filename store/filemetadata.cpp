#include "store/filemetadata.h"

#include "store/error.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <optional>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace filemetadata {
namespace {

constexpr QByteArrayView AclName = "system.posix_acl_access";

QByteArrayList attributeNames(int fd) {
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size <= 0)
            return {};
        QByteArray names(size, Qt::Uninitialized);
        const ssize_t got = ::flistxattr(fd, names.data(), size_t(names.size()));
        if (got >= 0) {
            names.truncate(got);
            if (names.endsWith('\0'))
                names.chop(1);
            return names.isEmpty() ? QByteArrayList() : names.split('\0');
        }
        if (errno != ERANGE) // grown meanwhile: asked again
            return {};
    }
}

std::optional<QByteArray> attribute(int fd, const QByteArray& name) {
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.constData(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray value(size, Qt::Uninitialized);
        const ssize_t got = ::fgetxattr(fd, name.constData(), value.data(), size_t(value.size()));
        if (got >= 0)
            return value.left(got);
        if (errno != ERANGE)
            return std::nullopt;
    }
}

bool isMember(gid_t group) {
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(std::size_t(count), 0);
    groups.resize(std::size_t(std::max(::getgroups(count, groups.data()), 0)));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

[[noreturn]] void refuseOwner(const QString& displayName) {
    throw ForkwiseError(QCoreApplication::translate(
                            "FileMetadata",
                            "Unable to write to %1: it belongs to another user, and the new file that "
                            "every change writes in its place would be yours, with other rights than the "
                            "file has now. Nothing was changed")
                            .arg(displayName));
}

[[noreturn]] void refuseGroup(const QString& displayName, gid_t group) {
    const ::group* entry = ::getgrgid(group);
    const QString name = entry ? QString::fromLocal8Bit(entry->gr_name) : QString::number(group);
    throw ForkwiseError(QCoreApplication::translate(
                            "FileMetadata",
                            "Unable to write to %1: the new file that every change writes in its place "
                            "cannot have its group %2, and another group would gain access to it. "
                            "Nothing was changed")
                            .arg(displayName, name));
}

[[noreturn]] void refuseAttribute(const QString& displayName, const QByteArray& name, int error) {
    throw ForkwiseError(
        QCoreApplication::translate(
            "FileMetadata", "Unable to write to %1: the new file that every change writes in its place "
                            "cannot have its attribute %2 (%3). Nothing was changed")
            .arg(displayName, QString::fromUtf8(name), QString::fromLocal8Bit(std::strerror(error))));
}

// The owner and the group, where this writer may give them; where it may not, the replacement
// stays this writer's or its group's, which is allowed only where that gives nobody more: the
// owner's bits no more than this writer had through the group or the others, the group's bits no
// more than the others'. With an ACL the rights are more than the bits tell, and the owner and
// the group must be kept.
void keepOwner(const struct stat& status, int replacement, bool hasAcl, const QString& displayName) {
    struct stat made;
    if (::fstat(replacement, &made) != 0)
        refuseOwner(displayName);
    if (made.st_uid != status.st_uid || made.st_gid != status.st_gid) {
        if (::fchown(replacement, status.st_uid, status.st_gid) != 0) {
            // Not privileged: the group alone, which its members may give.
            [[maybe_unused]] const int groupKept = ::fchown(replacement, uid_t(-1), status.st_gid);
        }
        if (::fstat(replacement, &made) != 0)
            refuseOwner(displayName);
    }
    const mode_t ownerBits = (status.st_mode >> 6) & 07;
    const mode_t groupBits = (status.st_mode >> 3) & 07;
    const mode_t otherBits = status.st_mode & 07;
    if (made.st_uid != status.st_uid) {
        const mode_t hadBits = isMember(status.st_gid) ? groupBits : otherBits;
        if (hasAcl || (ownerBits & ~hadBits) != 0)
            refuseOwner(displayName);
    }
    if (made.st_gid != status.st_gid && (hasAcl || (groupBits & ~otherBits) != 0))
        refuseGroup(displayName, status.st_gid);
}

// The extended attributes, those the kernel keeps for the content itself aside: an attribute the
// replacement has already (a security label given by the system) is left as it is, one that
// only the replacement has as an ACL inherited from its folder goes.
void keepAttributes(int original, int replacement, const QByteArrayList& names, const QString& displayName) {
    for (const QByteArray& name : names) {
        if (name == "security.ima" || name == "security.evm")
            continue;
        const std::optional<QByteArray> value = attribute(original, name);
        if (!value || attribute(replacement, name) == value)
            continue;
        if (::fsetxattr(replacement, name.constData(), value->constData(), size_t(value->size()), 0) != 0)
            refuseAttribute(displayName, name, errno);
    }
    if (!names.contains(AclName) && ::fremovexattr(replacement, AclName.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP)
        refuseAttribute(displayName, AclName.toByteArray(), errno);
}

} // namespace

void keep(int original, const struct stat& status, int replacement, const QString& displayName) {
    const QByteArrayList names = attributeNames(original);
    keepOwner(status, replacement, names.contains(AclName), displayName);
    keepAttributes(original, replacement, names, displayName);
    // Last: a change of owner takes the set-user-ID and set-group-ID bits, an ACL sets the bits
    // of its own. The bits are the original's, which its ACL, kept, has too.
    const mode_t mode = status.st_mode & 07777;
    struct stat made;
    if (::fchmod(replacement, mode) != 0 || ::fstat(replacement, &made) != 0 ||
        (made.st_mode & 07777 & ~mode) != 0)
        throw ForkwiseError(
            QCoreApplication::translate("ProfileFile", "Unable to write to %1").arg(displayName));
}

} // namespace filemetadata

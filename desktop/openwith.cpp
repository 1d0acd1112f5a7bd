#include "desktop/openwith.h"

#include "desktop/desktopentry.h"
#include "store/assocfile.h"
#include "store/error.h"
#include "store/inidocument.h"
#include "store/location.h"
#include "store/profilefile.h"
#include "store/regularfile.h"
#include "store/typelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <optional>
#include <vector>

namespace {

constexpr const char* AddedSection = "Added Associations";
constexpr const char* RemovedSection = "Removed Associations";
constexpr const char* DefaultSection = "Default Applications";
constexpr const char* CacheSection = "MIME Cache";

QByteArrayList desktopIds(const std::optional<QByteArray>& value) {
    QByteArrayList ids;
    for (const QByteArray& id : value.value_or(QByteArray()).split(';')) {
        const QByteArray trimmed = id.trimmed();
        if (!trimmed.isEmpty())
            ids.append(trimmed);
    }
    return ids;
}

QByteArray joined(const QByteArrayList& ids) {
    QByteArray value;
    for (const QByteArray& id : ids)
        value += id + ';';
    return value;
}

QStringList environmentDirectories(const char* name, const QString& fallback) {
    QStringList directories;
    for (const QString& directory : qEnvironmentVariable(name, fallback).split(':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(directory))
            directories.append(directory);
    return directories;
}

// One directory of the lookup: its association lists, most preferred first, and for the
// directories of desktop entries the entries' own MIME types.
struct AssociationDirectory {
    std::vector<IniDocument> lists;
    std::optional<IniDocument> cache;
};

// A list that cannot be read safely (missing, not a regular file, too large) counts as empty.
IniDocument readDocument(const QString& path) {
    return IniDocument(readRegularFile(QFile::encodeName(path)).content);
}

// The directories of the lookup in GIO's order: the user's configuration, the system's, then the
// user's and the system's desktop entries. In each, a list for the current desktop comes before
// the general one. `user` stands for the user's general list.
std::vector<AssociationDirectory> associationDirectories(const IniDocument& user,
                                                         QStringList& entryDirectories) {
    QStringList desktopLists;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        desktopLists.append(desktop.toLower() + QLatin1String("-mimeapps.list"));

    const QString userConfig = configHome();
    QStringList configDirectories{userConfig};
    configDirectories += environmentDirectories("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    entryDirectories = {dataHome()};
    entryDirectories +=
        environmentDirectories("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (QString& directory : entryDirectories)
        directory += QLatin1String("/applications");

    std::vector<AssociationDirectory> directories;
    for (const QString& directory : configDirectories + entryDirectories) {
        AssociationDirectory associations;
        for (const QString& name : desktopLists)
            associations.lists.push_back(readDocument(directory + '/' + name));
        if (directory == userConfig)
            associations.lists.push_back(user);
        else
            associations.lists.push_back(readDocument(directory + QLatin1String("/mimeapps.list")));
        if (entryDirectories.contains(directory)) {
            associations.lists.push_back(readDocument(directory + QLatin1String("/defaults.list")));
            associations.cache = readDocument(directory + QLatin1String("/mimeinfo.cache"));
        }
        directories.push_back(std::move(associations));
    }
    return directories;
}

} // namespace

namespace openwith {

QString mimeAppsListPath() {
    return configHome() + QLatin1String("/mimeapps.list");
}

QStringList mimeTypesOf(const QByteArrayList& typeNames, const QMimeDatabase& database) {
    QStringList names;
    for (const QByteArray& typeName : typeNames)
        names.append(QString::fromUtf8(typeName));
    QStringList mimeTypes;
    for (const QMimeType& mimeType : database.allMimeTypes()) {
        for (const QString& pattern : mimeType.globPatterns()) {
            if (!pattern.startsWith(QLatin1String("*.")))
                continue;
            const QString suffix = pattern.mid(2);
            if (suffix.contains(QLatin1Char('*')) || suffix.contains(QLatin1Char('?')) ||
                suffix.contains(QLatin1Char('[')))
                continue;
            if (names.contains(suffix.left(typelist::CodeLength), Qt::CaseInsensitive)) {
                mimeTypes.append(mimeType.name());
                break;
            }
        }
    }
    mimeTypes.sort();
    mimeTypes.removeDuplicates();
    return mimeTypes;
}

bool registerFor(IniDocument& user, const QStringList& mimeTypes, const DefaultLookup& defaultOf) {
    bool changed = false;
    for (const IniDocument::Entry& entry : user.entries(AddedSection)) {
        QByteArrayList ids = desktopIds(entry.value);
        if (!ids.contains(FileEntryId) ||
            mimeTypes.contains(QString::fromUtf8(entry.key), Qt::CaseInsensitive))
            continue;
        ids.removeAll(FileEntryId);
        changed |= ids.isEmpty() ? user.removeKey(AddedSection, entry.key)
                                 : user.setValue(AddedSection, entry.key, joined(ids));
    }
    for (const QString& name : mimeTypes) {
        const QByteArray mimeType = name.toUtf8();
        QByteArrayList ids = desktopIds(user.value(AddedSection, mimeType));
        if (ids.contains(FileEntryId))
            continue;
        ids.append(FileEntryId);
        IniDocument registered = user;
        registered.setValue(AddedSection, mimeType, joined(ids));
        const QByteArray before = defaultOf(mimeType, user);
        if (!before.isEmpty() && defaultOf(mimeType, registered) != before)
            user.setValue(DefaultSection, mimeType, before);
        user.setValue(AddedSection, mimeType, joined(ids));
        changed = true;
    }
    return changed;
}

QByteArray desktopDefault(const QByteArray& mimeType, const IniDocument& user) {
    QStringList entryDirectories;
    const std::vector<AssociationDirectory> directories = associationDirectories(user, entryDirectories);
    // The first directory that holds the entry decides, as it hides the others' entries of that
    // name; the entry counts when it could be started, as GIO lists only those.
    const auto installed = [&](const QByteArray& id) {
        for (const QString& directory : entryDirectories) {
            const QByteArray path = QFile::encodeName(directory) + '/' + id;
            if (!QFileInfo(QFile::decodeName(path)).isFile())
                continue;
            try {
                desktopEntryCommand(path, {});
                return true;
            } catch (const ForkwiseError&) {
                return false;
            }
        }
        return false;
    };
    const auto firstInstalled = [&](const QByteArrayList& ids) -> QByteArray {
        for (const QByteArray& id : ids)
            if (installed(id))
                return id;
        return {};
    };

    QStringList types{QString::fromUtf8(mimeType)};
    types += QMimeDatabase().mimeTypeForName(types.first()).allAncestors();
    QByteArrayList removed;
    for (const QString& typeName : types) {
        const QByteArray type = typeName.toUtf8();
        QByteArrayList candidates;
        for (const AssociationDirectory& directory : directories)
            for (const IniDocument& list : directory.lists)
                candidates += desktopIds(list.value(DefaultSection, type));
        for (const AssociationDirectory& directory : directories) {
            for (const IniDocument& list : directory.lists) {
                for (const QByteArray& id : desktopIds(list.value(AddedSection, type)))
                    if (!removed.contains(id))
                        candidates.append(id);
                removed += desktopIds(list.value(RemovedSection, type));
            }
            if (directory.cache)
                for (const QByteArray& id : desktopIds(directory.cache->value(CacheSection, type)))
                    if (!removed.contains(id))
                        candidates.append(id);
        }
        if (const QByteArray found = firstInstalled(candidates); !found.isEmpty())
            return found;
    }
    return {};
}

void updateRegistration(const AssocFile& file) {
    const QStringList mimeTypes = mimeTypesOf(typelist::typeNames(typelist::load(file)), QMimeDatabase());
    const ProfileFile list(mimeAppsListPath(), QStringLiteral("mimeapps.list"));
    const auto change = [&](const QByteArray& content) -> std::optional<QByteArray> {
        IniDocument document(content);
        if (!registerFor(document, mimeTypes, desktopDefault))
            return std::nullopt;
        return document.content();
    };
    // Most calls change nothing: those leave no lock file behind in a directory of the user's.
    if (change(list.read()))
        list.update(change);
}

} // namespace openwith

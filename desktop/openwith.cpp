/*
 * Keeps Forkwise listed in the user's mimeapps.list for the MIME types of its configured file
 * types. updateRegistration turns type names into MIME types through the globs2 files, then has
 * registerFor edit an IniDocument of the list, first as a trial and, if the text would differ,
 * again through ProfileFile::update. registerFor reaches the desktop only through the Desktop
 * struct, which gioDesktop fills in. Reads compare keys exactly and take the last line, while
 * setSingleValue folds repeated lines into one.
 */
#include "desktop/openwith.h"

#include "desktop/gioassociations.h"
#include "store/assocfile.h"
#include "store/inidocument.h"
#include "store/location.h"
#include "store/profilefile.h"
#include "store/regularfile.h"
#include "store/typelist.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace {

constexpr const char* AddedSection = "Added Associations";
constexpr const char* RemovedSection = "Removed Associations";
constexpr const char* DefaultSection = "Default Applications";

// Splits a semicolon-separated value and drops empty parts, so a closing semicolon adds no id:
// "a.desktop; b.desktop;" gives two. An absent key reads as an empty list.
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

// The former names count as well, because the default that the desktop answers can still be one of
// them after the list in memory has been renamed.
bool isForkwise(const QByteArray& id) {
    return id == openwith::FileEntryId || openwith::FormerFileEntryIds.contains(id);
}

bool namesForkwise(const QByteArrayList& ids) {
    return std::any_of(ids.begin(), ids.end(), isForkwise);
}

// The value of a key as GLib's key files read it, which GIO uses: the key compared exactly, and
// of a key written more than once the last line counting.
std::optional<QByteArray> valueAsRead(const IniDocument& list, QByteArrayView section, QByteArrayView key) {
    std::optional<QByteArray> found;
    for (const IniDocument::Entry& entry : list.entries(section))
        if (entry.key == key)
            found = entry.value;
    return found;
}

QByteArrayList idsAsRead(const IniDocument& list, QByteArrayView section, QByteArrayView key) {
    return desktopIds(valueAsRead(list, section, key));
}

// The section's keys, each once, in file order.
QByteArrayList keysOf(const IniDocument& list, QByteArrayView section) {
    QByteArrayList keys;
    for (const IniDocument::Entry& entry : list.entries(section))
        if (!keys.contains(entry.key))
            keys.append(entry.key);
    return keys;
}

// Writes the key as one line: where it was written more than once, its lines give way to one.
bool setSingleValue(IniDocument& list, QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    // Counted without regard to letter case, unlike the reads above, so lines that differ from the
    // key only in case count as its repeats.
    qsizetype lines = 0;
    for (const IniDocument::Entry& entry : list.entries(section))
        lines += QByteArrayView(entry.key).compare(key, Qt::CaseInsensitive) == 0;
    if (lines <= 1)
        return list.setValue(section, key, value);
    const QByteArray before = list.content();
    list.removeKey(section, key);
    list.setValue(section, key, value);
    return list.content() != before;
}

// A former name of the file entry becomes the present one, in its place.
bool renameFormerEntries(IniDocument& user) {
    bool changed = false;
    for (const char* section : {AddedSection, RemovedSection, DefaultSection}) {
        for (const QByteArray& key : keysOf(user, section)) {
            // The first mention keeps its place and later ones are dropped: a list of the former
            // id, vim.desktop and the present id becomes the present id, then vim.desktop.
            QByteArrayList ids;
            bool renamed = false;
            for (const QByteArray& id : idsAsRead(user, section, key)) {
                const bool former = openwith::FormerFileEntryIds.contains(id);
                renamed |= former;
                const QByteArray present = former ? QByteArray(openwith::FileEntryId) : id;
                if (!ids.contains(present))
                    ids.append(present);
            }
            // Keys without a former name are not rewritten. A single default is written bare,
            // without the closing semicolon that joined() adds.
            if (renamed)
                changed |=
                    setSingleValue(user, section, key,
                                   section == DefaultSection && ids.size() == 1 ? ids.first() : joined(ids));
        }
    }
    return changed;
}

// The fallback serves only when the variable is unset; set but empty, it gives no directories.
// Relative paths are skipped.
QStringList environmentDirectories(const char* name, const QString& fallback) {
    QStringList directories;
    for (const QString& directory : qEnvironmentVariable(name, fallback).split(':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(directory))
            directories.append(directory);
    return directories;
}

QStringList dataDirectories() {
    return QStringList{dataHome()} +
           environmentDirectories("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
}

// A list that cannot be read safely (missing, not a regular file, too large) counts as empty.
IniDocument readDocument(const QString& path) {
    return IniDocument(readRegularFile(QFile::encodeName(path)).content);
}

} // namespace

namespace openwith {

QString mimeAppsListPath() {
    return configHome() + QLatin1String("/mimeapps.list");
}

QStringList mimeTypesOf(const QByteArrayList& typeNames, const NameTyping& typeOfName) {
    QByteArrayList suffixes;
    for (const QString& directory : dataDirectories()) {
        const QByteArray globs = readRegularFile(QFile::encodeName(directory + "/mime/globs2")).content;
        // Each line "weight:type:pattern[:flags]".
        for (const QByteArray& line : globs.split('\n')) {
            const QByteArrayList fields = line.split(':');
            if (line.startsWith('#') || fields.size() < 3 || !fields[2].startsWith("*."))
                continue;
            // The line "50:text/html:*.html" gives "html", which is cut to "htm" for the
            // comparison and so matches the type name HTM.
            const QByteArray suffix = fields[2].mid(2);
            if (suffix.contains('*') || suffix.contains('?') || suffix.contains('[') ||
                suffixes.contains(suffix))
                continue;
            for (const QByteArray& typeName : typeNames)
                if (suffix.left(typelist::CodeLength).compare(typeName, Qt::CaseInsensitive) == 0)
                    suffixes.append(suffix);
        }
    }
    // The type on the globs2 line is not used: typeOfName decides, so the answer is the desktop's
    // own when several patterns compete for a name.
    QStringList mimeTypes;
    for (const QByteArray& suffix : suffixes)
        mimeTypes.append(QString::fromUtf8(typeOfName("x." + suffix)));
    mimeTypes.sort();
    mimeTypes.removeDuplicates();
    return mimeTypes;
}

// XDG_CURRENT_DESKTOP may hold several names: "ubuntu:GNOME" reads ubuntu-mimeapps.list, then
// gnome-mimeapps.list. The general list comes from `user`, not from disk, so edits made in memory
// count.
QByteArrayList namedDefaults(const QByteArray& mimeType, const IniDocument& user) {
    QByteArrayList named;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        named +=
            idsAsRead(readDocument(configHome() + '/' + desktop.toLower() + QLatin1String("-mimeapps.list")),
                      DefaultSection, mimeType);
    return named + idsAsRead(user, DefaultSection, mimeType);
}

Desktop gioDesktop() {
    return {gio::defaultApplication, gio::isInstalled, namedDefaults};
}

bool registerFor(IniDocument& user, const QStringList& mimeTypes, const Desktop& desktop) {
    bool changed = renameFormerEntries(user);
    // Takes Forkwise off the types that are no longer configured. This runs even when the file
    // entry is not installed, as the return for that case comes after it.
    for (const QByteArray& key : keysOf(user, AddedSection)) {
        QByteArrayList ids = idsAsRead(user, AddedSection, key);
        if (!namesForkwise(ids) || mimeTypes.contains(QString::fromUtf8(key), Qt::CaseInsensitive))
            continue;
        ids.erase(std::remove_if(ids.begin(), ids.end(), isForkwise), ids.end());
        changed |= ids.isEmpty() ? user.removeKey(AddedSection, key)
                                 : setSingleValue(user, AddedSection, key, joined(ids));
    }
    if (!desktop.isInstalled(FileEntryId))
        return changed;
    for (const QString& name : mimeTypes) {
        const QByteArray mimeType = name.toUtf8();
        QByteArrayList ids = idsAsRead(user, AddedSection, mimeType);
        if (namesForkwise(ids) || namesForkwise(idsAsRead(user, RemovedSection, mimeType)))
            continue;
        // Asked before the association is added, because the addition itself could make Forkwise
        // the default.
        const QByteArray inForce = desktop.defaultFor(mimeType);
        const QByteArrayList named = desktop.namedDefaults(mimeType, user);
        const bool namedInstalled = std::any_of(named.begin(), named.end(), desktop.isInstalled);
        // Needed only where no named default is installed. The default in force goes behind the
        // names already there: with "gone.desktop" listed and vim.desktop in force, the value
        // becomes "gone.desktop;vim.desktop;".
        if (!inForce.isEmpty() && !isForkwise(inForce) && !namedInstalled) {
            QByteArrayList defaults = idsAsRead(user, DefaultSection, mimeType);
            defaults.append(inForce);
            setSingleValue(user, DefaultSection, mimeType, defaults.size() == 1 ? inForce : joined(defaults));
        }
        ids.append(FileEntryId);
        setSingleValue(user, AddedSection, mimeType, joined(ids));
        changed = true;
    }
    return changed;
}

void updateRegistration(const AssocFile& file) {
    const QStringList mimeTypes =
        mimeTypesOf(typelist::typeNames(typelist::load(file)), gio::contentTypeOfName);
    const Desktop desktop = gioDesktop();
    const ProfileFile list(mimeAppsListPath(), QStringLiteral("mimeapps.list"));
    // Depends only on the text it is given and on the types and desktop fixed above, so it can run
    // twice: as a trial below, then through update. An empty optional means that nothing is to be
    // written.
    const auto change = [&](const QByteArray& content) -> std::optional<QByteArray> {
        IniDocument document(content);
        if (!registerFor(document, mimeTypes, desktop) || document.content() == content)
            return std::nullopt;
        return document.content();
    };
    // Most calls change nothing: those take no lock and leave the file as it is.
    if (change(list.read()))
        list.update(change);
}

} // namespace openwith

/*
 * Works out which lines of the mimeapps.list files offer Forkwise for a set of types while the
 * program that opened each type before stays its default, and writes them. `registered` computes
 * this from the lists' contents and writes nothing; `store` hands it the lists and the record of
 * Forkwise's own lines, and writes that record ahead of the lists. The order without Forkwise
 * comes from a child process that gioDesktop starts on a temporary configuration home and that
 * answers through printOrders. Removal is the same computation with nothing installed. An empty
 * desktop name stands for the general list throughout.
 */
#include "desktop/openwith.h"

#include "desktop/desktopentry.h"
#include "desktop/gioassociations.h"
#include "desktop/glibpointers.h"
#include "desktop/mimeappslist.h"
#include "desktop/xdgdirectories.h"
#include "store/assocfile.h"
#include "store/error.h"
#include "store/location.h"
#include "store/profilefile.h"
#include "store/regularfile.h"
#include "store/typelist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Group names are matched exactly, letter case included. Forkwise adds itself under AddedGroup and
// pins orders under DefaultGroup; RemovedGroup is only read, save for the renaming of former ids.
constexpr const char* AddedGroup = "Added Associations";
constexpr const char* RemovedGroup = "Removed Associations";
constexpr const char* DefaultGroup = "Default Applications";
// A GIO that does not answer within this time is given up.
constexpr int OrdersTimeoutMs = 10'000;

// Former ids count as well, so a line that still holds one is found and cleared like a line with
// the present id.
bool isForkwise(const QByteArray& id) {
    return id == openwith::FileEntryId || openwith::FormerFileEntryIds.contains(id);
}

bool namesForkwise(const QByteArrayList& ids) {
    return std::any_of(ids.begin(), ids.end(), isForkwise);
}

// "kde" gives "kde-mimeapps.list"; the empty name gives the general list.
QString listFileName(const QString& desktop) {
    return desktop.isEmpty() ? QStringLiteral("mimeapps.list") : desktop + QLatin1String("-mimeapps.list");
}

// A value with the items appended that it does not name yet, written as a list.
QByteArray extended(const QByteArray& value, const QByteArrayList& ids) {
    // "a.desktop" extended by a.desktop and b.desktop becomes "a.desktop;b.desktop;": what is
    // named already keeps its place, and a missing last ";" is added first so that two ids do not
    // run together.
    QByteArray result = value;
    const QByteArrayList named = MimeAppsList::splitItems(value);
    if (!result.isEmpty() && !result.endsWith(';'))
        result += ';';
    for (const QByteArray& id : ids)
        if (!named.contains(id))
            result += id + ';';
    return result;
}

// The value without the items that name Forkwise.
QByteArray withoutForkwise(const QByteArray& value) {
    // With F for Forkwise's id, "a.desktop;F;" becomes "a.desktop;" and "F;" becomes an empty
    // value, since the empty item behind the last ";" stays in the list.
    QByteArrayList items = MimeAppsList::splitItems(value);
    items.erase(std::remove_if(items.begin(), items.end(), isForkwise), items.end());
    return items.join(';');
}

// An empty value and one of separators alone, such as ";", hold none.
bool hasIds(const QByteArray& value) {
    const QByteArrayList items = MimeAppsList::splitItems(value);
    return std::any_of(items.begin(), items.end(), [](const QByteArray& item) { return !item.isEmpty(); });
}

// A former name of the file entry becomes the present one, in its place.
void renameFormerEntries(MimeAppsList& list) {
    for (const char* group : {AddedGroup, RemovedGroup, DefaultGroup}) {
        for (const QByteArray& key : list.keys(group)) {
            QByteArrayList items = MimeAppsList::splitItems(list.value(group, key).value_or(QByteArray()));
            // A line without a former id is passed over, so its bytes stay as they are.
            if (std::none_of(items.begin(), items.end(),
                             [](const QByteArray& id) { return openwith::FormerFileEntryIds.contains(id); }))
                continue;
            QByteArrayList renamed;
            for (const QByteArray& id : items) {
                const QByteArray present = isForkwise(id) ? QByteArray(openwith::FileEntryId) : id;
                // Where a line names both a former and the present id, the first place wins and
                // the second is dropped. Empty items pass unchecked, as the last of them gives the
                // closing ";" back.
                if (present.isEmpty() || !renamed.contains(present))
                    renamed.append(present);
            }
            list.setValue(group, key, renamed.join(';'));
        }
    }
}

// The lists being registered, each read once and changed in place.
class Documents {
public:
    explicit Documents(const openwith::Lists& lists) {
        for (const auto& [desktop, content] : lists)
            m_lists.emplace(desktop, MimeAppsList(content));
    }
    // A desktop without a list gets an empty one, which `contents` leaves out if it stays empty. A
    // std::map does not move its elements, so a reference from here outlives the adding of further
    // lists; `registered` holds one to the general list all the way through.
    MimeAppsList& operator[](const QString& desktop) {
        return m_lists.try_emplace(desktop, MimeAppsList(QByteArray())).first->second;
    }
    // Sets the value, noting a group that Forkwise begins.
    void setValue(const QString& desktop, const char* group, const QByteArray& key, const QByteArray& value,
                  QStringList& madeGroups) {
        MimeAppsList& list = (*this)[desktop];
        const QString name = desktop + '/' + QLatin1String(group);
        // Asked before the value is set, since setting it creates the group. The general list's
        // group is noted as "/Added Associations", one of kde's as "kde/Added Associations".
        if (!list.hasGroup(group) && !madeGroups.contains(name))
            madeGroups.append(name);
        list.setValue(group, key, value);
    }
    // The groups Forkwise began that hold nothing now go; the others stay its own.
    QStringList removeBareGroups(const QStringList& madeGroups) {
        QStringList kept;
        for (const QString& name : madeGroups) {
            const qsizetype slash = name.indexOf('/');
            MimeAppsList& list = (*this)[name.first(slash)];
            const QByteArray group = name.mid(slash + 1).toUtf8();
            list.removeBareGroup(group);
            // A group that now holds other lines stays noted, so that a later run can still remove
            // its header once it is bare. A group that is gone is forgotten.
            if (list.hasGroup(group))
                kept.append(name);
        }
        return kept;
    }
    // The contents; a list that would change but that GLib cannot read is refused.
    openwith::Lists contents(const openwith::Lists& before) const {
        openwith::Lists result;
        for (const auto& [desktop, list] : m_lists) {
            const QByteArray content = list.content();
            const auto old = before.find(desktop);
            const QByteArray oldContent = old == before.end() ? QByteArray() : old->second;
            // Only a list that would change is checked, and by its old content: an unreadable list
            // that needs no edit does not stop the registration.
            if (content != oldContent)
                if (const std::optional<QString> reason = MimeAppsList(oldContent).unreadable())
                    throw ForkwiseError(
                        QCoreApplication::translate(
                            "OpenWith", "Unable to change %1: GLib, which the desktop reads it with, cannot "
                                        "read it (%2), so the desktop ignores it. Nothing was changed")
                            .arg(listFileName(desktop), *reason));
            // A list that was empty and stays so is left out, so `store` does not touch its file;
            // one that the edits emptied is passed on with its empty content.
            if (!content.isEmpty() || !oldContent.isEmpty())
                result[desktop] = content;
        }
        return result;
    }

private:
    std::map<QString, MimeAppsList> m_lists;
};

// The control home's lists: the user's, without Forkwise in their added associations and without
// the defaults Forkwise wrote.
openwith::Lists controlLists(Documents& documents, const openwith::Lists& lists,
                             const std::vector<openwith::OwnLines::Pin>& pins) {
    openwith::Lists control;
    for (const auto& [desktop, content] : lists) {
        // A copy: the changes below are for GIO's eyes only and must not reach the lists that are
        // written.
        MimeAppsList list = documents[desktop];
        for (const QByteArray& key : list.keys(AddedGroup)) {
            const QByteArray value = list.value(AddedGroup, key).value_or(QByteArray());
            // By now `documents` may already hold the new Forkwise lines, so they are taken out
            // here, and GIO answers as if Forkwise had not been added.
            if (namesForkwise(list.ids(AddedGroup, key)))
                list.setValue(AddedGroup, key, withoutForkwise(value));
        }
        for (const openwith::OwnLines::Pin& pin : pins) {
            if (pin.list != desktop)
                continue;
            // An unset `before` means that the list had no line for the type, so the line goes; an
            // empty one means a line with an empty value, which is put back as such.
            if (pin.before)
                list.setValue(DefaultGroup, pin.type, *pin.before);
            else
                list.removeKey(DefaultGroup, pin.type);
        }
        control[desktop] = list.content();
    }
    return control;
}

} // namespace

namespace openwith {

QString mimeAppsListPath() {
    return configHome() + QLatin1String("/mimeapps.list");
}

// Gathers the suffixes that belong to the type names from the globs2 of every data directory, then
// asks `typeOfName` about a made-up name for each. The type written in the line is not used:
// several lines can claim one suffix for different types, and `typeOfName` settles on one.
QStringList mimeTypesOf(const QByteArrayList& typeNames, const NameTyping& typeOfName) {
    QByteArrayList suffixes;
    for (const QString& directory : xdg::dataDirectories()) {
        const QByteArray globs = readRegularFile(QFile::encodeName(directory + "/mime/globs2")).content;
        // Each line "weight:type:pattern[:flags]".
        for (const QByteArray& line : globs.split('\n')) {
            // "50:text/x-csrc:*.c" gives the suffix "c". A pattern that does not begin with "*."
            // has no suffix to compare and is skipped.
            const QByteArrayList fields = line.split(':');
            if (line.startsWith('#') || fields.size() < 3 || !fields[2].startsWith("*."))
                continue;
            const QByteArray suffix = fields[2].mid(2);
            // A suffix with a wildcard of its own cannot be turned into a file name to ask about.
            if (suffix.contains('*') || suffix.contains('?') || suffix.contains('[') ||
                suffixes.contains(suffix))
                continue;
            // Only the first CodeLength bytes of the suffix are compared, so a longer suffix
            // belongs to the type name that equals its beginning.
            for (const QByteArray& typeName : typeNames)
                if (suffix.left(typelist::CodeLength).compare(typeName, Qt::CaseInsensitive) == 0)
                    suffixes.append(suffix);
        }
    }
    QStringList mimeTypes;
    for (const QByteArray& suffix : suffixes)
        mimeTypes.append(QString::fromUtf8(typeOfName("x." + suffix)));
    // Sorting makes the result independent of the order of directories and lines, and with it the
    // order in which `registered` adds new lines.
    mimeTypes.sort();
    mimeTypes.removeDuplicates();
    return mimeTypes;
}

// Reads what `serialized` writes: a word and its percent-encoded fields, one space before each.
// "pin  text%2Fplain a.desktop%3B" is a pin in the general list, whose empty name stands between
// the two spaces. A line with another word or number of fields is ignored, as is the empty one
// after the last line feed.
OwnLines OwnLines::parse(const QByteArray& content) {
    OwnLines own;
    for (const QByteArray& line : content.split('\n')) {
        QByteArrayList fields = line.split(' ');
        for (QByteArray& field : fields)
            field = QByteArray::fromPercentEncoding(field);
        // The fifth field is there only if the list had a line before the pin. It may be empty,
        // which is a line with an empty value and not the same as no line.
        if (fields.first() == "pin" && (fields.size() == 4 || fields.size() == 5))
            own.pins.push_back({QString::fromUtf8(fields[1]), fields[2], fields[3],
                                fields.size() == 5 ? std::optional(fields[4]) : std::nullopt});
        else if (fields.first() == "made" && fields.size() == 2)
            own.madeLines.append(fields[1]);
        else if (fields.first() == "joined" && fields.size() == 2)
            own.joinedLines.append(fields[1]);
        else if (fields.first() == "group" && fields.size() == 2)
            own.madeGroups.append(QString::fromUtf8(fields[1]));
    }
    return own;
}

// Pins are added unless an identical one is there, so one list and type can have several with
// different values; `registered` later keeps those whose value the list still holds. Joined lines
// are carried over because only the record protects them from removal. Made lines need no
// carrying: a line left with nothing but Forkwise is removed unless it is recorded as joined.
OwnLines OwnLines::withEarlier(const OwnLines& earlier) const {
    OwnLines both = *this;
    for (const Pin& pin : earlier.pins)
        if (std::find(both.pins.begin(), both.pins.end(), pin) == both.pins.end())
            both.pins.push_back(pin);
    for (const QByteArray& key : earlier.joinedLines)
        if (!both.joinedLines.contains(key) && !madeLines.contains(key))
            both.joinedLines.append(key);
    return both;
}

QByteArray OwnLines::serialized() const {
    // Encoding turns spaces and line feeds within a field into %20 and %0A, so that `parse` can
    // split at the bare ones.
    const auto field = [](const QByteArray& text) { return ' ' + text.toPercentEncoding(); };
    QByteArray content;
    for (const Pin& pin : pins)
        content += "pin" + field(pin.list.toUtf8()) + field(pin.type) + field(pin.value) +
                   (pin.before ? field(*pin.before) : QByteArray()) + '\n';
    for (const QByteArray& key : madeLines)
        content += "made" + field(key) + '\n';
    for (const QByteArray& key : joinedLines)
        content += "joined" + field(key) + '\n';
    for (const QString& group : madeGroups)
        content += "group" + field(group.toUtf8()) + '\n';
    return content;
}

// Computes the new lists and the new record from the old ones. First it clears Forkwise from types
// it no longer serves, then adds it to the offered ones, then pins the previous order where
// Forkwise could otherwise come first, and last gives back pins that are no longer wanted. The
// result holds only what is true after this run; `store` merges it with the earlier record.
Registration registered(const Lists& lists, const OwnLines& own, const QStringList& mimeTypes,
                        const QStringList& desktops, const Desktop& desktop) {
    Documents documents(lists);
    MimeAppsList& general = documents[QString()];
    // Has to come first: the loops below take a line with a former id as one that already names
    // Forkwise and would leave the id as it is.
    renameFormerEntries(general);
    OwnLines result;
    QStringList madeGroups = own.madeGroups;

    // A subtype's files are offered Forkwise through the parent's line.
    QByteArrayList types;
    // With the file entry not installed, `types` stays empty, so nothing is offered or pinned and
    // the steps below only take Forkwise's lines back.
    if (desktop.isInstalled(FileEntryId))
        for (const QString& name : mimeTypes) {
            const QByteArray type = name.toUtf8();
            // With text/plain among the types, text/x-csrc is dropped. The type itself is left out
            // of the comparison, as a type counts as its own subtype.
            if (std::none_of(mimeTypes.begin(), mimeTypes.end(), [&](const QString& parent) {
                    return parent != name && desktop.isSubtype(type, parent.toUtf8());
                }))
                types.append(type);
        }

    for (const QByteArray& key : general.keys(AddedGroup)) {
        const QByteArray value = general.value(AddedGroup, key).value_or(QByteArray());
        // Lines of types still served are left to the next loop, and lines without Forkwise are
        // the user's.
        if (types.contains(key) || !namesForkwise(general.ids(AddedGroup, key)))
            continue;
        const QByteArray rest = withoutForkwise(value);
        // A line Forkwise joined keeps what the user wrote; one it made, or an earlier version did,
        // goes once it holds nothing else.
        if (hasIds(rest) || own.joinedLines.contains(key))
            general.setValue(AddedGroup, key, rest);
        else
            general.removeKey(AddedGroup, key);
    }

    // The types Forkwise is offered for, and whether something of the user's ranks above it there.
    QByteArrayList offered;
    QByteArrayList userRanked;
    const auto anyInstalled = [&](const QByteArrayList& ids) {
        return std::any_of(ids.begin(), ids.end(), [&](const QByteArray& id) {
            return !id.isEmpty() && !isForkwise(id) && desktop.isInstalled(id);
        });
    };
    for (const QByteArray& type : types) {
        // The user took Forkwise off this type, so it gets neither a line nor a pin.
        if (namesForkwise(general.ids(RemovedGroup, type)))
            continue;
        offered.append(type);
        const std::optional<QByteArray> value = general.value(AddedGroup, type);
        QByteArrayList before = MimeAppsList::splitItems(value.value_or(QByteArray()));
        // Keeps what stands ahead of Forkwise: "a.desktop;F;b.desktop;" leaves a.desktop. Where
        // Forkwise is not named, find_if gives the end and all items stay, which is right because
        // Forkwise is then appended after them.
        before = before.mid(0, std::find_if(before.begin(), before.end(), isForkwise) - before.begin());
        if (anyInstalled(before))
            userRanked.append(type);
        // The line is left alone and keeps its mark from the earlier record. Where that has none,
        // the user named Forkwise there, and it is not claimed as Forkwise's work now.
        if (namesForkwise(general.ids(AddedGroup, type))) {
            if (own.madeLines.contains(type))
                result.madeLines.append(type);
            if (own.joinedLines.contains(type))
                result.joinedLines.append(type);
            continue;
        }
        (value ? result.joinedLines : result.madeLines).append(type);
        documents.setValue(QString(), AddedGroup, type, extended(value.value_or(QByteArray()), {FileEntryId}),
                           madeGroups);
    }

    // Forkwise's defaults that still say what it wrote; the others are the user's now.
    std::vector<OwnLines::Pin> pins;
    // If the pin wrote "a.desktop;b.desktop;" and the list now says "b.desktop;", the pin is
    // dropped here and the line is neither restored nor treated as Forkwise's.
    for (const OwnLines::Pin& pin : own.pins)
        if (documents[pin.list].value(DefaultGroup, pin.type) == pin.value)
            pins.push_back(pin);
    const auto pinOf = [&](const QString& list, const QByteArray& type) {
        return std::find_if(pins.begin(), pins.end(),
                            [&](const OwnLines::Pin& pin) { return pin.list == list && pin.type == type; });
    };
    // The user's own default in a list, without what Forkwise added to it.
    const auto userDefault = [&](const QString& list, const QByteArray& type) -> std::optional<QByteArray> {
        // For a pinned line the answer is what stood there before the pin; otherwise Forkwise's
        // own text would pass for the user's choice on the next run.
        const auto pin = pinOf(list, type);
        return pin != pins.end() ? pin->before : documents[list].value(DefaultGroup, type);
    };
    // Forkwise named as the user's default ranks first as it is.
    const auto userNames = [&](const QString& list, const QByteArray& type) {
        // Unlike anyInstalled, this counts Forkwise too. A default that names only programs no
        // longer installed does not count, so the type can still be pinned.
        const QByteArrayList ids = MimeAppsList::splitItems(userDefault(list, type).value_or(QByteArray()));
        return std::any_of(ids.begin(), ids.end(),
                           [&](const QByteArray& id) { return !id.isEmpty() && desktop.isInstalled(id); });
    };

    // The general list comes first, and an empty or repeated desktop name adds no second turn.
    QStringList sessions{QString()};
    for (const QString& name : desktops)
        if (!name.isEmpty() && !sessions.contains(name))
            sessions.append(name);
    std::map<QString, QByteArrayList> needing;
    // A default of the user's in the general list spares the type in every session, one in a
    // session's own list only there. A type needed by any session is needed by the general list
    // too, so there is always a general order to compare with below.
    for (const QByteArray& type : offered)
        if (!userRanked.contains(type) && !userNames(QString(), type))
            for (const QString& session : sessions)
                if (session.isEmpty() || !userNames(session, type))
                    needing[session].append(type);
    std::map<QString, Desktop::Orders> orders;
    // With no type to pin, no child process is started.
    if (!needing.empty()) {
        const Lists control = controlLists(documents, lists, pins);
        for (const auto& [session, needed] : needing)
            orders[session] = desktop.orders(session, needed, control);
    }

    // Each pin as it is to be now; a pin no longer wanted gives the line back as it was.
    for (const QString& session : sessions) {
        for (const QByteArray& type : needing[session]) {
            const QByteArrayList order = orders[session][type];
            // If the general order is a, b and kde's is b, a, kde's list gets a pin of its own; if
            // both are a, b, the general pin serves for both. An empty order means that GIO knows
            // no other program for the type, so there is nothing to keep ahead of Forkwise.
            const bool wanted = !order.isEmpty() && (session.isEmpty() || order != orders[QString()][type]);
            if (!wanted)
                continue;
            // Recorded as the user's text and not the earlier pin's, so the original line can be
            // given back after however many runs. With "gone.desktop" before and the order
            // a.desktop, b.desktop, the value becomes "gone.desktop;a.desktop;b.desktop;".
            const std::optional<QByteArray> before = userDefault(session, type);
            const QByteArray value = extended(before.value_or(QByteArray()), order);
            documents.setValue(session, DefaultGroup, type, value, madeGroups);
            result.pins.push_back({session, type, value, before});
        }
    }
    // Only pins whose value still stood in the list are in `pins`, so a line the user has changed
    // since is not overwritten here.
    for (const OwnLines::Pin& pin : pins) {
        const bool kept = std::any_of(result.pins.begin(), result.pins.end(), [&](const OwnLines::Pin& now) {
            return now.list == pin.list && now.type == pin.type;
        });
        if (kept)
            continue;
        if (pin.before)
            documents[pin.list].setValue(DefaultGroup, pin.type, *pin.before);
        else
            documents[pin.list].removeKey(DefaultGroup, pin.type);
    }
    // Comes after all removals, since only then is it known which groups have become bare.
    result.madeGroups = documents.removeBareGroups(madeGroups);
    return {documents.contents(lists), result};
}

namespace {

QString statePath() {
    return xdg::stateHome() + QLatin1String("/forkwise/open-with");
}

ProfileFile listFile(const QString& desktop) {
    return ProfileFile(configHome() + '/' + listFileName(desktop), listFileName(desktop));
}

// The desktops whose sessions order programs by lists of their own: the session's, and every
// desktop that a list of the configuration or data directories is named for. GLib reads only the
// lists of desktops named in lowercase, as it lowercases the session's: "KDE-mimeapps.list" is read
// by no session, and stands for the list of "kde".
QStringList sessionDesktops() {
    // The running session's desktops come first, then those found by file name:
    // "gnome-mimeapps.list" gives "gnome". A file named by the suffix alone gives an empty name,
    // which merges with the general list later on.
    QStringList desktops;
    for (const QString& name : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        desktops.append(name.toLower());
    QStringList folders = xdg::configDirectories();
    for (const QString& data : xdg::dataDirectories())
        folders.append(data + QLatin1String("/applications"));
    const QString suffix = QStringLiteral("-mimeapps.list");
    for (const QString& folder : folders)
        for (const QString& file : QDir(folder).entryList({'*' + suffix}, QDir::Files))
            desktops.append(file.chopped(suffix.size()).toLower());
    desktops.removeDuplicates();
    return desktops;
}

// The file entry, where it lies in the data directories.
QString fileEntryFile() {
    // The first directory that holds the entry wins, so the order of the data directories matters.
    for (const QString& data : xdg::dataDirectories()) {
        const QString path = data + QLatin1String("/applications/") + QLatin1String(openwith::FileEntryId);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

// Why GIO takes no application of a desktop entry that is there: most often a program that its
// Exec or TryExec names and that is not found on the PATH.
QString whyUnusable(const QString& entry) {
    const glib::KeyFile file(g_key_file_new());
    if (g_key_file_load_from_file(file.get(), QFile::encodeName(entry).constData(), G_KEY_FILE_NONE, nullptr))
        for (const char* key : {"TryExec", "Exec"}) {
            const glib::Text line(g_key_file_get_string(file.get(), "Desktop Entry", key, nullptr));
            gchar** argv = nullptr;
            // A key that is absent or cannot be split says nothing about a missing program, so the
            // next key is tried.
            if (!line || !g_shell_parse_argv(line.get(), nullptr, &argv, nullptr))
                continue;
            // Copied, because g_strfreev frees the words while the name is still needed for the
            // search and the message.
            const QByteArray program(argv[0]);
            g_strfreev(argv);
            if (!glib::Text(g_find_program_in_path(program.constData())))
                return QCoreApplication::translate("OpenWith", "its program %1 is not found on the PATH")
                    .arg(QString::fromLocal8Bit(program));
        }
    return QCoreApplication::translate("OpenWith", "GIO does not take it as an application");
}

void write(const QString& stateFile, const QByteArray& content) {
    QDir().mkpath(QFileInfo(stateFile).path());
    // The present content is ignored on purpose: `store` has already merged what it read from the
    // file into what it writes.
    ProfileFile(stateFile, QStringLiteral("open-with")).update([&](const QByteArray&) { return content; });
}

// Writes the lists as `registration` gives them, from what they hold now; a list that another
// program changed meanwhile has the registration made again, up to three times in all; a list that
// still changes then is reported as one that cannot be written.
void store(const std::function<openwith::Registration(const openwith::Lists&, const openwith::OwnLines&)>&
               registration,
           const QStringList& desktops) {
    const QString stateFile = statePath();
    // Forkwise's lines as the state file knows them, with those of every attempt so far.
    openwith::OwnLines known =
        openwith::OwnLines::parse(readRegularFile(QFile::encodeName(stateFile)).content);
    // Lists with a pin of Forkwise's are read even if their desktop is not among `desktops`.
    // Removal passes no desktops at all and finds the desktops' lists through these names alone.
    QStringList names{QString()};
    names += desktops;
    for (const openwith::OwnLines::Pin& pin : known.pins)
        names.append(pin.list);
    names.removeDuplicates();
    for (int attempt = 0;; ++attempt) {
        // Read anew on each attempt, so that a repeated registration starts from what the other
        // program wrote.
        openwith::Lists lists;
        for (const QString& name : names)
            lists[name] = listFile(name).read();
        const openwith::Registration now = registration(lists, known);
        // What Forkwise is about to write is its own before it stands in a list, so that a stop in
        // between leaves nothing of it that it would not know as its own.
        const openwith::OwnLines both = now.own.withEarlier(known);
        // Written before any list is touched. `known` then carries the merged record into the next
        // attempt, since some lists of this one may already have been written.
        if (both != known)
            write(stateFile, both.serialized());
        known = both;
        std::optional<QString> changedElsewhere;
        for (const auto& [name, content] : now.lists) {
            const QByteArray before = lists[name];
            // A list that comes out as it was is not opened for writing.
            if (content == before)
                continue;
            bool changed = false;
            listFile(name).update([&](const QByteArray& present) -> std::optional<QByteArray> {
                // Compares what is there at the time of writing with what the registration was
                // made from. On a difference no new content is returned, the list's name is noted,
                // and the remaining lists still get their turn before the next attempt.
                changed = present != before;
                if (changed)
                    return std::nullopt;
                return content;
            });
            if (changed)
                changedElsewhere = name;
        }
        if (!changedElsewhere) {
            // All lists now hold this registration, so the record is cut down to it: pins that
            // were given back and other earlier lines drop out.
            if (now.own != both)
                write(stateFile, now.own.serialized());
            return;
        }
        // The state file keeps the lines of both registrations, whichever of them the lists hold.
        if (attempt == 2)
            throw ForkwiseError(QCoreApplication::translate("ProfileFile", "Unable to write to %1")
                                    .arg(listFileName(*changedElsewhere)));
    }
}

} // namespace

// `orders` asks a child process because the answer has to come from another XDG_CONFIG_HOME and,
// for each session, another XDG_CURRENT_DESKTOP, and a child can have both without a change to
// this process's environment. The other two questions are answered by GIO in this process.
Desktop gioDesktop() {
    const auto orders = [](const QString& session, const QByteArrayList& types, const Lists& control) {
        QTemporaryDir home;
        if (!home.isValid())
            throw ForkwiseError(
                QCoreApplication::translate("OpenWith", "Unable to ask GIO for the defaults: %1")
                    .arg(home.errorString()));
        // Each QFile is closed at the end of its turn, so the child finds the content in the files
        // when it starts.
        for (const auto& [name, content] : control) {
            QFile list(home.filePath(listFileName(name)));
            if (!list.open(QIODevice::WriteOnly) || list.write(content) != content.size())
                throw ForkwiseError(
                    QCoreApplication::translate("OpenWith", "Unable to ask GIO for the defaults: %1")
                        .arg(list.errorString()));
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        // Without a current desktop GIO consults no desktop's own list, which gives the general
        // order.
        if (session.isEmpty())
            environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        else
            environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), session);
        QStringList arguments{QLatin1String(ControlArgument)};
        for (const QByteArray& type : types)
            arguments.append(QString::fromUtf8(type));
        // The program of the file entry answers: the one the registration is for, whichever program
        // (a newer build, a test) registers it.
        const QByteArray answering =
            desktopEntryCommands(QFile::encodeName(fileEntryFile()), {}).first().argv.first();
        QProcess program;
        program.setProcessEnvironment(environment);
        // Error messages of the child go straight to this process's error output, which leaves its
        // standard output free of anything but the answer.
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QFile::decodeName(answering), arguments);
        // False as well if the program cannot be started or runs out of time. A child that ended
        // with an error code is not believed, even if it printed some lines.
        const bool answered = program.waitForFinished(OrdersTimeoutMs) &&
                              program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
        if (!answered) {
            program.kill();
            // Waits for the killed child to end, so that it is not still running when the QProcess
            // and the temporary directory are destroyed.
            program.waitForFinished();
            throw ForkwiseError(
                QCoreApplication::translate("OpenWith", "Unable to ask GIO for the defaults: %1")
                    .arg(program.errorString()));
        }
        Desktop::Orders found;
        for (const QByteArray& line : program.readAllStandardOutput().split('\n')) {
            // "text/plain=a.desktop;b.desktop;" splits into the two ids and an empty item, which
            // the loop below removes. The empty line after the last line feed has no "=" and is
            // skipped.
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                found[line.first(equals)] = line.mid(equals + 1).split(';');
        }
        for (auto& [type, ids] : found)
            ids.removeAll(QByteArray());
        return found;
    };
    return {gio::isInstalled, gio::isSubtype, orders};
}

bool updateRegistration(const AssocFile& file) {
    const QStringList mimeTypes =
        mimeTypesOf(typelist::typeNames(typelist::load(file)), gio::contentTypeOfName);
    const Desktop desktop = gioDesktop();
    const bool installed = desktop.isInstalled(FileEntryId);
    // An entry that is there but that GIO does not accept stops the run before anything is
    // written. With no entry at all the run goes on, and `registered` then takes Forkwise's lines
    // out.
    if (const QString entry = fileEntryFile(); !installed && !entry.isEmpty())
        throw ForkwiseError(QCoreApplication::translate(
                                "OpenWith", "Forkwise cannot be offered under Open With: the desktop cannot "
                                            "use %1 (%2). Nothing was changed")
                                .arg(entry, whyUnusable(entry)));
    const QStringList desktops = sessionDesktops();
    store([&](const Lists& lists,
              const OwnLines& own) { return registered(lists, own, mimeTypes, desktops, desktop); },
          desktops);
    return installed;
}

void removeRegistration() {
    // The two empty functions are not called: with the entry not installed there are no types,
    // hence no subtype to test and no order to ask for.
    const Desktop nothingInstalled{[](const QByteArray&) { return false; }, {}, {}};
    store([&](const Lists& lists,
              const OwnLines& own) { return registered(lists, own, {}, {}, nothingInstalled); },
          {});
}

// The child's side of gioDesktop's `orders`: `argv` holds MIME types only, without the control
// argument before them, and each is answered by one line "type=id;id;". A type for which no
// program is left gives "type=".
int printOrders(int argc, const char* const* argv) {
    try {
        for (int i = 0; i < argc; ++i) {
            QByteArrayList ids = gio::programOrder(argv[i]);
            // Forkwise may still be listed for a type through its own desktop entry, which the
            // temporary configuration home does not hide, so its ids are removed here and do not
            // end up in a pin.
            ids.erase(std::remove_if(ids.begin(), ids.end(), isForkwise), ids.end());
            std::printf("%s=%s\n", argv[i], MimeAppsList::joined(ids).constData());
        }
        // Output that could not be delivered in full gives exit code 1, so the caller rejects the
        // answer instead of pinning a shortened order.
        return std::fflush(stdout) == 0 ? 0 : 1;
    } catch (const ForkwiseError& error) {
        std::fprintf(stderr, "forkwise: %s.\n", error.message().toLocal8Bit().constData());
        return 1;
    }
}

} // namespace openwith

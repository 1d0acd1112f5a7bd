/*
 * Reads and edits one section of the association file through `Shown`, the caller's copy of the
 * type list and of that section. The reads fill the copy from a snapshot; an action hands a check
 * and a change to transact, which runs both inside one AssocFile::change call. The check compares
 * the file's present content with the copy, so an action based on stale state ends as
 * ChangedElsewhere. After a change the copy is read back from the edited document and becomes the
 * basis of the next check.
 */
#include "store/configactions.h"

#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/typelist.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace configactions {
namespace {

void readSection(const IniDocument& file, Shown& shown, const QByteArray& extension) {
    shown.extension = extension;
    shown.entries = file.entries(AssocFile::storedName(extension));
    shown.pairs = AssocFile::pairsOf(shown.entries);
}

// The same from the file's bytes: only the section's own lines are made anything of.
void readSection(QByteArrayView content, Shown& shown, const QByteArray& extension) {
    shown.extension = extension;
    shown.entries = IniDocument::sectionEntries(content, AssocFile::storedName(extension));
    shown.pairs = AssocFile::pairsOf(shown.entries);
}

// Compares parsed entries in their order, so a comment or blank line edited elsewhere does not
// count as a change, while an entry added or removed does.
bool sectionAsShown(const IniDocument& file, const Shown& shown) {
    return file.entries(AssocFile::storedName(shown.extension)) == shown.entries;
}

bool typesAsShown(const IniDocument& file, const Shown& shown) {
    return typelist::stored(file) == shown.typeList;
}

// The index of the first entry whose key is `name`; -1 when there is none.
qsizetype entryNamed(const std::vector<IniDocument::Entry>& entries, const QByteArray& name) {
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
        if (bytes::equalsIgnoringCase(entries[size_t(i)].key, name))
            return i;
    return -1;
}

bool hasKey(const IniDocument& file, const QByteArray& extension, const QByteArray& name) {
    return entryNamed(file.entries(AssocFile::storedName(extension)), name) >= 0;
}

// Runs `change` as one transaction when `check` holds for the present content; on success the
// shown state becomes what was written, with `extension` as the shown type.
Outcome transact(AssocFile& file, Shown& shown, const QByteArray& extension,
                 const std::function<bool(const IniDocument&)>& check,
                 const std::function<void(IniDocument&)>& change) {
    // Built in a copy, because the check and the change still read the old state through
    // references to `shown`, and because a refused change or an exception must leave `shown` as it
    // was.
    Shown written = shown;
    const bool done = file.change([&](IniDocument& content) {
        if (!check(content))
            return false;
        change(content);
        // Read back from the edited document rather than put together from the arguments, so that
        // the copy holds what parsing these lines gives.
        written.typeList = typelist::stored(content);
        readSection(content, written, extension);
        return true;
    });
    if (!done)
        return Outcome::ChangedElsewhere;
    // Reached only once file.change has returned true; an error thrown while writing skips it.
    shown = std::move(written);
    return Outcome::Done;
}

// `change` made to the shown type's section, when it still holds what the window shows, in
// which each of `rows` is an entry. The change touches only the lines of the entries it acts on.
Outcome changeShownPrograms(AssocFile& file, Shown& shown, std::initializer_list<std::size_t> rows,
                            const std::function<void(IniDocument&, const QByteArray& section)>& change) {
    // The rows are tested against the copy before the file is touched. Once sectionAsShown holds,
    // the file's section has as many entries as the copy, so the rows are valid there too.
    if (std::any_of(rows.begin(), rows.end(), [&](std::size_t row) { return row >= shown.entries.size(); }))
        return Outcome::ChangedElsewhere;
    return transact(
        file, shown, shown.extension,
        [&](const IniDocument& content) { return sectionAsShown(content, shown); },
        [&](IniDocument& content) { change(content, AssocFile::storedName(shown.extension)); });
}

} // namespace

// The choice ignores the list just read: the shown type stays even when the list no longer names
// it, and its section is read all the same.
void readTypes(const AssocFile& file, Shown& shown) {
    const QByteArray extension = shown.extension;
    readTypes(file, shown, [&](const QByteArray&) { return extension; });
}

void readTypes(const AssocFile& file, Shown& shown, const TypeChoice& choose) {
    // One snapshot serves both reads, so the list and the section belong to the same state of the
    // file.
    const QByteArray content = file.snapshotBytes();
    shown.typeList = typelist::stored(QByteArrayView(content));
    readSection(content, shown, choose(shown.typeList));
}

// The list may then be older than the section, so a following addType, copyType or removeType can
// be refused although the section was read just now.
void readType(const AssocFile& file, Shown& shown, const QByteArray& extension) {
    readSection(file.snapshotBytes(), shown, extension);
}

// The answer holds for the moment of the snapshot; addType and addProgram test the name again
// inside their transaction.
bool hasProgramNamed(const AssocFile& file, const QByteArray& extension, const QByteArray& name) {
    return hasKey(file.snapshot(), extension, name);
}

Outcome addType(AssocFile& file, Shown& shown, const QByteArray& extension, const QByteArray& name,
                const QByteArray& path) {
    return transact(
        file, shown, extension,
        [&](const IniDocument& content) {
            // The section of `extension` is not compared with the copy, which may show another
            // type. Entries it already has stay acceptable as long as none is called `name`, and
            // they are shown along with the new one afterwards.
            return typesAsShown(content, shown) && !hasKey(content, extension, name);
        },
        [&](IniDocument& content) {
            AssocFile::writeValue(content, extension, name, path);
            // A type listed already gets the program; the list never names a type twice.
            if (!typelist::lists(shown.typeList, extension))
                typelist::store(content, typelist::withCode(shown.typeList, extension));
        });
}

Outcome copyType(AssocFile& file, Shown& shown, const QByteArray& extension) {
    return transact(
        file, shown, extension,
        [&](const IniDocument& content) {
            return typesAsShown(content, shown) && sectionAsShown(content, shown);
        },
        [&](IniDocument& content) {
            // The check has just found the shown list and entries equal to the file's, so the
            // change can build on them. `shown` still describes the source type here; transact
            // replaces it after the write.
            typelist::store(content, typelist::withCode(shown.typeList, extension));
            RewriteSection(content, extension, shown.pairs);
        });
}

// The removed extension stays the shown type, now with no entries, until the caller reads another
// one.
Outcome removeType(AssocFile& file, Shown& shown) {
    const QByteArray extension = shown.extension;
    return transact(
        file, shown, extension,
        [&](const IniDocument& content) {
            return typesAsShown(content, shown) && sectionAsShown(content, shown);
        },
        [&](IniDocument& content) {
            content.removeSection(AssocFile::storedName(extension));
            typelist::store(content, typelist::withoutCode(shown.typeList, extension));
        });
}

Outcome addProgram(AssocFile& file, Shown& shown, const QByteArray& name, const QByteArray& path) {
    return transact(
        file, shown, shown.extension,
        [&](const IniDocument& content) {
            // The type list is not checked, so a list changed elsewhere does not refuse the
            // action; transact then brings the newer list into `shown`.
            return sectionAsShown(content, shown) && !hasKey(content, shown.extension, name);
        },
        [&](IniDocument& content) { AssocFile::writeValue(content, shown.extension, name, path); });
}

Outcome editProgram(AssocFile& file, Shown& shown, std::size_t row, const QByteArray& newName,
                    const QByteArray& newPath) {
    return changeShownPrograms(file, shown, {row}, [&](IniDocument& content, const QByteArray& section) {
        AssocFile::replaceEntry(content, section, row, newName, newPath);
    });
}

Outcome removeProgram(AssocFile& file, Shown& shown, std::size_t row) {
    return changeShownPrograms(file, shown, {row}, [&](IniDocument& content, const QByteArray& section) {
        // The entry goes first, since isBareSection judges what is left: a header with blank lines
        // is bare, one with a comment is not. The type list keeps the type either way.
        content.removeEntry(section, row);
        // The last program takes the section with it, unless the section holds notes of its own.
        if (content.isBareSection(section))
            content.removeSection(section);
    });
}

// Both rows must exist; equal rows change no line and still end as Done.
Outcome moveProgram(AssocFile& file, Shown& shown, std::size_t from, std::size_t to) {
    return changeShownPrograms(file, shown, {from, to}, [&](IniDocument& content, const QByteArray& section) {
        content.moveEntry(section, from, to);
    });
}

} // namespace configactions

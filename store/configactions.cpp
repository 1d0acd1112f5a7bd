#include "store/configactions.h"

#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/typelist.h"

#include <algorithm>
#include <functional>

namespace configactions {
namespace {

void readSection(const IniDocument& file, Shown& shown, const QByteArray& extension) {
    shown.extension = extension;
    shown.entries = file.entries(AssocFile::storedName(extension));
    shown.pairs = AssocFile::pairsOf(file, extension);
}

bool sectionAsShown(const IniDocument& file, const Shown& shown) {
    return file.entries(AssocFile::storedName(shown.extension)) == shown.entries;
}

bool typesAsShown(const IniDocument& file, const Shown& shown) {
    return typelist::stored(file) == shown.typeList;
}

// The index of the line of `pairs` whose name is `name`; -1 when there is none.
qsizetype lineNamed(const QByteArrayList& pairs, const QByteArray& name) {
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const qsizetype equals = pairs[i].indexOf('=');
        if (bytes::equalsIgnoringCase(QByteArrayView(pairs[i]).first(equals), name))
            return i;
    }
    return -1;
}

// The index of the first entry whose key is `name`; -1 when there is none.
qsizetype entryNamed(const std::vector<IniDocument::Entry>& entries, const QByteArray& name) {
    const QByteArray key = AssocFile::storedName(name);
    for (qsizetype i = 0; i < qsizetype(entries.size()); ++i)
        if (bytes::equalsIgnoringCase(entries[size_t(i)].key, key))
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
    Shown written = shown;
    const bool done = file.change([&](IniDocument& content) {
        if (!check(content))
            return false;
        change(content);
        written.typeList = typelist::stored(content);
        readSection(content, written, extension);
        return true;
    });
    if (!done)
        return Outcome::ChangedElsewhere;
    shown = std::move(written);
    return Outcome::Done;
}

// The shown type's section written anew from `lines`, when it still holds what the window shows.
Outcome rewriteShownSection(AssocFile& file, Shown& shown, const QByteArrayList& lines) {
    return transact(
        file, shown, shown.extension,
        [&](const IniDocument& content) { return sectionAsShown(content, shown); },
        [&](IniDocument& content) {
            content.removeSection(AssocFile::storedName(shown.extension));
            RewriteSection(content, shown.extension, lines);
        });
}

} // namespace

void readTypes(const AssocFile& file, Shown& shown) {
    const IniDocument content = file.snapshot();
    shown.typeList = typelist::stored(content);
    readSection(content, shown, shown.extension);
}

void readType(const AssocFile& file, Shown& shown, const QByteArray& extension) {
    readSection(file.snapshot(), shown, extension);
}

bool hasProgramNamed(const AssocFile& file, const QByteArray& extension, const QByteArray& name) {
    return hasKey(file.snapshot(), extension, name);
}

Outcome addType(AssocFile& file, Shown& shown, const QByteArray& extension, const QByteArray& name,
                const QByteArray& path) {
    return transact(
        file, shown, extension,
        [&](const IniDocument& content) {
            return typesAsShown(content, shown) && !hasKey(content, extension, name);
        },
        [&](IniDocument& content) {
            AssocFile::writeValue(content, extension, name, path);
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
            typelist::store(content, typelist::withCode(shown.typeList, extension));
            RewriteSection(content, extension, shown.pairs);
        });
}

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
            return sectionAsShown(content, shown) && !hasKey(content, shown.extension, name);
        },
        [&](IniDocument& content) { AssocFile::writeValue(content, shown.extension, name, path); });
}

Outcome editProgram(AssocFile& file, Shown& shown, const QByteArray& oldName, const QByteArray& newName,
                    const QByteArray& newPath) {
    const qsizetype line = lineNamed(shown.pairs, oldName);
    if (line < 0)
        return Outcome::ChangedElsewhere;
    QByteArrayList edited = shown.pairs;
    edited[line] = newName + '=' + newPath;
    return rewriteShownSection(file, shown, edited);
}

Outcome removeProgram(AssocFile& file, Shown& shown, const QByteArray& name) {
    const qsizetype line = lineNamed(shown.pairs, name);
    if (line < 0)
        return Outcome::ChangedElsewhere;
    QByteArrayList kept = shown.pairs;
    kept.removeAt(line);
    return rewriteShownSection(file, shown, kept);
}

Outcome moveProgram(AssocFile& file, Shown& shown, const QByteArray& name, const QByteArray& placeOf) {
    const qsizetype from = entryNamed(shown.entries, name);
    const qsizetype to = entryNamed(shown.entries, placeOf);
    if (from < 0 || to < 0)
        return Outcome::ChangedElsewhere;
    std::vector<IniDocument::Entry> moved = shown.entries;
    const auto entry = moved.begin() + from;
    if (from < to)
        std::rotate(entry, entry + 1, moved.begin() + to + 1);
    else
        std::rotate(moved.begin() + to, entry, entry + 1);
    // The programs in the order of their entries; an entry without a path offers none.
    QByteArrayList reordered;
    for (const IniDocument::Entry& each : moved) {
        const qsizetype line = lineNamed(shown.pairs, each.key);
        if (line >= 0 && !reordered.contains(shown.pairs[line]))
            reordered.append(shown.pairs[line]);
    }
    return rewriteShownSection(file, shown, reordered);
}

} // namespace configactions

#include "store/assocfile.h"

#include "store/bytes.h"
#include "store/error.h"
#include "store/profilefile.h"

#include <QCoreApplication>
#include <QHash>

#include <optional>
#include <unordered_map>

namespace {

class ListTarget : public KeyTarget {
public:
    explicit ListTarget(QByteArrayList& list) : m_list(list) {}
    void addKey(const QByteArray& key) override { m_list.append(key); }

private:
    QByteArrayList& m_list;
};

ProfileFile profileOf(const QString& path) {
    return ProfileFile(path, QString::fromLatin1(AssocFileName));
}

void refuseUnstorable(QByteArrayView text) {
    if (text.contains('\n') || text.contains('\r') || text.contains('\0'))
        throw ForkwiseError(
            QCoreApplication::translate("AssocFile", "Line breaks and NUL characters cannot be stored in %1")
                .arg(QLatin1String(AssocFileName)));
}

// The entry as the file stores it, or the refusal of text that would not read back as written.
// An entry read from the file and written again as it was read is held to no length limit.
IniDocument::Entry storableEntry(QByteArrayView key, QByteArrayView value, AssocFile::Limits limits) {
    const QByteArray keyName = limits == AssocFile::Limits::Checked ? AssocFile::storedName(key)
                                                                    : bytes::trimBlanks(key).toByteArray();
    // A value read from the file has its blanks where a pair of quotes kept them.
    const QByteArrayView trimmedValue =
        limits == AssocFile::Limits::Checked ? bytes::trimBlanks(value) : value;
    refuseUnstorable(keyName);
    refuseUnstorable(trimmedValue);
    // A longer value could not be written by the program that made the file.
    if (limits == AssocFile::Limits::Checked && trimmedValue.size() > AssocFile::ValueLimit) {
        // Named apart: lupdate does not read a qualified name among translate()'s arguments.
        constexpr int limit = AssocFile::ValueLimit;
        throw ForkwiseError(
            QCoreApplication::translate("AssocFile", "A value of more than %n bytes cannot be stored in %1",
                                        nullptr, limit)
                .arg(QLatin1String(AssocFileName)));
    }
    // A line that begins with "[" would read back as a section, one that begins with ";" or "#" as
    // a comment.
    if (keyName.startsWith('[') || keyName.startsWith(';') || keyName.startsWith('#'))
        throw ForkwiseError(QCoreApplication::translate("AssocFile", "The entry %1=%2 cannot be stored in %3")
                                .arg(QString::fromUtf8(keyName), QString::fromUtf8(trimmedValue),
                                     QLatin1String(AssocFileName)));
    return {keyName, trimmedValue.toByteArray()};
}

QByteArray storedSection(QByteArrayView section) {
    const QByteArray name = AssocFile::storedName(section);
    refuseUnstorable(name);
    // The section's name ends at its first "]".
    if (name.contains(']'))
        throw ForkwiseError(
            QCoreApplication::translate("AssocFile", "The section name %1 cannot be stored in %2")
                .arg(QString::fromUtf8(name), QLatin1String(AssocFileName)));
    return name;
}

[[noreturn]] void refuseUtf16() {
    throw ForkwiseError(QCoreApplication::translate(
                            "AssocFile", "Unable to read %1: it is UTF-16 text, and Forkwise reads only "
                                         "UTF-8; nothing was changed. Save it as UTF-8 to use it")
                            .arg(QLatin1String(AssocFileName)));
}

// The file's bytes, refused when they are text this store cannot read.
const QByteArray& readable(const QByteArray& content) {
    if (IniDocument::isUtf16(content))
        refuseUtf16();
    return content;
}

QByteArray pairLine(QByteArrayView key, QByteArrayView value) {
    QByteArray line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append('=').append(value);
    return line;
}

// Hashes and compares names as the file matches them: the letters A to Z without regard to case.
struct FoldedHash {
    std::size_t operator()(QByteArrayView name) const {
        std::size_t hash = 14695981039346656037ull;
        for (const char c : name) {
            const char folded = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
            hash = (hash ^ std::size_t(static_cast<unsigned char>(folded))) * 1099511628211ull;
        }
        return hash;
    }
};
struct FoldedEqual {
    bool operator()(QByteArrayView a, QByteArrayView b) const { return bytes::equalsIgnoringCase(a, b); }
};

// Each entry of the section gives the line key=value, in file order, its name and its path from
// that one entry, also where its name stands in the section again: the first entry of a name that
// the target held a line of replaces that line where it stands (or deletes it, when its value is
// empty); every other entry with a value is appended.
void mergePairs(const std::vector<IniDocument::Entry>& entries, QByteArrayList& target) {
    // The target's lines by name; they view the target's own bytes, which stay while `lines` is
    // changed.
    std::unordered_map<QByteArrayView, qsizetype, FoldedHash, FoldedEqual> held;
    held.reserve(std::size_t(target.size()));
    std::vector<std::optional<QByteArray>> lines(target.cbegin(), target.cend());
    for (qsizetype i = 0; i < target.size(); ++i) {
        const qsizetype equals = target.at(i).indexOf('=');
        if (equals >= 0)
            held.try_emplace(QByteArrayView(target.at(i)).first(equals), i);
    }
    for (const IniDocument::Entry& entry : entries) {
        if (const auto found = held.find(entry.key); found != held.end()) {
            std::optional<QByteArray>& line = lines[std::size_t(found->second)];
            if (entry.value.isEmpty())
                line.reset();
            else
                line = pairLine(entry.key, entry.value);
            held.erase(found);
        } else if (!entry.value.isEmpty()) {
            lines.push_back(pairLine(entry.key, entry.value));
        }
    }
    target.clear();
    target.reserve(qsizetype(lines.size()));
    for (std::optional<QByteArray>& line : lines) {
        if (line)
            target.append(std::move(*line));
    }
}

} // namespace

AssocFile::AssocFile(QString path) : m_path(std::move(path)) {}

QByteArray AssocFile::storedName(QByteArrayView text) {
    // Blanks that the cut leaves at the end are no part of the name either: stored with them, the
    // name would read back without them and never be found again by the text it was written from.
    return bytes::trimBlanks(bytes::cut(bytes::trimBlanks(text).toByteArray(), NameLimit)).toByteArray();
}

QByteArray AssocFile::ReadValue(QByteArrayView section, QByteArrayView key,
                                const QByteArray& defaultValue) const {
    const std::optional<QByteArray> value = snapshot().value(storedName(section), storedName(key));
    return value ? *value : defaultValue;
}

bool AssocFile::writeValue(IniDocument& file, QByteArrayView section, QByteArrayView key,
                           QByteArrayView value) {
    const QByteArray sectionName = storedSection(section);
    const IniDocument::Entry entry = storableEntry(key, value, Limits::Checked);
    return file.setValue(sectionName, entry.key, entry.value);
}

bool AssocFile::replaceEntry(IniDocument& file, QByteArrayView section, std::size_t index,
                             QByteArrayView newKey, QByteArrayView value) {
    const QByteArray sectionName = storedSection(section);
    const IniDocument::Entry entry = storableEntry(newKey, value, Limits::Checked);
    return file.replaceEntry(sectionName, index, entry.key, entry.value);
}

void AssocFile::writeLines(IniDocument& file, QByteArrayView section, const QByteArrayList& pairs,
                           Limits limits) {
    const QByteArray sectionName = storedSection(section);
    std::vector<IniDocument::Entry> entries;
    entries.reserve(std::size_t(pairs.size()));
    for (const QByteArray& line : pairs) {
        // A line without "=" is an empty name with the whole line as its value.
        const qsizetype equals = line.indexOf('=');
        entries.push_back(equals < 0 ? storableEntry({}, line, limits)
                                     : storableEntry(QByteArrayView(line).first(equals),
                                                     QByteArrayView(line).sliced(equals + 1), limits));
    }
    file.setValues(sectionName, entries);
}

void AssocFile::WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    // Refused text is refused before the lock is taken.
    IniDocument probe({});
    writeValue(probe, section, key, value);
    change([&](IniDocument& file) { return writeValue(file, section, key, value); });
}

void AssocFile::ListKeys(QByteArrayView section, QByteArrayList& target) const {
    ListTarget listTarget(target);
    ListKeys(section, listTarget);
}

void AssocFile::ListKeys(QByteArrayView section, KeyTarget& target) const {
    for (const IniDocument::Entry& entry : snapshot().entries(storedName(section)))
        target.addKey(entry.key);
}

void AssocFile::ListPairs(QByteArrayView section, QByteArrayList& target) const {
    std::vector<std::vector<IniDocument::Entry>> entries = sectionsEntries({section.toByteArray()});
    mergePairs(entries.front(), target);
}

std::vector<QByteArrayList> AssocFile::pairsOfSections(const QByteArrayList& sections) const {
    std::vector<QByteArrayList> pairs;
    pairs.reserve(std::size_t(sections.size()));
    for (const std::vector<IniDocument::Entry>& entries : sectionsEntries(sections))
        pairs.push_back(pairsOf(entries));
    return pairs;
}

std::vector<std::vector<IniDocument::Entry>>
AssocFile::sectionsEntries(const QByteArrayList& sections) const {
    // One pass over the bytes, a piece at a time: only the sections' entries are kept, however
    // large the file.
    QByteArrayList names;
    names.reserve(sections.size());
    for (const QByteArray& section : sections)
        names.append(storedName(section));
    std::optional<IniDocument::SectionReader> reader;
    profileOf(m_path).scan([&] { reader.emplace(names); },
                           [&](QByteArrayView piece) { reader->feed(piece); });
    std::vector<std::vector<IniDocument::Entry>> entries = reader->finishAll();
    if (reader->isUtf16())
        refuseUtf16();
    return entries;
}

QByteArrayList AssocFile::pairsOf(const IniDocument& file, QByteArrayView section) {
    return pairsOf(file.entries(storedName(section)));
}

QByteArrayList AssocFile::pairsOf(const std::vector<IniDocument::Entry>& entries) {
    QByteArrayList pairs;
    mergePairs(entries, pairs);
    return pairs;
}

void AssocFile::DropSection(QByteArrayView section) {
    const QByteArray sectionName = storedName(section);
    change([&](IniDocument& file) { return file.removeSection(sectionName); });
}

bool AssocFile::change(const Action& action) {
    bool applied = false;
    profileOf(m_path).update([&](const QByteArray& content) -> std::optional<QByteArray> {
        IniDocument file(readable(content));
        applied = action(file);
        if (!applied)
            return std::nullopt;
        return file.content();
    });
    return applied;
}

IniDocument AssocFile::snapshot() const {
    return IniDocument(snapshotBytes());
}

QByteArray AssocFile::snapshotBytes() const {
    return readable(profileOf(m_path).read());
}

/*
 * Holds an INI file as a list of lines, each with its own line end, so that lines an edit does not
 * touch are written back byte for byte. The constructor splits off the byte order mark and the end
 * mark, and content() joins all parts again. No parsed form is stored: queries and edits run parse
 * over the lines anew and find their place by section and key, or by the entry's index.
 * SectionReader collects the entries of chosen sections from pieces of a file without building a
 * document, using the same parse; its feed calls come first, then one finish or finishAll.
 */
#include "store/inidocument.h"

#include "store/bytes.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Kept apart from the lines, since a header on the first line would otherwise not start with '['.
constexpr QByteArrayView Bom("\xEF\xBB\xBF");
constexpr char EndMark = '\x1A'; // Ctrl-Z, the end of a file written by DOS tools

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// The size test keeps a lone quote from counting as both ends, which would give unquoted a
// negative length.
bool isQuoted(QByteArrayView text) {
    return text.size() >= 2 && isQuote(text.front()) && text.back() == text.front();
}

// Takes off one pair only: ""a"" gives "a", which lets encodedValue protect a value that has
// quotes of its own.
QByteArrayView unquoted(QByteArrayView value) {
    return isQuoted(value) ? value.sliced(1, value.size() - 2) : value;
}

// The entry line `text` with its value made `value`: the blanks around it and its quotes stay.
QByteArray withValue(QByteArrayView text, QByteArrayView value) {
    // `text` must be a line that parsed as an entry: without a '=' the whole line would be taken
    // for the value. Example: the line a = "x" given y becomes a = "y".
    qsizetype start = text.indexOf('=') + 1;
    while (start < text.size() && isBlank(text[start]))
        ++start;
    // Stops at `start`, so for a value of nothing but blanks the new value goes after them.
    qsizetype end = text.size();
    while (end > start && isBlank(text[end - 1]))
        --end;
    const QByteArrayView old = text.sliced(start, end - start);
    // Quotes already there stay even when the new value needs none; without them encodedValue
    // decides.
    const QByteArray written =
        isQuoted(old) ? old.front() + value.toByteArray() + old.back() : IniDocument::encodedValue(value);
    return text.first(start).toByteArray() + written + text.sliced(end).toByteArray();
}

// The entry line `text` with its key made `key`: the blanks around it stay.
QByteArray withKey(QByteArrayView text, QByteArrayView key) {
    // The first '=' ends the key, as in parse, so `key` itself must hold none.
    const qsizetype equals = text.indexOf('=');
    qsizetype start = 0;
    while (start < equals && isBlank(text[start]))
        ++start;
    qsizetype end = equals;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.first(start).toByteArray() + key.toByteArray() + text.sliced(end).toByteArray();
}

// Calls `line(text, lineEnd)` for each line of `content`, which holds no byte order mark or end mark.
template <typename LineVisitor> void forEachLine(QByteArrayView content, LineVisitor&& line) {
    // The visitor returns false to stop early. Content that ends in a line end gives no empty last
    // line: "a\n" is one line, "a\n\nb" is three.
    qsizetype start = 0;
    const qsizetype size = content.size();
    // Most files end their lines with LF alone: memchr finds those many times faster.
    if (size == 0)
        return;
    // A CR alone ends a line too, so the fast way is open only when there is no CR at all.
    if (!std::memchr(content.data(), '\r', size_t(size))) {
        while (start < size) {
            const auto* found =
                static_cast<const char*>(std::memchr(content.data() + start, '\n', size_t(size - start)));
            const qsizetype end = found ? found - content.data() : size;
            if (!line(content.sliced(start, end - start), found ? content.sliced(end, 1) : QByteArrayView()))
                return;
            start = end + 1;
        }
        return;
    }
    for (qsizetype i = 0; i < size; ++i) {
        const char c = content[i];
        if (c != '\n' && c != '\r')
            continue;
        // CR LF counts as one line end, while LF CR counts as two with an empty line between them.
        const qsizetype endLength = (c == '\r' && i + 1 < size && content[i + 1] == '\n') ? 2 : 1;
        if (!line(content.sliced(start, i - start), content.sliced(i, endLength)))
            return;
        // Leaves `i` on the last byte of the line end; the loop's own step then passes it.
        i += endLength - 1;
        start = i + 1;
    }
    if (start < size)
        line(content.sliced(start), QByteArrayView());
}

// `content` without its byte order mark and final end mark, which `bom` and `endMark` receive.
QByteArrayView bodyOf(QByteArrayView content, QByteArrayView* bom = nullptr,
                      QByteArrayView* endMark = nullptr) {
    if (content.startsWith(Bom)) {
        if (bom)
            *bom = content.first(Bom.size());
        content = content.sliced(Bom.size());
    }
    // Only the very last byte counts as the mark; the same byte elsewhere stays part of its line.
    if (content.endsWith(EndMark)) {
        if (endMark)
            *endMark = content.last(1);
        content.chop(1);
    }
    return content;
}

} // namespace

IniDocument::IniDocument(const QByteArray& content) {
    QByteArrayView bom;
    QByteArrayView endMark;
    const QByteArrayView body = bodyOf(content, &bom, &endMark);
    // The views point into `content`, which need not outlive the constructor, so the members take
    // copies.
    m_bom = bom.toByteArray();
    m_endMark = endMark.toByteArray();
    forEachLine(body, [&](QByteArrayView text, QByteArrayView lineEnd) {
        m_lines.push_back({text.toByteArray(), lineEnd.toByteArray()});
        return true;
    });
}

// Goes by the byte order mark alone: UTF-16 text without one is not recognised.
bool IniDocument::isUtf16(QByteArrayView content) {
    return content.startsWith("\xFF\xFE") || content.startsWith("\xFE\xFF");
}

IniDocument::SectionReader::SectionReader(QByteArrayView section)
    : SectionReader(QByteArrayList{section.toByteArray()}) {}

IniDocument::SectionReader::SectionReader(const QByteArrayList& sections) {
    m_sections.reserve(sections.size());
    m_slots.reserve(std::size_t(sections.size()));
    // A section named twice, in any letter case, is read once.
    for (const QByteArray& section : sections) {
        const QByteArray name = bytes::foldedCase(section);
        const auto found = m_sections.constFind(name);
        // A slot is an index into m_entries, and the next free one is the number of distinct names
        // so far. The sections A, b, a get the slots 0, 1, 0.
        m_slots.push_back(found != m_sections.cend() ? *found : m_sections.size());
        if (found == m_sections.cend())
            m_sections.insert(name, m_slots.back());
    }
    // The size must stay as it is from here on, because m_current points into this vector.
    m_entries.resize(std::size_t(m_sections.size()));
}

// The pieces may be split anywhere, even inside a line or the byte order mark.
void IniDocument::SectionReader::feed(QByteArrayView piece) {
    if (m_begun) {
        consume(piece);
        return;
    }
    // The first bytes tell the encoding: they are gathered until there are enough.
    m_pending.append(piece);
    // Three bytes are enough for the UTF-8 mark and for the two-byte UTF-16 marks. Shorter content
    // is begun by finishAll.
    if (m_pending.size() >= Bom.size())
        begin();
}

void IniDocument::SectionReader::begin() {
    m_begun = true;
    m_utf16 = IniDocument::isUtf16(m_pending);
    // m_pending is emptied before consume runs, which uses it for the unfinished line and would
    // otherwise join these bytes to themselves.
    const QByteArray first = std::exchange(m_pending, {});
    consume(QByteArrayView(first).sliced(first.startsWith(Bom) ? Bom.size() : 0));
}

void IniDocument::SectionReader::consume(QByteArrayView piece) {
    // An empty view may have a null pointer, which memchr must not be given.
    if (piece.isEmpty())
        return;
    // A CR and LF that a piece's end parts give an empty line between them, which holds no entry.
    qsizetype start = 0;
    const qsizetype size = piece.size();
    const bool lineFeedsOnly = !std::memchr(piece.data(), '\r', size_t(size));
    for (;;) {
        qsizetype end = start;
        if (lineFeedsOnly) {
            const auto* found =
                static_cast<const char*>(std::memchr(piece.data() + start, '\n', size_t(size - start)));
            end = found ? found - piece.data() : size;
        } else {
            while (end < size && piece[end] != '\n' && piece[end] != '\r')
                ++end;
        }
        if (end == size)
            break;
        // A line that lies wholly in this piece is passed on without copying. One begun earlier is
        // joined first: "x=" and then "1\n" give the line x=1.
        if (m_pending.isEmpty()) {
            line(piece.sliced(start, end - start));
        } else {
            m_pending.append(piece.sliced(start, end - start));
            line(m_pending);
            m_pending.clear();
        }
        start = end + 1;
    }
    // The rest has no line end yet; the next piece completes it, or finishAll takes it as the last
    // line.
    m_pending.append(piece.sliced(start));
}

void IniDocument::SectionReader::line(QByteArrayView text) {
    // Most lines are entries of other sections: only a line that may open a section, or one of
    // the section sought, is parsed.
    if (!m_current && !bytes::trimBlanks(text).startsWith('['))
        return;
    const Parsed parsed = parse(text);
    if (parsed.kind == Kind::Section) {
        // A header of another section stops the collecting. When a section comes again later in
        // the file, its entries are added to the same list.
        const auto found = m_sections.constFind(bytes::foldedCase(parsed.name));
        m_current = found == m_sections.cend() ? nullptr : &m_entries[*found];
    } else if (m_current && parsed.kind == Kind::Entry) {
        m_current->push_back({parsed.name.toByteArray(), parsed.value.toByteArray()});
    }
}

// Gives the entries of the first section asked for, or none when no section was asked for.
std::vector<IniDocument::Entry> IniDocument::SectionReader::finish() {
    std::vector<std::vector<Entry>> all = finishAll();
    return all.empty() ? std::vector<Entry>() : std::move(all.front());
}

std::vector<std::vector<IniDocument::Entry>> IniDocument::SectionReader::finishAll() {
    // Fewer bytes than a byte order mark have been fed, so nothing has been read as lines yet.
    if (!m_begun)
        begin();
    QByteArrayView last = m_pending;
    // Only now is it known that this is the end of the content. After a final line end the mark
    // stands alone, and nothing is left to read.
    if (last.endsWith(EndMark))
        last.chop(1);
    if (!last.isEmpty())
        line(last);
    m_pending.clear();
    // Each slot's entries are moved to the last section that names them, and copied to any before.
    std::vector<std::size_t> lastUse(m_entries.size());
    // A later use overwrites an earlier one: the slots 0, 1, 0 give the last uses 2 and 1, so the
    // first result is copied and the other two are moved.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        lastUse[m_slots[i]] = i;
    std::vector<std::vector<Entry>> entries;
    entries.reserve(m_slots.size());
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        std::vector<Entry>& read = m_entries[m_slots[i]];
        entries.push_back(lastUse[m_slots[i]] == i ? std::move(read) : read);
    }
    return entries;
}

std::vector<IniDocument::Entry> IniDocument::sectionEntries(QByteArrayView content, QByteArrayView section) {
    SectionReader reader(section);
    reader.feed(content);
    return reader.finish();
}

// Adds quotes just where parse would not give the value back: blanks at its ends would be trimmed,
// and a pair of quotes of its own taken off. A value with blanks only inside stays bare. It must
// hold no line end, which would split the line.
QByteArray IniDocument::encodedValue(QByteArrayView value) {
    if (bytes::trimBlanks(value).size() != value.size() || isQuoted(value))
        return '"' + value.toByteArray() + '"';
    return value.toByteArray();
}

QByteArray IniDocument::content() const {
    QByteArray result = m_bom;
    // The size is added up first so that the result is allocated once.
    qsizetype size = result.size() + m_endMark.size();
    for (const Line& line : m_lines)
        size += line.text.size() + line.lineEnd.size();
    result.reserve(size);
    for (const Line& line : m_lines) {
        result += line.text;
        result += line.lineEnd;
    }
    result += m_endMark;
    return result;
}

// The name and value returned are views into `line` and last no longer than its bytes.
IniDocument::Parsed IniDocument::parse(QByteArrayView line) {
    const QByteArrayView text = bytes::trimBlanks(line);
    if (text.startsWith('[')) {
        // What follows the first ']' is ignored. Without a ']' the line is tried as an entry: [a=b
        // has the key [a and the value b.
        const qsizetype close = text.indexOf(']');
        if (close > 0)
            return {Kind::Section, bytes::trimBlanks(text.sliced(1, close - 1)), {}};
    }
    // ";" begins a comment as in Windows, "#" as in GLib's key files and shell-style files.
    if (text.startsWith(';') || text.startsWith('#'))
        return {Kind::Other, {}, {}};
    // The first '=' divides the line: a=b=c has the value b=c, and =x is an entry with an empty
    // key.
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return {Kind::Other, {}, {}};
    return {Kind::Entry, bytes::trimBlanks(text.first(equals)),
            unquoted(bytes::trimBlanks(text.sliced(equals + 1)))};
}

// Sections of the same name are read as one. An entry's place in this list is the index that
// replaceEntry, removeEntry and moveEntry take, since lineOfEntry counts in the same way.
std::vector<IniDocument::Entry> IniDocument::entries(QByteArrayView section) const {
    std::vector<Entry> result;
    bool inSection = false;
    for (const Line& line : m_lines) {
        const Parsed parsed = parse(line.text);
        if (parsed.kind == Kind::Section)
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
        else if (inSection && parsed.kind == Kind::Entry)
            result.push_back({parsed.name.toByteArray(), parsed.value.toByteArray()});
    }
    return result;
}

// Where a key stands twice, the first one counts, as it does in setValues.
std::optional<std::size_t> IniDocument::lineOfKey(QByteArrayView section, QByteArrayView key) const {
    bool inSection = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i].text);
        if (parsed.kind == Kind::Section)
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
        else if (inSection && parsed.kind == Kind::Entry && bytes::equalsIgnoringCase(parsed.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<QByteArray> IniDocument::value(QByteArrayView section, QByteArrayView key) const {
    // A key with nothing after its '=' gives an empty value; only a missing key gives nullopt.
    const std::optional<std::size_t> line = lineOfKey(section, key);
    if (!line)
        return std::nullopt;
    return parse(m_lines[*line].text).value.toByteArray();
}

// The first line end found speaks for the whole file, so a line added to a CR LF file ends in CR
// LF too.
QByteArray IniDocument::newLineEnd() const {
    for (const Line& line : m_lines) {
        if (!line.lineEnd.isEmpty())
            return line.lineEnd;
    }
    return QByteArrayLiteral("\n");
}

bool IniDocument::setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    return setValues(section, {Entry{key.toByteArray(), value.toByteArray()}});
}

// Every section of that name goes, with its comments and blank lines up to the next header. A
// comment just above the header belongs to the section before it and stays.
bool IniDocument::removeSection(QByteArrayView section) {
    return removeLines([&](QByteArrayView lineSection, const Parsed&) {
        return bytes::equalsIgnoringCase(lineSection, section);
    });
}

bool IniDocument::removeLines(const std::function<bool(QByteArrayView section, const Parsed& line)>& drop) {
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    QByteArray section;
    bool inAnySection = false;
    for (Line& line : m_lines) {
        const Parsed parsed = parse(line.text);
        if (parsed.kind == Kind::Section) {
            // Set before `drop` is asked, so a header is judged under its own name and goes with
            // its section.
            section = parsed.name.toByteArray();
            inAnySection = true;
        }
        // Lines before the first header belong to no section and are kept unasked; otherwise
        // removing a section with an empty name would take them too.
        if (!inAnySection || !drop(section, parsed))
            kept.push_back(std::move(line));
    }
    const bool changed = kept.size() != m_lines.size();
    m_lines = std::move(kept);
    return changed;
}

std::optional<std::size_t> IniDocument::lineOfEntry(QByteArrayView section, std::size_t index) const {
    bool inSection = false;
    std::size_t entry = 0;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i].text);
        // The count goes up only at entries of the section, because the tests before it end the
        // condition for other lines.
        if (parsed.kind == Kind::Section)
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
        else if (inSection && parsed.kind == Kind::Entry && entry++ == index)
            return i;
    }
    return std::nullopt;
}

bool IniDocument::replaceEntry(QByteArrayView section, std::size_t index, QByteArrayView newKey,
                               QByteArrayView value) {
    const std::optional<std::size_t> line = lineOfEntry(section, index);
    if (!line)
        return false;
    // Each step finds its part by the first '=' and keeps the rest of the line: a = "x" given b
    // and y becomes b = "y".
    m_lines[*line].text = withValue(withKey(m_lines[*line].text, newKey), value);
    return true;
}

bool IniDocument::removeEntry(QByteArrayView section, std::size_t index) {
    const std::optional<std::size_t> line = lineOfEntry(section, index);
    if (!line)
        return false;
    // The line goes with its line end, so the line before it still ends with its own, even when it
    // is now the last.
    m_lines.erase(m_lines.begin() + std::ptrdiff_t(*line));
    return true;
}

bool IniDocument::moveEntry(QByteArrayView section, std::size_t fromEntry, std::size_t toEntry) {
    const std::optional<std::size_t> from = lineOfEntry(section, fromEntry);
    const std::optional<std::size_t> to = lineOfEntry(section, toEntry);
    if (!from || !to)
        return false;
    if (*from == *to)
        return true;
    // A last line without a line end that the move takes from the end ends with one, since another
    // line follows it then; a move before it leaves it as it is.
    if (std::max(*from, *to) == m_lines.size() - 1 && m_lines.back().lineEnd.isEmpty())
        m_lines.back().lineEnd = newLineEnd();
    // The rotation takes one line out and shifts those between by one, comments and blank lines
    // among them. Moving the first of A, B, C to the third place gives B, C, A; moving the third
    // to the first gives C, A, B.
    const auto begin = m_lines.begin();
    if (*from < *to)
        std::rotate(begin + std::ptrdiff_t(*from), begin + std::ptrdiff_t(*from) + 1,
                    begin + std::ptrdiff_t(*to) + 1);
    else
        std::rotate(begin + std::ptrdiff_t(*to), begin + std::ptrdiff_t(*from),
                    begin + std::ptrdiff_t(*from) + 1);
    return true;
}

// Blank lines do not count as content, but comments do. A section that is not there is not bare,
// and where the name comes more than once, all its sections must be bare.
bool IniDocument::isBareSection(QByteArrayView section) const {
    bool inSection = false;
    bool found = false;
    for (const Line& line : m_lines) {
        const Parsed parsed = parse(line.text);
        if (parsed.kind == Kind::Section) {
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
            found |= inSection;
        } else if (inSection && !bytes::trimBlanks(line.text).isEmpty()) {
            return false;
        }
    }
    return found;
}

bool IniDocument::setValues(QByteArrayView section, const std::vector<Entry>& entries) {
    if (entries.empty())
        return false;
    // The first line of each key of the section, and where new keys go.
    QHash<QByteArray, std::size_t> keyLines;
    bool inSection = false;
    std::optional<std::size_t> insertAfter; // the section's last entry, or its header
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i].text);
        if (parsed.kind == Kind::Section) {
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
            // A later header of the same name does not move the place for new keys; a later entry
            // does.
            if (inSection && !insertAfter)
                insertAfter = i;
        } else if (inSection && parsed.kind == Kind::Entry) {
            const QByteArray folded = bytes::foldedCase(parsed.name);
            // Tested first because insert would replace the line already noted with a later one.
            if (!keyLines.contains(folded))
                keyLines.insert(folded, i);
            insertAfter = i;
        }
    }

    bool changed = false;
    // New lines are gathered and inserted after the loop; inserting them at once would shift the
    // line numbers in keyLines.
    std::vector<Line> added;
    const QByteArray lineEnd = newLineEnd();
    for (const Entry& entry : entries) {
        if (const auto found = keyLines.find(bytes::foldedCase(entry.key)); found != keyLines.end()) {
            Line& line = m_lines[*found];
            // Each line is used once. With a=0 in the file, the entries a=1 and a=2 change that
            // line to a=1 and add a second line a=2.
            keyLines.erase(found);
            // Compares the parsed value, so a line that differs only in blanks or quotes stays as
            // it stands and is not reported as a change.
            if (parse(line.text).value == entry.value)
                continue;
            // The key keeps its spelling; only the value is written anew.
            line.text = withValue(line.text, entry.value);
        } else {
            added.push_back({entry.key + '=' + encodedValue(entry.value), lineEnd});
        }
        changed = true;
    }
    if (added.empty())
        return changed;

    const std::size_t insertAt = insertAfter ? *insertAfter + 1 : m_lines.size();
    // Without this the first added line would run on from the file's last line.
    if (insertAt == m_lines.size() && !m_lines.empty() && m_lines.back().lineEnd.isEmpty())
        m_lines.back().lineEnd = lineEnd;
    // No section of that name was found: its header goes ahead of the entries, at the end of the
    // file.
    if (!insertAfter)
        added.insert(added.begin(), Line{'[' + section.toByteArray() + ']', lineEnd});
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(insertAt), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    return true;
}

bool IniDocument::replaceSection(QByteArrayView section, const std::vector<Entry>& entries) {
    // Both calls are made before their results are joined, since || on the calls themselves would
    // skip the writing after a removal. The section's comments go with it, its new lines stand at
    // the end of the file, and without entries it is just removed.
    const bool removed = removeSection(section);
    const bool written = setValues(section, entries);
    return removed || written;
}

#include "store/inidocument.h"

#include "store/bytes.h"

#include <QHash>

namespace {

constexpr QByteArrayView Bom("\xEF\xBB\xBF");

} // namespace

IniDocument::IniDocument(const QByteArray& content) {
    QByteArrayView rest(content);
    if (rest.startsWith(Bom)) {
        m_bom = Bom.toByteArray();
        rest = rest.sliced(Bom.size());
    }
    qsizetype start = 0;
    const qsizetype size = rest.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = rest[i];
        if (c != '\n' && c != '\r')
            continue;
        const qsizetype endLength = (c == '\r' && i + 1 < size && rest[i + 1] == '\n') ? 2 : 1;
        m_lines.push_back(
            {rest.sliced(start, i - start).toByteArray(), rest.sliced(i, endLength).toByteArray()});
        i += endLength - 1;
        start = i + 1;
    }
    if (start < size)
        m_lines.push_back({rest.sliced(start).toByteArray(), {}});
}

QByteArray IniDocument::content() const {
    QByteArray result = m_bom;
    qsizetype size = result.size();
    for (const Line& line : m_lines)
        size += line.text.size() + line.lineEnd.size();
    result.reserve(size);
    for (const Line& line : m_lines) {
        result += line.text;
        result += line.lineEnd;
    }
    return result;
}

IniDocument::Parsed IniDocument::parse(const Line& line) {
    const QByteArrayView text = bytes::trimBlanks(line.text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        return {Kind::Section, bytes::trimBlanks(text.sliced(1, text.size() - 2)), {}};
    const qsizetype equals = text.indexOf('=');
    if (equals < 0)
        return {Kind::Other, {}, {}};
    return {Kind::Entry, bytes::trimBlanks(text.first(equals)), bytes::trimBlanks(text.sliced(equals + 1))};
}

std::vector<IniDocument::Entry> IniDocument::entries(QByteArrayView section) const {
    std::vector<Entry> result;
    bool inSection = false;
    for (const Line& line : m_lines) {
        const Parsed parsed = parse(line);
        if (parsed.kind == Kind::Section)
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
        else if (inSection && parsed.kind == Kind::Entry)
            result.push_back({parsed.name.toByteArray(), parsed.value.toByteArray()});
    }
    return result;
}

std::optional<QByteArray> IniDocument::value(QByteArrayView section, QByteArrayView key) const {
    bool inSection = false;
    for (const Line& line : m_lines) {
        const Parsed parsed = parse(line);
        if (parsed.kind == Kind::Section)
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
        else if (inSection && parsed.kind == Kind::Entry && bytes::equalsIgnoringCase(parsed.name, key))
            return parsed.value.toByteArray();
    }
    return std::nullopt;
}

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

bool IniDocument::removeSection(QByteArrayView section) {
    return removeLines([&](QByteArrayView lineSection, const Parsed&) {
        return bytes::equalsIgnoringCase(lineSection, section);
    });
}

bool IniDocument::removeKey(QByteArrayView section, QByteArrayView key) {
    return removeLines([&](QByteArrayView lineSection, const Parsed& parsed) {
        return parsed.kind == Kind::Entry && bytes::equalsIgnoringCase(lineSection, section) &&
               bytes::equalsIgnoringCase(parsed.name, key);
    });
}

bool IniDocument::removeLines(const std::function<bool(QByteArrayView section, const Parsed& line)>& drop) {
    std::vector<Line> kept;
    kept.reserve(m_lines.size());
    QByteArray section;
    bool inAnySection = false;
    for (Line& line : m_lines) {
        const Parsed parsed = parse(line);
        if (parsed.kind == Kind::Section) {
            section = parsed.name.toByteArray();
            inAnySection = true;
        }
        if (!inAnySection || !drop(section, parsed))
            kept.push_back(std::move(line));
    }
    const bool changed = kept.size() != m_lines.size();
    m_lines = std::move(kept);
    return changed;
}

bool IniDocument::setValues(QByteArrayView section, const std::vector<Entry>& entries) {
    if (entries.empty())
        return false;
    // The first line of each key of the section, and where new keys go.
    QHash<QByteArray, std::size_t> keyLines;
    bool inSection = false;
    std::optional<std::size_t> insertAfter; // the section's last entry, or its header
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i]);
        if (parsed.kind == Kind::Section) {
            inSection = bytes::equalsIgnoringCase(parsed.name, section);
            if (inSection && !insertAfter)
                insertAfter = i;
        } else if (inSection && parsed.kind == Kind::Entry) {
            const QByteArray folded = bytes::foldedCase(parsed.name);
            if (!keyLines.contains(folded))
                keyLines.insert(folded, i);
            insertAfter = i;
        }
    }

    bool changed = false;
    std::vector<Line> added;
    QHash<QByteArray, std::size_t> addedLines;
    const QByteArray lineEnd = newLineEnd();
    for (const Entry& entry : entries) {
        const QByteArray folded = bytes::foldedCase(entry.key);
        if (const auto found = keyLines.constFind(folded); found != keyLines.cend()) {
            Line& line = m_lines[*found];
            if (parse(line).value == entry.value)
                continue;
            // The key keeps its spelling; only the value is written anew.
            line.text = line.text.left(line.text.indexOf('=') + 1) + entry.value;
        } else if (const auto pending = addedLines.constFind(folded); pending != addedLines.cend()) {
            Line& line = added[*pending];
            line.text = line.text.left(line.text.indexOf('=') + 1) + entry.value;
        } else {
            addedLines.insert(folded, added.size());
            added.push_back({entry.key + '=' + entry.value, lineEnd});
        }
        changed = true;
    }
    if (added.empty())
        return changed;

    const std::size_t insertAt = insertAfter ? *insertAfter + 1 : m_lines.size();
    if (insertAt == m_lines.size() && !m_lines.empty() && m_lines.back().lineEnd.isEmpty())
        m_lines.back().lineEnd = lineEnd;
    if (!insertAfter)
        added.insert(added.begin(), Line{'[' + section.toByteArray() + ']', lineEnd});
    m_lines.insert(m_lines.begin() + std::ptrdiff_t(insertAt), std::make_move_iterator(added.begin()),
                   std::make_move_iterator(added.end()));
    return true;
}

bool IniDocument::replaceSection(QByteArrayView section, const std::vector<Entry>& entries) {
    const bool removed = removeSection(section);
    const bool written = setValues(section, entries);
    return removed || written;
}

/*
 * Keeps the list as a row of lines, each with its own line end, so that joining them gives back
 * the bytes that were read. There is no index of groups or keys: a lookup walks the lines from the
 * top, runs parse on each and notes whether the last header was the wanted group's, so an edit has
 * nothing else to keep in step. The line numbers from linesOf hold only until a line is inserted
 * or erased, and the names from parse are views that hold only while their line's text is
 * unchanged.
 */
#include "desktop/mimeappslist.h"

#include "desktop/glibpointers.h"

#include <glib.h>

#include <algorithm>
#include <memory>

namespace {

// GLib's g_ascii_isspace: the blanks it skips before a line, after a key and before a value.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

MimeAppsList::MimeAppsList(const QByteArray& content) {
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype end = content.indexOf('\n', start);
        // Content that ends in a line feed gives no further empty line, while "a\r\nb" gives "a"
        // with "\r\n" and then "b" with no line end at all.
        if (end < 0) {
            m_lines.push_back({content.mid(start), {}});
            break;
        }
        const bool crlf = end > start && content.at(end - 1) == '\r';
        m_lines.push_back({content.mid(start, end - start - (crlf ? 1 : 0)), crlf ? "\r\n" : "\n"});
        start = end + 1;
    }
}

std::optional<QString> MimeAppsList::unreadable() const {
    // GLib is given the lines as they stand now, edits included, not the bytes the object was made
    // from.
    const QByteArray bytes = content();
    const glib::KeyFile file(g_key_file_new());
    GError* error = nullptr;
    if (g_key_file_load_from_data(file.get(), bytes.constData(), gsize(bytes.size()), G_KEY_FILE_NONE,
                                  &error))
        return std::nullopt;
    const QString reason = QString::fromUtf8(error ? error->message : "");
    g_clear_error(&error);
    return reason;
}

QByteArray MimeAppsList::content() const {
    QByteArray result;
    for (const Line& line : m_lines)
        result += line.text + line.lineEnd;
    return result;
}

// In "a/b = x;" the key ends at 3, before the blank, and valueStart is 6, past the blank after
// "=". A value of blanks alone puts valueStart at the line's size, which gives an empty value.
MimeAppsList::Parsed MimeAppsList::parse(QByteArrayView line) {
    qsizetype start = 0;
    while (start < line.size() && isSpace(line[start]))
        ++start;
    const QByteArrayView text = line.sliced(start);
    if (text.isEmpty() || text.front() == '#')
        return {};
    if (text.front() == '[') {
        const qsizetype close = text.indexOf(']');
        qsizetype after = close + 1;
        while (close > 0 && after < text.size() && (text[after] == ' ' || text[after] == '\t'))
            ++after;
        // A bracketed line with text after its "]" falls through: "[x] y" is Other for want of a
        // "=", while "[x] y=1" becomes an entry whose key is "[x] y".
        if (close > 0 && after == text.size())
            return {Kind::Group, text.sliced(1, close - 1), 0};
    }
    const qsizetype equals = text.indexOf('=');
    if (equals <= 0)
        return {};
    qsizetype keyEnd = equals;
    while (keyEnd > 0 && isSpace(text[keyEnd - 1]))
        --keyEnd;
    // Counted from the start of the line, not of `text`, since callers cut the unstripped line
    // with it.
    qsizetype valueStart = start + equals + 1;
    while (valueStart < line.size() && isSpace(line[valueStart]))
        ++valueStart;
    return {Kind::Entry, text.first(keyEnd), valueStart};
}

std::vector<std::size_t> MimeAppsList::linesOf(QByteArrayView group, QByteArrayView key) const {
    std::vector<std::size_t> found;
    bool inGroup = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i].text);
        if (parsed.kind == Kind::Group)
            inGroup = parsed.name == group;
        else if (inGroup && parsed.kind == Kind::Entry && parsed.name == key)
            found.push_back(i);
    }
    return found;
}

QByteArrayList MimeAppsList::keys(QByteArrayView group) const {
    QByteArrayList found;
    bool inGroup = false;
    for (const Line& line : m_lines) {
        const Parsed parsed = parse(line.text);
        if (parsed.kind == Kind::Group)
            inGroup = parsed.name == group;
        else if (inGroup && parsed.kind == Kind::Entry && !found.contains(parsed.name))
            found.append(parsed.name.toByteArray());
    }
    return found;
}

std::optional<QByteArray> MimeAppsList::value(QByteArrayView group, QByteArrayView key) const {
    const std::vector<std::size_t> lines = linesOf(group, key);
    if (lines.empty())
        return std::nullopt;
    const QByteArray& text = m_lines[lines.back()].text;
    return text.mid(parse(text).valueStart);
}

QByteArrayList MimeAppsList::splitItems(QByteArrayView value) {
    // Starting with one empty item keeps back() valid: an empty value gives one empty item, on
    // which ids relies, and "a;b;" gives "a", "b" and an empty one.
    QByteArrayList items{QByteArray()};
    for (qsizetype i = 0; i < value.size(); ++i) {
        // The backslash and the character after it are taken together, so "a\;b" stays one item. A
        // backslash that ends the value is plain text.
        if (value[i] == '\\' && i + 1 < value.size()) {
            items.back() += value.sliced(i, 2).toByteArray();
            ++i;
        } else if (value[i] == ';') {
            items.append(QByteArray());
        } else {
            items.back() += value[i];
        }
    }
    return items;
}

QByteArrayList MimeAppsList::ids(QByteArrayView group, QByteArrayView key) const {
    QByteArrayList items = splitItems(value(group, key).value_or(QByteArray()));
    if (items.back().isEmpty())
        items.removeLast();
    return items;
}

QByteArray MimeAppsList::joined(const QByteArrayList& ids) {
    QByteArray value;
    for (const QByteArray& id : ids)
        value += id + ';';
    return value;
}

QByteArray MimeAppsList::newLineEnd() const {
    for (const Line& line : m_lines)
        if (!line.lineEnd.isEmpty())
            return line.lineEnd;
    return "\n";
}

bool MimeAppsList::setValue(QByteArrayView group, QByteArrayView key, QByteArrayView value) {
    const QByteArray before = content();
    std::vector<std::size_t> lines = linesOf(group, key);
    if (!lines.empty()) {
        Line& last = m_lines[lines.back()];
        last.text = last.text.first(parse(last.text).valueStart) + value.toByteArray();
        lines.pop_back();
        // Erased from the back, so that the smaller line numbers still to come stay right.
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            m_lines.erase(m_lines.begin() + qsizetype(*line));
        // The whole content is compared, because dropping a duplicate line is a change even where
        // the last line already held the value.
        return content() != before;
    }
    const QByteArray lineEnd = newLineEnd();
    const QByteArray entry = key.toByteArray() + '=' + value.toByteArray();
    // After the group's last entry, or its last header when it has none.
    std::optional<std::size_t> after;
    bool inGroup = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i].text);
        if (parsed.kind == Kind::Group) {
            inGroup = parsed.name == group;
            // A header moves the place only while no entry of the group was found: with "[G]",
            // "a=1", "[H]", "[G]", the new key goes below "a=1", not below the second "[G]".
            if (inGroup && (!after || parse(m_lines[*after].text).kind == Kind::Group))
                after = i;
        } else if (inGroup && parsed.kind == Kind::Entry) {
            after = i;
        }
    }
    // Without a line end here, a line added after the last one would run on in it.
    if (!m_lines.empty() && m_lines.back().lineEnd.isEmpty())
        m_lines.back().lineEnd = lineEnd;
    if (!after) {
        m_lines.push_back({'[' + group.toByteArray() + ']', lineEnd});
        m_lines.push_back({entry, lineEnd});
    } else {
        m_lines.insert(m_lines.begin() + qsizetype(*after) + 1, Line{entry, lineEnd});
    }
    return true;
}

bool MimeAppsList::removeKey(QByteArrayView group, QByteArrayView key) {
    const std::vector<std::size_t> lines = linesOf(group, key);
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        m_lines.erase(m_lines.begin() + qsizetype(*line));
    return !lines.empty();
}

bool MimeAppsList::hasGroup(QByteArrayView group) const {
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        const Parsed parsed = parse(line.text);
        return parsed.kind == Kind::Group && parsed.name == group;
    });
}

void MimeAppsList::removeBareGroup(QByteArrayView group) {
    std::vector<std::size_t> headers;
    bool inGroup = false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Parsed parsed = parse(m_lines[i].text);
        if (parsed.kind == Kind::Group) {
            inGroup = parsed.name == group;
            if (inGroup)
                headers.push_back(i);
        } else if (inGroup) {
            // Blank lines and comments count as content too, and one such line under any of the
            // group's headers keeps all of them.
            return;
        }
    }
    for (auto header = headers.rbegin(); header != headers.rend(); ++header)
        m_lines.erase(m_lines.begin() + qsizetype(*header));
}

#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <optional>
#include <vector>

// A mimeapps.list held as its bytes, read as GLib's key files are read, since GIO, KDE and
// xdg-utils read it so: lines end at LF (a CR before it is no part of the line), a line whose first
// non-blank character is "#" is a comment, "[NAME]" with nothing but blanks after it opens the group
// NAME, any other line is KEY=VALUE, its key the text before the first "=" without the blanks at its
// ends and its value the text after it without the blanks before it. Group and key names match
// exactly: "[added associations]" is not "[Added Associations]", and "Text/Plain" is not
// "text/plain". A group named twice is one group; of a key named twice in it the last line counts.
// An edit rewrites only the lines it changes.
class MimeAppsList {
public:
    explicit MimeAppsList(const QByteArray& content);

    // Why GLib cannot read the content, which GIO then ignores as a whole; nothing when it can.
    std::optional<QString> unreadable() const;

    QByteArray content() const;

    // The group's keys, each once, in file order.
    QByteArrayList keys(QByteArrayView group) const;
    // The key's value as it stands in its last line; nothing when the group lacks the key.
    std::optional<QByteArray> value(QByteArrayView group, QByteArrayView key) const;
    // The desktop entries the key lists, as GLib splits the list: at each ";" not escaped by "\",
    // an empty last item dropped. Escapes stay as written: a desktop entry's id holds none.
    QByteArrayList ids(QByteArrayView group, QByteArrayView key) const;

    // Makes `value` the key's value in the line that counts, which keeps its place and the text
    // before its value; the key's other lines go. A new key goes after the group's last entry, a
    // new group at the end. Returns whether the content changed.
    bool setValue(QByteArrayView group, QByteArrayView key, QByteArrayView value);
    // Removes every line of the key in the group. Returns whether the content changed.
    bool removeKey(QByteArrayView group, QByteArrayView key);
    bool hasGroup(QByteArrayView group) const;
    // Removes the group's headers where the group holds no other line at all.
    void removeBareGroup(QByteArrayView group);

    // A list's items joined as the list is written: each followed by ";".
    static QByteArray joined(const QByteArrayList& ids);
    // The items of a value, split at each ";" not escaped by "\"; a last empty item stays, so that
    // joining them with ";" gives the value back.
    static QByteArrayList splitItems(QByteArrayView value);

private:
    struct Line {
        QByteArray text;    // without its line end
        QByteArray lineEnd; // "\n", "\r\n", or empty for a last line without one
    };
    enum class Kind { Group, Entry, Other };
    struct Parsed {
        Kind kind = Kind::Other;
        QByteArrayView name;      // group name or entry key
        qsizetype valueStart = 0; // where an entry's value begins in the line
    };

    static Parsed parse(QByteArrayView line);
    // The lines of the key in the group, in file order.
    std::vector<std::size_t> linesOf(QByteArrayView group, QByteArrayView key) const;
    QByteArray newLineEnd() const;

    std::vector<Line> m_lines;
};

#pragma once

#include <QByteArray>
#include <QByteArrayList>

#include <functional>
#include <optional>
#include <vector>

// An INI file held as its bytes, line by line, so that an edit rewrites only the lines it changes.
//
// A line whose text, without surrounding blanks, starts with "[" and ends with "]" opens a section;
// any other line holding "=" is an entry; every other line is kept and ignored. Names match with
// the letters A to Z compared without regard to case. A section named twice reads as one section
// made of all its parts, in file order; of a key named twice the first counts.
class IniDocument {
public:
    struct Entry {
        QByteArray key;
        QByteArray value;
        bool operator==(const Entry&) const = default;
    };

    explicit IniDocument(const QByteArray& content);

    QByteArray content() const;

    // The section's entries in file order; empty when the section is absent.
    std::vector<Entry> entries(QByteArrayView section) const;
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;

    // Replaces the value of the key where it stands, or adds the key after the section's last
    // entry, or adds the section at the end of the file. Returns whether the content changed.
    bool setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    // Writes the entries one after the other as setValue does, in one pass over the file: a key
    // the section has keeps its place, a new key goes after the section's last entry, and of a key
    // given twice the later value counts. Returns whether the content changed.
    bool setValues(QByteArrayView section, const std::vector<Entry>& entries);
    // Removes every part of the section with its lines. Returns whether the content changed.
    bool removeSection(QByteArrayView section);
    // The section written anew: removed, then `entries` written into it by setValues, which puts it
    // at the end of the file (no entries: it stays removed). Returns whether the content changed.
    bool replaceSection(QByteArrayView section, const std::vector<Entry>& entries);
    // Removes every line of the key in the section. Returns whether the content changed.
    bool removeKey(QByteArrayView section, QByteArrayView key);

private:
    struct Line {
        QByteArray text;    // without its line end
        QByteArray lineEnd; // "\n", "\r\n", "\r", or empty for a last line without one
    };
    enum class Kind { Section, Entry, Other };
    struct Parsed {
        Kind kind;
        QByteArrayView name;  // section name or entry key
        QByteArrayView value; // entry value
    };

    static Parsed parse(const Line& line);
    // Removes the lines, after the first section line, that `drop` picks; `section` is the name of
    // the section a line belongs to (a section line's own name). Returns whether any went.
    bool removeLines(const std::function<bool(QByteArrayView section, const Parsed& line)>& drop);
    QByteArray newLineEnd() const;

    QByteArray m_bom;
    std::vector<Line> m_lines;
};

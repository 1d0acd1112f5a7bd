#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QHash>

#include <functional>
#include <optional>
#include <vector>

// An INI file held as its bytes, line by line, so that an edit rewrites only the lines it changes.
//
// The lines are read as the profile functions of Windows read them, since people edit the file by
// hand: a line whose first non-blank character is "[" and that holds a "]" opens the section named
// by the text between them, whatever follows the "]" (a note such as "[TXT] ; editors"); a line
// whose first non-blank character is ";" or "#" is a comment; any other line holding "=" is an entry, its
// key the text before the first "=" and its value the text after it, both without surrounding
// blanks, and a value in one pair of matching quotes ("x" or 'x') without them; every other line
// is kept and ignored. A Ctrl-Z at the very end of the file marks its end and is no part of its
// last line. Names match with the letters A to Z compared without regard to case. A section named
// twice reads as one section made of all its parts, in file order. Every entry line is an entry of
// its own, also where its key stands in the section again (in any letter case): entries() lists
// each, and the edits by index change one line only; value() gives the first.
class IniDocument {
public:
    struct Entry {
        QByteArray key;
        QByteArray value;
        bool operator==(const Entry&) const = default;
    };

    explicit IniDocument(const QByteArray& content);

    // Whether the bytes start with the byte order mark of UTF-16, which this reading cannot take.
    static bool isUtf16(QByteArrayView content);
    // Reads the entries of one section, or of several at once, from the file's bytes handed over
    // piece by piece, in one pass, as entries() reads them; nothing but those sections' entries is
    // kept.
    class SectionReader {
    public:
        explicit SectionReader(QByteArrayView section);
        explicit SectionReader(const QByteArrayList& sections);
        void feed(QByteArrayView piece);
        // The (first) section's entries in file order, once every piece is fed.
        std::vector<Entry> finish();
        // Each section's entries, in the order the sections were given, once every piece is fed.
        std::vector<std::vector<Entry>> finishAll();
        // Whether the bytes begin with a byte order mark of UTF-16; known once 2 bytes are fed.
        bool isUtf16() const { return m_utf16; }

    private:
        void begin();
        void consume(QByteArrayView piece);
        void line(QByteArrayView text);

        // Each section's name with its letters folded, and the slot its entries are read into; the
        // slot of each section as given.
        QHash<QByteArray, std::size_t> m_sections;
        std::vector<std::size_t> m_slots;
        QByteArray m_pending; // the start of a line whose end is still to come
        bool m_begun = false;
        bool m_utf16 = false;
        std::vector<Entry>* m_current = nullptr; // the entries of the section being read, if sought
        std::vector<std::vector<Entry>> m_entries;
    };

    // The section's entries in file order, read from the file's bytes as SectionReader reads them.
    static std::vector<Entry> sectionEntries(QByteArrayView content, QByteArrayView section);

    // The text that stands after "=" for `value`: in double quotes where it would not read back
    // as it stands (blanks at its ends, or a pair of matching quotes around it).
    static QByteArray encodedValue(QByteArrayView value);

    QByteArray content() const;

    // The section's entries in file order; empty when the section is absent.
    std::vector<Entry> entries(QByteArrayView section) const;
    std::optional<QByteArray> value(QByteArrayView section, QByteArrayView key) const;

    // Replaces the value of the key where it stands, or adds the key after the section's last
    // entry, or adds the section at the end of the file. A value replaced keeps the blanks and the
    // quotes of its line. Returns whether the content changed.
    bool setValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    // Writes the entries in one pass over the file: the first entry of a key that the section has
    // gives that key's first line its value, as setValue does; every other entry is a line of its
    // own after the section's last entry, so that a key given twice is written twice. Returns
    // whether the content changed.
    bool setValues(QByteArrayView section, const std::vector<Entry>& entries);
    // Removes every part of the section with its lines. Returns whether the content changed.
    bool removeSection(QByteArrayView section);
    // The section written anew: removed, then `entries` written into it by setValues, which puts it
    // at the end of the file (no entries: it stays removed). Returns whether the content changed.
    bool replaceSection(QByteArrayView section, const std::vector<Entry>& entries);
    // The edits of one entry, named by its index in entries(section): each changes that entry's
    // line and no other, and returns whether the section has the entry.
    // The entry made newKey=value where it stands, keeping the blanks and the quotes of its line.
    bool replaceEntry(QByteArrayView section, std::size_t index, QByteArrayView newKey, QByteArrayView value);
    // The entry's line removed.
    bool removeEntry(QByteArrayView section, std::size_t index);
    // The line of entry `from` moved to the place of the line of entry `to`, the lines between
    // moving one place towards its old one; every other line stays where it is.
    bool moveEntry(QByteArrayView section, std::size_t from, std::size_t to);
    // Whether the section has parts holding nothing but their headers and blank lines.
    bool isBareSection(QByteArrayView section) const;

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

    static Parsed parse(QByteArrayView line);
    // The index of the first line of the key in the section; nothing when there is none.
    std::optional<std::size_t> lineOfKey(QByteArrayView section, QByteArrayView key) const;
    // The index of the line of the section's entry `index`; nothing when there is none.
    std::optional<std::size_t> lineOfEntry(QByteArrayView section, std::size_t index) const;
    // Removes the lines, after the first section line, that `drop` picks; `section` is the name of
    // the section a line belongs to (a section line's own name). Returns whether any went.
    bool removeLines(const std::function<bool(QByteArrayView section, const Parsed& line)>& drop);
    QByteArray newLineEnd() const;

    QByteArray m_bom;
    std::vector<Line> m_lines;
    QByteArray m_endMark; // a final Ctrl-Z, or empty
};

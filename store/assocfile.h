#pragma once

#include "location.h"
#include "store/inidocument.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

#include <functional>

// Receives key names from AssocFile::ListKeys: a plain ordered list or a sorted list box.
class KeyTarget {
public:
    virtual ~KeyTarget() = default;
    virtual void addKey(const QByteArray& key) = 0;
};

// The open association file. It keeps the file's path and nothing else: every operation goes to
// the file, so a read sees its present content and a write is in the file when it returns.
//
// Sections and keys are cut to 127 bytes; blanks around them are not part of them. Reads give
// every key and whole values, however long. Every entry line of a section is a program of its own,
// also where its name stands again in the section (in any letter case): ListKeys gives one line
// for each, and ListPairs one for each that has a path, its name and path from that entry (ReadValue,
// as the profile functions do, gives the first). So the configuration window lists an entry with an
// empty path, and the launch window leaves it out. Writes raise "Unable to write to Forkwise.INI"
// when the file cannot be changed, and refuse, unwritten, any text that would not read back as written (a
// line break, a NUL byte, a value longer than 255 bytes, a name beginning with "[", ";" or "#"). Reads raise
// "Unable to read Forkwise.INI: <reason>" when the file exists but cannot be read: no regular file, too
// large, no permission, UTF-16 text; an action on such a file writes nothing.
class AssocFile {
public:
    static constexpr qsizetype NameLimit = 127;
    static constexpr qsizetype ValueLimit = 255;

    // Checked: a name or value typed in, held to the limits of the file. AsRead: an entry as the
    // file holds it, written again whole, however long.
    enum class Limits { Checked, AsRead };

    // A window action on the file's present content; it returns whether the change is to be made.
    using Action = std::function<bool(IniDocument& file)>;

    explicit AssocFile(QString path = associationFilePath());

    QByteArray ReadValue(QByteArrayView section, QByteArrayView key, const QByteArray& defaultValue) const;
    void WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void ListKeys(QByteArrayView section, QByteArrayList& target) const;
    void ListKeys(QByteArrayView section, KeyTarget& target) const;
    void ListPairs(QByteArrayView section, QByteArrayList& target) const;
    // What ListPairs gives into an empty list for each of several sections, in one read of the
    // file: one list a section, in the order given.
    std::vector<QByteArrayList> pairsOfSections(const QByteArrayList& sections) const;
    void DropSection(QByteArrayView section);

    // One user action as one transaction: under the write lock, `action` gets the present content
    // and makes the whole action's change to it; the result is written once, synced and renamed
    // over the file. When `action` returns false or throws, or the write fails, the file stays
    // exactly as it was. Returns what `action` returned.
    bool change(const Action& action);
    // The present content, read once, for reading several things of one moment.
    IniDocument snapshot() const;
    // The same read as bytes, for reading a few sections of one moment without making a document
    // of every line (IniDocument::sectionEntries).
    QByteArray snapshotBytes() const;

    const QString& path() const { return m_path; }

    // The rules of the file for a document that an action changes.
    // A section or key name as the file stores it: cut to NameLimit, without surrounding blanks
    // before and after the cut.
    static QByteArray storedName(QByteArrayView text);
    // WriteValue's write into `file`, with its refusals; returns whether the content changed.
    static bool writeValue(IniDocument& file, QByteArrayView section, QByteArrayView key,
                           QByteArrayView value);
    // The section's entry `index` (IniDocument::entries) made newKey=value in place, with
    // WriteValue's refusals of what it writes; returns whether the section has the entry.
    static bool replaceEntry(IniDocument& file, QByteArrayView section, std::size_t index,
                             QByteArrayView newKey, QByteArrayView value);
    // Writes each line name=value of `pairs` into the section, first to last, as WriteValue would,
    // but that a name given again is a line of its own (IniDocument::setValues); AsRead holds them
    // to no length limit.
    static void writeLines(IniDocument& file, QByteArrayView section, const QByteArrayList& pairs,
                           Limits limits = Limits::Checked);
    // What ListPairs gives for the section into an empty list.
    static QByteArrayList pairsOf(const IniDocument& file, QByteArrayView section);
    // The same for the entries of a section as read.
    static QByteArrayList pairsOf(const std::vector<IniDocument::Entry>& entries);

private:
    std::vector<std::vector<IniDocument::Entry>> sectionsEntries(const QByteArrayList& sections) const;

    QString m_path;
};

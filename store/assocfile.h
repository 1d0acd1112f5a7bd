#pragma once

#include "location.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QString>

// Receives key names from AssocFile::ListKeys: a plain ordered list or a sorted list box.
class KeyTarget {
public:
    virtual ~KeyTarget() = default;
    virtual void addKey(const QByteArray& key) = 0;
};

// The open association file. It keeps the file's path and nothing else: every operation goes to
// the file, so a read sees its present content and a write is in the file when it returns.
//
// Sections and keys are cut to 127 bytes; blanks around them are not part of them. Writes raise
// "Unable to write to Forkwise.INI" when the file cannot be changed, and refuse, unwritten, any
// text that would not read back as written (a line break, a NUL byte, a value longer than a read
// returns).
class AssocFile {
public:
    static constexpr qsizetype NameLimit = 127;
    static constexpr qsizetype ValueLimit = 255;
    static constexpr qsizetype KeyListLimit = 8192;

    explicit AssocFile(QString path = associationFilePath());

    QByteArray ReadValue(QByteArrayView section, QByteArrayView key, const QByteArray& defaultValue) const;
    void WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    void ListKeys(QByteArrayView section, QByteArrayList& target) const;
    void ListKeys(QByteArrayView section, KeyTarget& target) const;
    void ListPairs(QByteArrayView section, QByteArrayList& target) const;
    void DropSection(QByteArrayView section);

    const QString& path() const { return m_path; }

private:
    QString m_path;
};

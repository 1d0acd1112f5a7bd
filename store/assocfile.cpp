#include "store/assocfile.h"

#include "store/bytes.h"
#include "store/error.h"
#include "store/inidocument.h"
#include "store/profilefile.h"

namespace {

class ListTarget : public KeyTarget {
public:
    explicit ListTarget(QByteArrayList& list) : m_list(list) {}
    void addKey(const QByteArray& key) override { m_list.append(key); }

private:
    QByteArrayList& m_list;
};

QByteArray name(QByteArrayView text) {
    return bytes::cut(bytes::trimBlanks(text).toByteArray(), AssocFile::NameLimit);
}

ProfileFile profileOf(const QString& path) {
    return ProfileFile(path, QString::fromLatin1(AssocFileName));
}

void refuseUnstorable(QByteArrayView text) {
    if (text.contains('\n') || text.contains('\r') || text.contains('\0'))
        throw ForkwiseError(QStringLiteral("Line breaks and NUL characters cannot be stored in %1")
                                .arg(QLatin1String(AssocFileName)));
}

// The key names of a section as a read of at most KeyListLimit bytes returns them: each name
// takes its length and one terminating byte, and one closing byte follows the last.
QByteArrayList keysWithinLimit(const std::vector<IniDocument::Entry>& entries) {
    QByteArrayList keys;
    qsizetype used = 1;
    for (const IniDocument::Entry& entry : entries) {
        used += entry.key.size() + 1;
        if (used > AssocFile::KeyListLimit)
            break;
        keys.append(entry.key);
    }
    return keys;
}

QByteArray valueOf(const std::vector<IniDocument::Entry>& entries, QByteArrayView key,
                   const QByteArray& defaultValue) {
    for (const IniDocument::Entry& entry : entries) {
        if (bytes::equalsIgnoringCase(entry.key, key))
            return bytes::cut(entry.value, AssocFile::ValueLimit);
    }
    return defaultValue;
}

} // namespace

AssocFile::AssocFile(QString path) : m_path(std::move(path)) {}

QByteArray AssocFile::ReadValue(QByteArrayView section, QByteArrayView key,
                                const QByteArray& defaultValue) const {
    const IniDocument document(profileOf(m_path).read());
    const std::optional<QByteArray> value = document.value(name(section), name(key));
    return value ? bytes::cut(*value, ValueLimit) : defaultValue;
}

void AssocFile::WriteValue(QByteArrayView section, QByteArrayView key, QByteArrayView value) {
    const QByteArray sectionName = name(section);
    const QByteArray keyName = name(key);
    const QByteArrayView trimmedValue = bytes::trimBlanks(value);
    refuseUnstorable(sectionName);
    refuseUnstorable(keyName);
    refuseUnstorable(trimmedValue);
    // A longer value would read back cut short.
    if (trimmedValue.size() > ValueLimit)
        throw ForkwiseError(QStringLiteral("A value of more than %1 bytes cannot be stored in %2")
                                .arg(ValueLimit)
                                .arg(QLatin1String(AssocFileName)));
    // The line [x=y] would read back as a section.
    if (keyName.startsWith('[') && trimmedValue.endsWith(']'))
        throw ForkwiseError(QStringLiteral("The entry %1=%2 cannot be stored in %3")
                                .arg(QString::fromUtf8(keyName), QString::fromUtf8(trimmedValue),
                                     QLatin1String(AssocFileName)));
    profileOf(m_path).update([&](const QByteArray& content) -> std::optional<QByteArray> {
        IniDocument document(content);
        if (!document.setValue(sectionName, keyName, trimmedValue))
            return std::nullopt;
        return document.content();
    });
}

void AssocFile::ListKeys(QByteArrayView section, QByteArrayList& target) const {
    ListTarget listTarget(target);
    ListKeys(section, listTarget);
}

void AssocFile::ListKeys(QByteArrayView section, KeyTarget& target) const {
    const IniDocument document(profileOf(m_path).read());
    for (const QByteArray& key : keysWithinLimit(document.entries(name(section))))
        target.addKey(key);
}

void AssocFile::ListPairs(QByteArrayView section, QByteArrayList& target) const {
    // One snapshot of the file serves every key, as if each were read on its own at that moment.
    const IniDocument document(profileOf(m_path).read());
    const std::vector<IniDocument::Entry> entries = document.entries(name(section));
    for (const QByteArray& key : keysWithinLimit(entries)) {
        const QByteArray value = valueOf(entries, key, {});
        qsizetype found = -1;
        for (qsizetype i = 0; i < target.size() && found < 0; ++i) {
            const qsizetype equals = target[i].indexOf('=');
            if (equals >= 0 && bytes::equalsIgnoringCase(QByteArrayView(target[i]).first(equals), key))
                found = i;
        }
        if (value.isEmpty()) {
            if (found >= 0)
                target.removeAt(found);
            continue;
        }
        const QByteArray line = bytes::cut(key + '=' + value, ValueLimit);
        if (found >= 0)
            target[found] = line;
        else
            target.append(line);
    }
}

void AssocFile::DropSection(QByteArrayView section) {
    const QByteArray sectionName = name(section);
    profileOf(m_path).update([&](const QByteArray& content) -> std::optional<QByteArray> {
        IniDocument document(content);
        if (!document.removeSection(sectionName))
            return std::nullopt;
        return document.content();
    });
}

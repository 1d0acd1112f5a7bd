#include "store/typelist.h"

#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/inidocument.h"

namespace typelist {
namespace {

QByteArray fromValue(const std::optional<QByteArray>& value) {
    if (!value || *value == Missing)
        return {};
    return bytes::cut(*value, Limit);
}

} // namespace

QByteArray load(const AssocFile& file) {
    return stored(file.snapshot());
}

QByteArray stored(const IniDocument& file) {
    return fromValue(file.value(Section, Key));
}

QByteArrayList typeNames(const QByteArray& typeList) {
    QByteArrayList names;
    for (qsizetype start = 0; start < typeList.size(); start += CodeLength)
        names.append(StripDots(typeList.mid(start, CodeLength)));
    return names;
}

bool hasRoom(const QByteArray& typeList) {
    return typeList.size() + CodeLength <= Limit;
}

QByteArray withCode(const QByteArray& typeList, const QByteArray& extension) {
    return (typeList + PadTypeCode(extension)).left(Limit);
}

QByteArray withoutCode(const QByteArray& typeList, const QByteArray& extension) {
    const QByteArray code = PadTypeCode(extension);
    QByteArray result = typeList;
    for (qsizetype start = 0; start + CodeLength <= result.size(); start += CodeLength) {
        if (QByteArrayView(result).sliced(start, CodeLength) == code) {
            result.remove(start, CodeLength);
            break;
        }
    }
    return result;
}

void store(IniDocument& file, const QByteArray& typeList) {
    AssocFile::writeValue(file, Section, Key, typeList);
}

} // namespace typelist

QByteArray PadTypeCode(QByteArray extension) {
    while (extension.size() < typelist::CodeLength)
        extension.append('.');
    return extension;
}

QByteArray StripDots(QByteArray cell) {
    return cell.replace('.', QByteArray());
}

void RewriteSection(IniDocument& file, QByteArrayView extension, const QByteArrayList& currentPairs) {
    AssocFile::writeLines(file, extension, currentPairs);
}

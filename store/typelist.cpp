#include "store/typelist.h"

#include "store/assocfile.h"
#include "store/bytes.h"

namespace typelist {

QByteArray load(const AssocFile& file) {
    const QByteArray stored = file.ReadValue(Section, Key, Missing);
    return stored == Missing ? QByteArray() : stored;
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

void appendCode(QByteArray& typeList, const QByteArray& extension, AssocFile& file) {
    typeList = (typeList + PadTypeCode(extension)).left(Limit);
    file.WriteValue(Section, Key, typeList);
}

void removeCode(QByteArray& typeList, const QByteArray& extension, AssocFile& file) {
    const QByteArray code = PadTypeCode(extension);
    for (qsizetype start = 0; start + CodeLength <= typeList.size(); start += CodeLength) {
        if (QByteArrayView(typeList).sliced(start, CodeLength) == code) {
            typeList.remove(start, CodeLength);
            break;
        }
    }
    file.WriteValue(Section, Key, typeList);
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

void RewriteSection(AssocFile& file, QByteArrayView extension, const QByteArrayList& currentPairs) {
    for (const QByteArray& line : currentPairs) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 0)
            file.WriteValue(extension, {}, line);
        else
            file.WriteValue(extension, QByteArrayView(line).first(equals),
                            QByteArrayView(line).sliced(equals + 1));
    }
}

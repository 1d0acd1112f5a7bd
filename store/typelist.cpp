/*
 * Packs file type names into one string of fixed-width cells and unpacks them again. Reading ends
 * in fromValue, which turns an absent value or the marker Missing into an empty list. The edits
 * take and return plain byte arrays, so a change reaches the document only through store. hasRoom
 * is to be asked before withCode, which cuts off whatever exceeds the limit.
 */
#include "store/typelist.h"

#include "store/assocfile.h"
#include "store/bytes.h"
#include "store/inidocument.h"

#include <algorithm>

namespace typelist {
namespace {

bool lists(const QByteArrayList& names, const QByteArray& name) {
    return std::any_of(names.cbegin(), names.cend(),
                       [&](const QByteArray& each) { return bytes::equalsIgnoringCase(each, name); });
}

QByteArray fromValue(const std::optional<QByteArray>& value) {
    // The marker is matched in exact case, unlike the type names: "error" would be read as the
    // cells "err" and "or".
    if (!value || *value == Missing)
        return {};
    return bytes::cut(*value, Limit);
}

} // namespace

QByteArray load(const AssocFile& file) {
    return stored(QByteArrayView(file.snapshotBytes()));
}

QByteArray stored(const IniDocument& file) {
    return fromValue(file.value(Section, Key));
}

QByteArray stored(QByteArrayView content) {
    // Of a key named twice the first counts, as IniDocument::value reads it.
    for (const IniDocument::Entry& entry : IniDocument::sectionEntries(content, Section)) {
        if (bytes::equalsIgnoringCase(entry.key, Key))
            return fromValue(entry.value);
    }
    return fromValue(std::nullopt);
}

QByteArrayList typeNames(const QByteArray& typeList) {
    QByteArrayList names;
    for (qsizetype start = 0; start < typeList.size(); start += CodeLength) {
        QByteArray name = StripDots(typeList.mid(start, CodeLength));
        if (!lists(names, name))
            names.append(std::move(name));
    }
    return names;
}

bool lists(const QByteArray& typeList, const QByteArray& extension) {
    return lists(typeNames(typeList), extension);
}

bool hasRoom(const QByteArray& typeList) {
    // With 84 codes the list has 252 bytes and one more makes exactly 255, so 85 fit; an 86th
    // would need 258.
    return typeList.size() + CodeLength <= Limit;
}

QByteArray withCode(const QByteArray& typeList, const QByteArray& extension) {
    return (typeList + PadTypeCode(extension)).left(Limit);
}

QByteArray withoutCode(const QByteArray& typeList, const QByteArray& extension) {
    QByteArray result;
    for (qsizetype start = 0; start < typeList.size(); start += CodeLength) {
        const QByteArray cell = typeList.mid(start, CodeLength);
        // A short piece at the end is kept even when its letters match: taking DO out of
        // "TXTDO.DO" leaves "TXTDO".
        if (cell.size() < CodeLength || !bytes::equalsIgnoringCase(StripDots(cell), extension))
            result += cell;
    }
    return result;
}

void store(IniDocument& file, const QByteArray& typeList) {
    AssocFile::writeValue(file, Section, Key, typeList);
}

} // namespace typelist

QByteArray PadTypeCode(QByteArray extension) {
    // "C" becomes "C..", while an extension longer than a cell comes back uncut.
    while (extension.size() < typelist::CodeLength)
        extension.append('.');
    return extension;
}

QByteArray StripDots(QByteArray cell) {
    return cell.replace('.', QByteArray());
}

void RewriteSection(IniDocument& file, QByteArrayView extension, const QByteArrayList& currentPairs) {
    // The lines are entries as the file holds them: a long one hand-written there is copied whole.
    AssocFile::writeLines(file, extension, currentPairs, AssocFile::Limits::AsRead);
}

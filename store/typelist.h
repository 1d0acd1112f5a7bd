#pragma once

#include <QByteArray>
#include <QByteArrayList>

class AssocFile;
class IniDocument;

// The configured file types, stored as one packed string under [FileTypes] Types: each type's
// code is its extension filled with "." to 3 characters (TXT, DO., C..), in the order of adding.
namespace typelist {

inline constexpr const char* Section = "FileTypes";
inline constexpr const char* Key = "Types";
inline constexpr const char* Missing = "ERROR";
inline constexpr qsizetype Limit = 255;
inline constexpr qsizetype CodeLength = 3;

// The stored list; "ERROR" (the default for a missing value) reads as empty. Reads its first
// Limit bytes, as the list is never longer.
QByteArray load(const AssocFile& file);
QByteArray stored(const IniDocument& file);
// The same from the file's bytes, as AssocFile::snapshotBytes gives them.
QByteArray stored(QByteArrayView content);
// The type names of a list, in its order: each cell of 3 characters without its dots. A type that
// stands more than once (in any letter case) is one type, named where it first stands.
QByteArrayList typeNames(const QByteArray& typeList);
// Whether the list names the type (in any letter case).
bool lists(const QByteArray& typeList, const QByteArray& extension);
// Whether the list has room for one more whole code.
bool hasRoom(const QByteArray& typeList);
// The list with the extension's code appended, cut to the limit.
QByteArray withCode(const QByteArray& typeList, const QByteArray& extension);
// The list without every whole cell that names the type (in any letter case), since the type is
// shown once however often it stands; unchanged when it has none.
QByteArray withoutCode(const QByteArray& typeList, const QByteArray& extension);
// Writes the list into [FileTypes] Types.
void store(IniDocument& file, const QByteArray& typeList);

} // namespace typelist

QByteArray PadTypeCode(QByteArray extension);
QByteArray StripDots(QByteArray cell);
// Writes every line name=path of `currentPairs` into the section `extension`, first to last.
void RewriteSection(IniDocument& file, QByteArrayView extension, const QByteArrayList& currentPairs);

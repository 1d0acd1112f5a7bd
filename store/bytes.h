#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>

// Byte-string helpers shared by the store. Text is UTF-8 bytes; letters compare as ASCII only.
namespace bytes {

// Equal when the letters A to Z match regardless of case and every other byte matches exactly.
bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b);

// `text` with the letters a to z in upper case: equal for texts that equalsIgnoringCase matches.
QByteArray foldedCase(QByteArrayView text);

// The first at most `limit` bytes of `text`, never ending inside a UTF-8 sequence.
QByteArray cut(const QByteArray& text, qsizetype limit);

// `text` without the blanks (spaces and tabs) at its start and end.
QByteArrayView trimBlanks(QByteArrayView text);

} // namespace bytes

/*
 * Compares, folds, cuts and trims byte strings one byte at a time and without a locale, so that
 * only the cutting looks at UTF-8 structure.
 */
#include "store/bytes.h"

namespace bytes {
namespace {

char foldCase(char c) {
    return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

bool equalsIgnoringCase(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

QByteArray foldedCase(QByteArrayView text) {
    QByteArray folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        folded[i] = foldCase(text[i]);
    return folded;
}

QByteArray cut(const QByteArray& text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    // A UTF-8 sequence has at most three continuation bytes; a longer run of them is no sequence.
    qsizetype end = limit;
    // Backs up while the first dropped byte continues a sequence: with limit 127 and a two-byte
    // letter at 126 and 127, end becomes 126.
    while (end > 0 && end > limit - 3 && isContinuationByte(text[end]))
        --end;
    return text.left(end);
}

QByteArrayView trimBlanks(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    // The result points into the caller's bytes and must not outlive them; text of blanks alone
    // gives an empty view.
    return text.sliced(begin, end - begin);
}

} // namespace bytes

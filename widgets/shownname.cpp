#include "widgets/shownname.h"

#include <QList>

#include <algorithm>

namespace {

bool isNeutralised(char32_t character) {
    switch (QChar::category(character)) {
    case QChar::Other_Format:
    case QChar::Other_Control:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Letters that fonts draw as nothing: the Hangul fillers, and the Braille pattern without dots.
bool isFiller(char32_t character) {
    switch (character) {
    case 0x115F:
    case 0x1160:
    case 0x2800:
    case 0x3164:
    case 0xFFA0:
        return true;
    default:
        return false;
    }
}

bool isBlankOrFiller(char32_t character) {
    return isFiller(character) || QChar::category(character) == QChar::Separator_Space;
}

// Printable ASCII with a letter other than a blank: nothing in it is neutralised. Most names are.
bool isPlainAscii(const QString& text) {
    bool visible = false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
        visible |= c.unicode() != 0x20;
    }
    return visible;
}

QString neutralised(const QString& text, bool keepLineBreaks) {
    if (isPlainAscii(text))
        return text;
    const QList<uint> characters = text.toUcs4();
    // A name of nothing but blanks and fillers would show as an empty row: each shows as U+FFFD.
    const bool invisible = std::all_of(characters.cbegin(), characters.cend(),
                                       [](uint character) { return isBlankOrFiller(character); });
    QString shown;
    shown.reserve(text.size());
    for (const uint character : characters) {
        const bool lineBreak = keepLineBreaks && character == '\n';
        if (!lineBreak && (isNeutralised(character) || (invisible && isBlankOrFiller(character))))
            shown += QChar::ReplacementCharacter;
        else
            shown += QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1);
    }
    return shown;
}

} // namespace

QString shownName(const QString& name) {
    return neutralised(name, false);
}

QString shownText(const QString& text) {
    return neutralised(text, true);
}

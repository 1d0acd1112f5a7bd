#include "widgets/shownname.h"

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

} // namespace

QString shownName(const QString& name) {
    QString shown;
    shown.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool pair = name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate();
        const char32_t character = pair ? QChar::surrogateToUcs4(name[i], name[i + 1]) : name[i].unicode();
        if (isNeutralised(character))
            shown += QChar::ReplacementCharacter;
        else
            shown += QStringView(name).sliced(i, pair ? 2 : 1);
        i += pair ? 1 : 0;
    }
    return shown;
}

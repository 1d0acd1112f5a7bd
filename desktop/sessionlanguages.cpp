/*
 * Settles the locale first, then lets LANGUAGE override it with an ordered list.
 */
#include "desktop/sessionlanguages.h"

#include <QByteArray>
#include <QtGlobal>

QByteArrayList sessionLanguages() {
    QByteArray locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qgetenv(variable);
        // A variable set to nothing counts as unset.
        if (!locale.isEmpty())
            break;
    }
    if (locale.isEmpty() || locale == "C" || locale == "POSIX")
        return {};
    QByteArrayList languages;
    for (const QByteArray& language : qgetenv("LANGUAGE").split(':'))
        if (!language.isEmpty())
            languages.append(language);
    // A LANGUAGE of only colons still falls back to the locale.
    return languages.isEmpty() ? QByteArrayList{locale} : languages;
}

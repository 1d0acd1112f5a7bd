#pragma once

#include <QByteArrayList>

// The languages the session asks for its messages in, best first, as gettext reads them: the
// colon-separated LANGUAGE list where it is set, else the locale that LC_ALL, LC_MESSAGES or LANG
// names (the first of them set). In the C or POSIX locale, or where none of the three is set,
// LANGUAGE is ignored, as gettext ignores it there, and the list is empty: the program's own
// texts are used. Each entry as written there ("de_AT.UTF-8", "fr"). Forkwise's translations and
// the names it shows of desktop entries both follow it, so that both are in one language.
QByteArrayList sessionLanguages();

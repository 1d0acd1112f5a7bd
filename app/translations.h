#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

// The folders Forkwise's .qm files are looked for in, in this order: translations/ beside the
// binary (the build tree) and share/forkwise/translations of the prefix it is installed under.
QStringList translationFolders(const QString& applicationDir);

// The translators of the first of `languages` (as the session names them, "de_AT.UTF-8" or "fr",
// best first) that Forkwise has a translation for: Forkwise's own from `folders` and Qt's (qtbase)
// for Qt's buttons and dialogs. English, or a C or POSIX locale, before it means English, the
// language of the sources, and nothing is loaded at all. Empty when nothing is to be loaded.
std::vector<std::unique_ptr<QTranslator>> sessionTranslators(const QStringList& languages,
                                                             const QStringList& folders);

// The session's languages (desktop/sessionlanguages.h), as sessionTranslators() takes them.
QStringList sessionLanguageNames();

// Installs the translators of the session's languages (desktop/sessionlanguages.h) into the
// application, which owns them from then on.
void installSessionTranslations();

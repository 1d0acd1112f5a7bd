#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

// The folders Forkwise's .qm files are looked for in, in this order: translations/ beside the
// binary (the build tree) and share/forkwise/translations of the prefix it is installed under.
QStringList translationFolders(const QString& applicationDir);

// The translators of the session's language (QLocale's reading of LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG, in that order): Forkwise's own from `folders` and Qt's (qtbase) for Qt's buttons and
// dialogs. The first language of the list that Forkwise has a translation for is taken; English,
// or a C or POSIX locale, before it means English, the language of the sources, and nothing is
// loaded at all. Empty when nothing is to be loaded.
std::vector<std::unique_ptr<QTranslator>> sessionTranslators(const QLocale& locale,
                                                             const QStringList& folders);

// Installs the session's translators into the application, which owns them from then on.
void installSessionTranslations();

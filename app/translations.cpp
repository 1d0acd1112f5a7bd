/*
 * Turns the session's language list into loaded translators and hands them to the application.
 * Names are stripped of encoding and modifier, then tried in order until one is a source language
 * or has a translation. Installing needs an existing application object, since both the folder
 * lookup and the ownership depend on it.
 */
#include "app/translations.h"

#include "desktop/sessionlanguages.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// A language as the session names it ("de_AT.UTF-8@euro"), without its encoding and modifier.
QString languageOf(const QString& name) {
    // The second cut matters for a name without an encoding: "de_AT@euro" has no dot, so the first
    // leaves it whole.
    return name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
}

bool isSourceLanguage(const QString& language) {
    // QLocale treats C as a language apart from English, hence the comparisons by name; "en_GB" is
    // caught by the last test.
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           QLocale(language).language() == QLocale::English;
}

// Loads `prefix` for `language` ("de_AT" tries de_AT, then de) from the first folder that has it.
bool loadTranslation(QTranslator& translator, const QString& prefix, const QString& language,
                     const QStringList& folders) {
    for (const QString& folder : folders)
        if (translator.load(prefix + language, folder, QStringLiteral("_")) && !translator.isEmpty())
            return true;
    return false;
}

} // namespace

QStringList translationFolders(const QString& applicationDir) {
    // For /usr/bin the second folder becomes /usr/share/forkwise/translations.
    return {applicationDir + QLatin1String("/translations"),
            QDir::cleanPath(applicationDir + QLatin1String("/../share/forkwise/translations"))};
}

std::vector<std::unique_ptr<QTranslator>> sessionTranslators(const QStringList& languages,
                                                             const QStringList& folders) {
    std::vector<std::unique_ptr<QTranslator>> translators;
    for (const QString& name : languages) {
        const QString language = languageOf(name);
        // With {"fr", "en", "de"} and no French translation, the search ends at "en" and German is
        // never tried.
        if (isSourceLanguage(language))
            break;
        auto own = std::make_unique<QTranslator>();
        if (!loadTranslation(*own, QStringLiteral("forkwise_"), language, folders))
            continue;
        translators.push_back(std::move(own));
        auto qt = std::make_unique<QTranslator>();
        // Without a qtbase translation, Forkwise's own still stands alone.
        if (loadTranslation(*qt, QStringLiteral("qtbase_"), language,
                            {QLibraryInfo::path(QLibraryInfo::TranslationsPath)}))
            translators.push_back(std::move(qt));
        break;
    }
    return translators;
}

QStringList sessionLanguageNames() {
    QStringList languages;
    for (const QByteArray& language : sessionLanguages())
        languages.append(QString::fromLocal8Bit(language));
    return languages;
}

void installSessionTranslations() {
    const QStringList folders = translationFolders(QCoreApplication::applicationDirPath());
    for (std::unique_ptr<QTranslator>& translator : sessionTranslators(sessionLanguageNames(), folders)) {
        // installTranslator() takes no ownership, so the parent must be what deletes the
        // translator once release() gives it up.
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator.release());
    }
}

/*
 * Finds the .qm files for the session's languages and installs them into the application, which
 * must exist by then. The language list is walked in order of preference until English or a
 * language with a Forkwise translation ends it.
 */
#include "app/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace {

bool isSourceLanguage(const QString& language) {
    return language == QLatin1String("C") || language == QLatin1String("POSIX") ||
           QLocale(language).language() == QLocale::English;
}

// Loads `prefix` for `language` ("de-AT" tries de_AT, then de) from the first folder that has it.
bool loadTranslation(QTranslator& translator, const QString& prefix, const QString& language,
                     const QStringList& folders) {
    const QString name = prefix + QString(language).replace(QLatin1Char('-'), QLatin1Char('_'));
    // Each folder is tried down to the bare language before the next: de in the first wins over
    // de_AT in the second.
    for (const QString& folder : folders)
        if (translator.load(name, folder, QStringLiteral("_")) && !translator.isEmpty())
            return true;
    return false;
}

} // namespace

QStringList translationFolders(const QString& applicationDir) {
    return {applicationDir + QLatin1String("/translations"),
            QDir::cleanPath(applicationDir + QLatin1String("/../share/forkwise/translations"))};
}

std::vector<std::unique_ptr<QTranslator>> sessionTranslators(const QLocale& locale,
                                                             const QStringList& folders) {
    std::vector<std::unique_ptr<QTranslator>> translators;
    for (const QString& language : locale.uiLanguages()) {
        // With en-GB before de nothing is loaded, even where de has a translation.
        if (isSourceLanguage(language))
            break;
        auto own = std::make_unique<QTranslator>();
        // Qt's translation is not tried either, so its buttons never appear in a language Forkwise
        // lacks.
        if (!loadTranslation(*own, QStringLiteral("forkwise_"), language, folders))
            continue;
        translators.push_back(std::move(own));
        auto qt = std::make_unique<QTranslator>();
        if (loadTranslation(*qt, QStringLiteral("qtbase_"), language,
                            {QLibraryInfo::path(QLibraryInfo::TranslationsPath)}))
            translators.push_back(std::move(qt));
        break;
    }
    return translators;
}

void installSessionTranslations() {
    const QStringList folders = translationFolders(QCoreApplication::applicationDirPath());
    for (std::unique_ptr<QTranslator>& translator : sessionTranslators(QLocale::system(), folders)) {
        // The parent is set before release() gives up ownership, as installTranslator itself takes
        // none.
        translator->setParent(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator.release());
    }
}

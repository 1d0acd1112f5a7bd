// The windows, the command line and the desktop entry in each language Forkwise ships, and English.
#include "app/translations.h"
#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "launch/launchform.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

// Installs the translators of `language` for as long as it lives.
class Language {
public:
    explicit Language(const QString& language)
        : m_translators(sessionTranslators({language}, {QStringLiteral(FORKWISE_TRANSLATIONS_DIR)})) {
        for (const std::unique_ptr<QTranslator>& translator : m_translators)
            QCoreApplication::installTranslator(translator.get());
    }
    ~Language() {
        for (const std::unique_ptr<QTranslator>& translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    bool loaded() const { return !m_translators.empty(); }

private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

template <typename T> T* control(QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

QString desktopEntryValue(const QString& key) {
    QFile file(QStringLiteral(FORKWISE_DATA_BUILD_DIR "/forkwise.desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    return {};
}

QString firstLineOf(const QStringList& arguments, const QStringList& environment) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1String(name));
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(FORKWISE_BINARY), arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
        .section('\n', 0, 0);
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void init() { m_config = std::make_unique<TemporaryConfig>(); }
    void cleanup() { m_config.reset(); }

    void inTheLanguage_data();
    void inTheLanguage();
    void sessionLanguage_data();
    void sessionLanguage();
    void nothingCut_data();
    void nothingCut();

private:
    std::unique_ptr<TemporaryConfig> m_config;
};

void TestTranslations::inTheLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("configTitle");
    QTest::addColumn<QString>("typeAdd");
    QTest::addColumn<QString>("finish");
    QTest::addColumn<QString>("launchCaption");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("refusalButton");
    QTest::addColumn<QString>("helpLine");
    QTest::addColumn<QString>("entryName");
    QTest::newRow("English") << "en_US"
                             << "Forkwise configuration"
                             << "&Add..."
                             << "&Finish configuring"
                             << "Choose an application for notes.txt"
                             << "You must specify a file extension."
                             << "OK"
                             << "Usage: forkwise [FILE]"
                             << "Forkwise Configuration";
    QTest::newRow("German") << "de_DE"
                            << "Forkwise-Konfiguration"
                            << "&Hinzufügen..."
                            << "Konfiguration &abschließen"
                            << "Anwendung wählen für notes.txt"
                            << "Sie müssen eine Dateiendung angeben."
                            << "OK"
                            << "Aufruf: forkwise [DATEI]"
                            << "Forkwise-Konfiguration";
    QTest::newRow("French") << "fr_FR"
                            << "Configuration de Forkwise"
                            << "&Ajouter..."
                            << "&Terminer la configuration"
                            << "Choisir une application pour notes.txt"
                            << "Vous devez indiquer une extension de fichier."
                            << "OK"
                            << "Utilisation : forkwise [FICHIER]"
                            << "Configuration de Forkwise";
    QTest::newRow("Spanish") << "es_ES"
                             << "Configuración de Forkwise"
                             << "&Añadir..."
                             << "&Terminar la configuración"
                             << "Elija una aplicación para notes.txt"
                             << "Debe indicar una extensión de archivo."
                             << "Aceptar"
                             << "Uso: forkwise [ARCHIVO]"
                             << "Configuración de Forkwise";
}

void TestTranslations::inTheLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, configTitle);
    QFETCH(QString, typeAdd);
    QFETCH(QString, finish);
    QFETCH(QString, launchCaption);
    QFETCH(QString, refusal);
    QFETCH(QString, refusalButton);
    QFETCH(QString, helpLine);
    QFETCH(QString, entryName);
    const Language translation(language);
    QCOMPARE(translation.loaded(), !language.startsWith(QLatin1String("en")));

    QByteArrayList pairs;
    TConfigureForm config(pairs);
    QCOMPARE(config.windowTitle(), configTitle);
    QCOMPARE(control<QPushButton>(config, "BTypeAdd")->text(), typeAdd);
    QCOMPARE(control<QPushButton>(config, "BFinish")->text(), finish);

    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    launch.show();
    QTRY_COMPARE(control<QLabel>(launch, "LInfo")->text(), launchCaption);
    launch.hide();

    TFileTypeForm dialog;
    QString shownRefusal;
    QString button;
    answerNextModal([&](QWidget*) {
        answerNextModal(
            [&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                shownRefusal = box->text();
                button = box->button(QMessageBox::Ok)->text();
                box->button(QMessageBox::Ok)->click();
            },
            &dialog);
        control<QPushButton>(dialog, "BOK")->click();
        dialog.reject();
    });
    dialog.exec();
    QCOMPARE(shownRefusal, refusal);
    QCOMPARE(button, refusalButton);

    QCOMPARE(firstLineOf({QStringLiteral("--help")},
                         {QLatin1String("LANG=") + language + QLatin1String(".UTF-8")}),
             helpLine);
    const QString key = language.startsWith(QLatin1String("en"))
                            ? QStringLiteral("Name")
                            : QStringLiteral("Name[%1]").arg(language.left(2));
    QCOMPARE(desktopEntryValue(key), entryName);
}

// The session's language as the desktop gives it: LANGUAGE first, then LC_ALL, LC_MESSAGES and
// LANG; English where Forkwise has no translation.
void TestTranslations::sessionLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("helpLine");
    const QString english = QStringLiteral("Usage: forkwise [FILE]");
    const QString german = QStringLiteral("Aufruf: forkwise [DATEI]");
    const QString french = QStringLiteral("Utilisation : forkwise [FICHIER]");
    QTest::newRow("nothing set") << QStringList{} << english;
    QTest::newRow("C") << QStringList{"LANG=C.UTF-8"} << english;
    QTest::newRow("LANG") << QStringList{"LANG=de_DE.UTF-8"} << german;
    QTest::newRow("Austrian German falls back to German") << QStringList{"LANG=de_AT.UTF-8"} << german;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << french;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << german;
    QTest::newRow("LANGUAGE over LC_ALL") << QStringList{"LANGUAGE=fr", "LC_ALL=de_DE.UTF-8"} << french;
    QTest::newRow("LANGUAGE's first that Forkwise has")
        << QStringList{"LANGUAGE=pt_BR:fr", "LANG=de_DE.UTF-8"} << french;
    QTest::newRow("English first in LANGUAGE")
        << QStringList{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"} << english;
    QTest::newRow("no translation") << QStringList{"LANG=ja_JP.UTF-8"} << english;
}

void TestTranslations::sessionLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(QString, helpLine);
    QCOMPARE(firstLineOf({QStringLiteral("--help")}, environment), helpLine);
}

void TestTranslations::nothingCut_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en_US", "de_DE", "fr_FR", "es_ES"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// No text of any language is wider than its control, or cut off by its window.
void TestTranslations::nothingCut() {
    QFETCH(QString, language);
    const Language translation(language);
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    QByteArrayList pairs;
    TConfigureForm config(pairs);
    config.show();
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    launch.show();
    QTRY_VERIFY(!control<QLabel>(launch, "LInfo")->text().endsWith(QLatin1Char(' ')));
    TAppSelectForm application;
    application.show();
    TFileTypeForm fileType;
    fileType.show();
    QStringList cut;
    for (QWidget* form : std::initializer_list<QWidget*>{&config, &launch, &application, &fileType})
        cut << cutTexts(*form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTranslations)
#include "test_translations.moc"

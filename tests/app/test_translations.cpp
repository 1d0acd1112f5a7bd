// The windows, the command line and the desktop entry in each language Forkwise ships, and English.
#include "../support/privateenvironment.h"
#include "app/translations.h"
#include "config/appcfg.h"
#include "config/configur.h"
#include "config/filetype.h"
#include "desktop/desktopentry.h"
#include "launch/launchform.h"
#include "testsupport.h"
#include "widgets/modalform.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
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
    // Texts are looked up when a window is built, so a Language has to exist before the forms it
    // is meant for. An application object must exist too, as it keeps the list of installed
    // translators.
    explicit Language(const QString& language)
        : m_translators(sessionTranslators({language}, {QStringLiteral(FORKWISE_TRANSLATIONS_DIR)})) {
        for (const std::unique_ptr<QTranslator>& translator : m_translators)
            QCoreApplication::installTranslator(translator.get());
    }
    // The body runs before the members are destroyed, so each translator is taken off the
    // application's list while it still exists.
    ~Language() {
        for (const std::unique_ptr<QTranslator>& translator : m_translators)
            QCoreApplication::removeTranslator(translator.get());
    }
    // False for English: its texts are those in the source, and no translator is found for it.
    bool loaded() const { return !m_translators.empty(); }

private:
    // Owns the translators; the application only holds plain pointers to them.
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

// Finds a child of the form at any depth by its object name. A missing control ends the whole test
// program with its name, so callers may use the result without checking it for null.
template <typename T> T* control(QWidget& form, const char* name) {
    T* widget = form.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Reads a value from the desktop entry made by the build. The equals sign belongs to the prefix,
// so "Name" finds "Name=" but not "Name[de]=". The first match counts; a missing key or file gives
// an empty string, which no expected name equals.
QString desktopEntryValue(const QString& key) {
    QFile file(QStringLiteral(FORKWISE_DATA_BUILD_DIR "/io.github.forkwise.Forkwise.desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(prefix.size()));
    return {};
}

// What the program prints (standard output, then standard error) with `arguments` in an environment
// whose language settings are only those of `environment` ("NAME=VALUE" sets, "-NAME" removes).
QString outputOf(const QStringList& arguments, const QStringList& environment) {
    // Declared before the process and so destroyed after it: if the wait below runs out, QProcess
    // ends the program before its home directory is removed.
    QTemporaryDir home;
    if (!home.isValid())
        return {};
    QProcess process;
    QProcessEnvironment env = privateEnvironment(home);
    // Removed first, so that the language of whoever runs the tests does not reach the program;
    // the row's own settings are added afterwards.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QLatin1String(name));
    // The name ends at the first equals sign and the value is all that follows, so
    // "LANG=de_DE.UTF-8" sets LANG to "de_DE.UTF-8" and a value may hold further equals signs.
    for (const QString& setting : environment) {
        if (setting.startsWith(QLatin1Char('-')))
            env.remove(setting.mid(1)); // "-NAME" takes NAME away
        else
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    }
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(FORKWISE_BINARY), arguments);
    // A program that does not start or end in ten seconds gives an empty string, which callers
    // must not take for good output.
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

// When nothing goes to standard output, this is the first line of standard error, which is how
// diagnostics() gets at its message.
QString firstLineOf(const QStringList& arguments, const QStringList& environment) {
    return outputOf(arguments, environment).section('\n', 0, 0);
}

const QStringList Languages{"en_US", "de_DE", "fr_FR", "es_ES"};

void addLanguageRows() {
    QTest::addColumn<QString>("language");
    for (const QString& language : Languages)
        QTest::newRow(qPrintable(language)) << language;
}

// Makes the setting for outputOf(): "de_DE" becomes "LANG=de_DE.UTF-8".
QString sessionOf(const QString& language) {
    return QLatin1String("LANG=") + language + QLatin1String(".UTF-8");
}

// The access keys of a window's buttons and labels, each with the text it was found in.
QMultiHash<QChar, QString> accessKeys(QWidget& form) {
    QMultiHash<QChar, QString> keys;
    QStringList texts;
    for (QAbstractButton* button : form.findChildren<QAbstractButton*>())
        texts << button->text();
    // A label's access key moves the focus to its buddy; without one, Qt gives the label no
    // shortcut, so its text is left out.
    for (QLabel* label : form.findChildren<QLabel*>())
        if (label->buddy())
            texts << label->text();
    for (QGroupBox* group : form.findChildren<QGroupBox*>())
        texts << group->title();
    for (const QString& text : std::as_const(texts)) {
        // "&Add..." gives Alt+A, whose last character is the key looked for. A text without a
        // marked letter gives an empty sequence and is skipped.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty())
            keys.insert(key.toString().back().toUpper(), text);
    }
    return keys;
}

} // namespace

class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each row, so every row starts with a
    // configuration of its own and none sees an association file that another has written.
    void init() { m_config = std::make_unique<TemporaryConfig>(); }
    void cleanup() { m_config.reset(); }

    void inTheLanguage_data();
    void inTheLanguage();
    void sessionLanguage_data();
    void sessionLanguage();
    void nothingCut_data();
    void nothingCut();
    void accessKeysOnePerControl_data() { addLanguageRows(); }
    void accessKeysOnePerControl();
    void dialogsHoldTheirTitles_data() { addLanguageRows(); }
    void dialogsHoldTheirTitles();
    void helpWithinTheTerminal_data() { addLanguageRows(); }
    void helpWithinTheTerminal();
    void diagnostics_data();
    void diagnostics();
    void entryNamesInTheTextsLanguage_data();
    void entryNamesInTheTextsLanguage();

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
                             << "Usage: forkwise [FILE]..."
                             << "Forkwise Configuration";
    // In German and French the message box's button reads OK as in English; only the Spanish row,
    // with "Aceptar", can tell whether the button is translated.
    QTest::newRow("German") << "de_DE"
                            << "Forkwise-Konfiguration"
                            << "&Hinzufügen..."
                            << "Konfiguration &abschließen"
                            << "Anwendung wählen für „notes.txt“"
                            << "Sie müssen eine Dateiendung angeben."
                            << "OK"
                            << "Aufruf: forkwise [DATEI]..."
                            << "Forkwise-Konfiguration";
    QTest::newRow("French") << "fr_FR"
                            << "Configuration de Forkwise"
                            << "&Ajouter..."
                            << "&Terminer la configuration"
                            << "Choisir une application pour «\u00a0notes.txt\u00a0»"
                            << "Vous devez indiquer une extension de fichier."
                            << "OK"
                            << "Utilisation\u00a0: forkwise [FICHIER]..."
                            << "Configuration de Forkwise";
    QTest::newRow("Spanish") << "es_ES"
                             << "Configuración de Forkwise"
                             << "&Añadir..."
                             << "&Terminar la configuración"
                             << "Elija una aplicación para «notes.txt»"
                             << "Debe indicar una extensión de archivo."
                             << "Aceptar"
                             << "Uso: forkwise [ARCHIVO]..."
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
    // Stays in place until the end of the function, so the forms and the message box below are all
    // made in this language. The forms are declared later and are therefore destroyed first.
    const Language translation(language);
    QCOMPARE(translation.loaded(), !language.startsWith(QLatin1String("en")));

    QByteArrayList pairs;
    TConfigureForm config(pairs);
    QCOMPARE(config.windowTitle(), configTitle);
    QCOMPARE(control<QPushButton>(config, "BTypeAdd")->text(), typeAdd);
    QCOMPARE(control<QPushButton>(config, "BFinish")->text(), finish);

    // The launch form is made for a .txt file, so an association for TXT is written before it.
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    launch.show();
    // The caption need not be complete as soon as the window is shown, so the comparison is
    // repeated while events are processed, until it holds or the time runs out.
    QTRY_COMPARE(control<QLabel>(launch, "LInfo")->text(), launchCaption);
    launch.hide();

    // A new file type without an extension is refused with a message box, so two modal windows are
    // open at once, one above the other.
    TFileTypeForm dialog;
    QString shownRefusal;
    QString button;
    // The answers are arranged before exec(), which does not return while the dialog is open. The
    // outer one runs on the file-type dialog and arranges the inner one before it clicks BOK,
    // because that click opens the message box and waits for it. Only after the box is closed does
    // reject() end the dialog.
    answerNextModal([&](QWidget*) {
        answerNextModal(
            [&](QWidget* modal) {
                // A failing QVERIFY leaves only this lambda, not the test function.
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
    // Compared after exec() has returned, when both dialogs are closed; had the box not appeared,
    // the two strings would still be empty.
    QCOMPARE(shownRefusal, refusal);
    QCOMPARE(button, refusalButton);

    QCOMPARE(firstLineOf({QStringLiteral("--help")},
                         {QLatin1String("LANG=") + language + QLatin1String(".UTF-8")}),
             helpLine);
    // The English name is the entry's plain "Name"; for the others the language's two letters are
    // put in brackets, so "de_DE" reads "Name[de]".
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
    const QString english = QStringLiteral("Usage: forkwise [FILE]...");
    const QString german = QStringLiteral("Aufruf: forkwise [DATEI]...");
    const QString french = QStringLiteral("Utilisation\u00a0: forkwise [FICHIER]...");
    // outputOf() has removed all four language variables, so with an empty list the program really
    // sees none.
    QTest::newRow("nothing set") << QStringList{} << english;
    QTest::newRow("C") << QStringList{"LANG=C.UTF-8"} << english;
    QTest::newRow("LANG") << QStringList{"LANG=de_DE.UTF-8"} << german;
    QTest::newRow("Austrian German falls back to German") << QStringList{"LANG=de_AT.UTF-8"} << german;
    QTest::newRow("LC_MESSAGES over LANG")
        << QStringList{"LANG=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << french;
    QTest::newRow("LC_ALL over LC_MESSAGES")
        << QStringList{"LC_ALL=de_DE.UTF-8", "LC_MESSAGES=fr_FR.UTF-8"} << german;
    QTest::newRow("LANGUAGE over LC_ALL") << QStringList{"LANGUAGE=fr", "LC_ALL=de_DE.UTF-8"} << french;
    // There is no Brazilian Portuguese, so the list goes on to French; LANG would only count if
    // nothing in the list did.
    QTest::newRow("LANGUAGE's first that Forkwise has")
        << QStringList{"LANGUAGE=pt_BR:fr", "LANG=de_DE.UTF-8"} << french;
    // English has no translator to be found, yet it must end the search: going on to the next
    // entry would show German to someone who prefers English.
    QTest::newRow("English first in LANGUAGE")
        << QStringList{"LANGUAGE=en:de", "LANG=de_DE.UTF-8"} << english;
    QTest::newRow("no translation") << QStringList{"LANG=ja_JP.UTF-8"} << english;
    // gettext ignores LANGUAGE in the C locale, and so does Forkwise; C.UTF-8 is no C locale to it.
    QTest::newRow("LANGUAGE with LC_ALL=C") << QStringList{"LANGUAGE=de", "LC_ALL=C"} << english;
    QTest::newRow("LANGUAGE with LANG=C") << QStringList{"LANGUAGE=de", "LANG=C"} << english;
    QTest::newRow("LANGUAGE with LANG=POSIX") << QStringList{"LANGUAGE=de", "LANG=POSIX"} << english;
    // With no locale variable set the locale is C, so LANGUAGE is ignored here as in the three
    // rows above.
    QTest::newRow("LANGUAGE alone") << QStringList{"LANGUAGE=de"} << english;
    QTest::newRow("LANGUAGE with LANG=C.UTF-8") << QStringList{"LANGUAGE=de", "LANG=C.UTF-8"} << german;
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
    // All four windows are shown, so that their layouts have given the controls their final sizes
    // before the texts are measured.
    TConfigureForm config(pairs);
    config.show();
    QByteArrayList appPaths;
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    launch.show();
    // Waits until the caption no longer ends in a blank, since the finished captions end in the
    // file name or a closing quotation mark. Measured earlier, the text would not yet have its
    // full width.
    QTRY_VERIFY(!control<QLabel>(launch, "LInfo")->text().endsWith(QLatin1Char(' ')));
    TAppSelectForm application;
    application.show();
    TFileTypeForm fileType;
    fileType.show();
    // The findings of all windows are collected before the check, so one failure lists every text
    // that is cut.
    QStringList cut;
    for (QWidget* form : std::initializer_list<QWidget*>{&config, &launch, &application, &fileType})
        cut << cutTexts(*form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
}

// A duplicate access key makes Alt and the letter reach one control only, a missing one none: in
// each window of each language every control that has one in English has one of its own.
void TestTranslations::accessKeysOnePerControl() {
    QFETCH(QString, language);
    QByteArrayList pairs;
    QByteArrayList appPaths;
    // The English keys are counted before the translator is installed; a form built after it would
    // have the keys of the language under test, and the comparison would prove nothing.
    const QMultiHash<QChar, QString> english = [&] {
        TConfigureForm config(pairs);
        return accessKeys(config);
    }();
    const Language translation(language);
    m_config->writeAssocFile("[TXT]\nEditor=/usr/bin/true\n");
    TConfigureForm config(pairs);
    TLaunchForm launch("/home/ann/notes.txt", appPaths);
    TAppSelectForm application;
    TFileTypeForm fileType;
    for (QWidget* form : std::initializer_list<QWidget*>{&config, &launch, &application, &fileType}) {
        const QMultiHash<QChar, QString> keys = accessKeys(*form);
        // On failure the message shows the texts that share the letter, for example two buttons
        // both marked with &A.
        for (const QChar key : keys.uniqueKeys())
            QVERIFY2(keys.count(key) == 1,
                     qPrintable(QStringList(keys.values(key)).join(QLatin1String(", "))));
        // No key occurs twice at this point, so equal sizes mean that as many controls have a key
        // as in English. The letters themselves may differ: the add button has Alt+A in English
        // and Alt+H in German.
        if (form == &config)
            QCOMPARE(keys.size(), english.size());
    }
}

// The window manager draws a dialog's title on a bar as wide as the dialog: the file-type dialog of
// 233 pixels cut its French and Spanish titles, for a new file type and for a copy.
void TestTranslations::dialogsHoldTheirTitles() {
    QFETCH(QString, language);
    const Language translation(language);
    TFileTypeForm create;
    TFileTypeForm copy;
    // The title is looked up in the context of TConfigureForm, so the test measures the translated
    // text; without a translation the English one is returned.
    copy.setWindowTitle(QCoreApplication::translate("TConfigureForm", "Copy file type"));
    TAppSelectForm application;
    // The width needed is worked out from the title each dialog has now, so the copy's title has
    // to be set before this loop.
    for (QWidget* dialog : std::initializer_list<QWidget*>{&create, &copy, &application})
        QVERIFY2(dialog->width() >= ModalForm::widthForWholeTitle(dialog->windowTitle()),
                 qPrintable(QStringLiteral("%1: %2 px").arg(dialog->windowTitle()).arg(dialog->width())));
    // Dialogs may grow for a longer title, but the English one must keep its width.
    if (language.startsWith(QLatin1String("en")))
        QCOMPARE(create.width(), 233); // the English dialogs as designed
}

// Every line of --help within 80 columns, also where the paths it names are long.
void TestTranslations::helpWithinTheTerminal() {
    QFETCH(QString, language);
    // The last part alone is 60 letters without a blank or a slash, and with the folder before it
    // the path is 85 columns even without the temporary directory, so it cannot fit on one line.
    // The folder's name has blanks in it as well.
    const QString longHome =
        m_config->directory() + QLatin1String("/a folder of a long name/") + QString(60, QLatin1Char('x'));
    const QString help = outputOf({QStringLiteral("--help")},
                                  {sessionOf(language), QLatin1String("XDG_CONFIG_HOME=") + longHome});
    // outputOf() returns an empty string when the program fails to run, and that would pass the
    // loop below.
    QVERIFY(help.contains(QLatin1String("forkwise")));
    // size() counts UTF-16 units, which equals columns for the Latin letters of these languages.
    for (const QString& line : help.split(QLatin1Char('\n')))
        QVERIFY2(line.size() <= 80, qPrintable(QStringLiteral("%1 columns: %2").arg(line.size()).arg(line)));
}

// The terminal's diagnostics in the session's language, each beginning with the program's name as
// the language punctuates it.
void TestTranslations::diagnostics_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("display");
    QTest::addColumn<QString>("firstLine");
    // Takes plain literals and decodes the expected line as UTF-8, which the quotation marks,
    // accents and no-break spaces need.
    const auto row = [](const char* name, const char* language, QStringList arguments, bool display,
                        const char* line) {
        QTest::newRow(name) << QString::fromLatin1(language) << arguments << display
                            << QString::fromUtf8(line);
    };
    row("English, unknown option", "en_US", {"-x"}, true, "forkwise: unknown option '-x'");
    row("German, unknown option", "de_DE", {"-x"}, true, "forkwise: unbekannte Option „-x“");
    // French puts a no-break space before the colon and inside the quotation marks, so even the
    // part after the program's name differs between the languages.
    row("French, unknown option", "fr_FR", {"-x"}, true, "forkwise\u00a0: option inconnue «\u00a0-x\u00a0»");
    row("Spanish, unknown option", "es_ES", {"-x"}, true, "forkwise: opción desconocida «-x»");
    row("English, no display", "en_US", {}, false,
        "forkwise: cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one");
    // Adjacent literals are joined by the compiler, so the expected text is a single line, as
    // firstLineOf() returns only one.
    row("German, no display", "de_DE", {}, false,
        "forkwise: Keine Verbindung zu einer Anzeige möglich: Setzen Sie DISPLAY oder WAYLAND_DISPLAY auf "
        "eine "
        "laufende Anzeige");
    row("French, no display", "fr_FR", {}, false,
        "forkwise\u00a0: impossible de se connecter à un affichage\u00a0: donnez à DISPLAY ou à "
        "WAYLAND_DISPLAY "
        "un affichage en cours d’exécution");
    row("Spanish, no display", "es_ES", {}, false,
        "forkwise: no se puede conectar a una pantalla: establezca DISPLAY o WAYLAND_DISPLAY en una pantalla "
        "en "
        "ejecución");
}

void TestTranslations::diagnostics() {
    QFETCH(QString, language);
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(QString, firstLine);
    QStringList environment{sessionOf(language)};
    // The leading "-" makes outputOf() remove the variable. QT_QPA_PLATFORM goes too, since a
    // platform such as offscreen would let the program start without a display.
    if (!display)
        environment << QStringLiteral("-DISPLAY") << QStringLiteral("-WAYLAND_DISPLAY")
                    << QStringLiteral("-QT_QPA_PLATFORM");
    QCOMPARE(firstLineOf(arguments, environment), firstLine);
}

// A desktop entry chosen as a program is named in the language of Forkwise's own texts: LANGUAGE
// over LANG, and LANGUAGE ignored in the C locale.
void TestTranslations::entryNamesInTheTextsLanguage_data() {
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("LANG") << QStringList{"LANG=de_DE.UTF-8"} << QByteArray("Texteditor");
    QTest::newRow("LANGUAGE over LANG")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=fr"} << QByteArray("Éditeur de texte");
    // The entry written below has no name in Brazilian Portuguese, so the next language in the
    // list is taken, ahead of the German of LANG.
    QTest::newRow("LANGUAGE's first the entry has")
        << QStringList{"LANG=de_DE.UTF-8", "LANGUAGE=pt_BR:fr"} << QByteArray("Éditeur de texte");
    // The C locale switches LANGUAGE off, which leaves the entry's plain Name although it has a
    // French one.
    QTest::newRow("LANGUAGE in the C locale")
        << QStringList{"LC_ALL=C", "LANGUAGE=fr"} << QByteArray("Text Editor");
}

void TestTranslations::entryNamesInTheTextsLanguage() {
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, name);
    // Lies in the row's own temporary directory and so goes away with it.
    const QString entry = m_config->directory() + QLatin1String("/editor.desktop");
    QFile file(entry);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nName=Text Editor\nName[de]=Texteditor\n"
               "Name[fr]=Éditeur de texte\nExec=editor %f\n");
    // Closed so that the text is written out before desktopEntryName() reads the file.
    file.close();
    // desktopEntryName() runs in the test process itself, so its own variables have to be changed,
    // where outputOf() can hand a prepared environment to a new process.
    const char* const variables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QHash<QByteArray, QByteArray> saved;
    for (const char* variable : variables) {
        // All four are saved and removed, also those the row does not set, as a LC_ALL from
        // outside would take precedence over the row's LANG.
        saved.insert(variable, qgetenv(variable));
        qunsetenv(variable);
    }
    for (const QString& setting : std::as_const(environment))
        qputenv(setting.section(QLatin1Char('='), 0, 0).toLatin1(),
                setting.section(QLatin1Char('='), 1).toUtf8());
    const QByteArray shown = desktopEntryName(QFile::encodeName(entry));
    // A null value marks a variable that was not set, and it is removed again instead of being
    // left behind empty.
    for (const char* variable : variables)
        saved.value(variable).isNull() ? qunsetenv(variable) : qputenv(variable, saved.value(variable));
    // Compared only after the variables are restored: a failing QCOMPARE returns at once, and the
    // rows after it would otherwise run with this row's language.
    QCOMPARE(shown, name);
}

// The tests create widgets, so this main makes a QApplication; the guiless one would not do.
QTEST_MAIN(TestTranslations)
#include "test_translations.moc"

/*
 * Checks what the program needs of its environment before it can start: a display and a home
 * directory. The first test runs the built program as a process of its own and compares its exit
 * status and each line of its standard error. The second calls the functions directly and changes
 * the variables of the test process itself, so it saves HOME and XDG_CONFIG_HOME first and puts
 * them back at its end.
 */
#include "../support/privateenvironment.h"
#include "app/startupchecks.h"
#include "store/location.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

class TestStartupChecks : public QObject {
    Q_OBJECT

private slots:
    void withoutADisplayItSaysSoAndExitsWithOne_data();
    void withoutADisplayItSaysSoAndExitsWithOne();
    void anUnsetHomeComesFromThePasswordDatabase_data();
    void anUnsetHomeComesFromThePasswordDatabase();
};

void TestStartupChecks::withoutADisplayItSaysSoAndExitsWithOne_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("language");
    QTest::addColumn<QByteArrayList>("lineEnds"); // what each line of standard error ends with
    // The texts begin at the colon because only the end of each line is compared; what the program
    // puts before it is left open.
    const QByteArray noDisplay =
        ": cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one";
    // The command stays the same in every language, so the English and the German service rows
    // both end with it.
    const QByteArray command =
        "dbus-update-activation-environment --systemd DISPLAY WAYLAND_DISPLAY XAUTHORITY XDG_CONFIG_HOME";
    QTest::newRow("configuration") << QStringList() << QByteArray("C.UTF-8") << QByteArrayList{noDisplay};
    QTest::newRow("launch") << QStringList{QStringLiteral("/home/ann/notes.txt")} << QByteArray("C.UTF-8")
                            << QByteArrayList{noDisplay};
    // Started by the session bus, the service has what the bus's activation environment holds.
    QTest::newRow("service") << QStringList{QStringLiteral("--service=0")} << QByteArray("C.UTF-8")
                             << QByteArrayList{noDisplay,
                                               ": the session bus starts the service in its activation "
                                               "environment, which needs the desktop session's DISPLAY "
                                               "or WAYLAND_DISPLAY; the session gives them to it with: " +
                                                   command};
    // Said before the application, which would install the translators, is made.
    QTest::newRow("service, German")
        << QStringList{QStringLiteral("--service=0")} << QByteArray("de_DE.UTF-8")
        << QByteArrayList{"Setzen Sie DISPLAY oder WAYLAND_DISPLAY auf eine laufende Anzeige",
                          "die Sitzung gibt sie ihr mit: " + command};
}

// Qt alone prints its advice to reinstall and aborts (exit status 134).
void TestStartupChecks::withoutADisplayItSaysSoAndExitsWithOne() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, language);
    QFETCH(QByteArrayList, lineEnds);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = privateEnvironment(home);
    // Without the first three, Qt finds no display and no platform, such as offscreen, that could
    // do without one. The other three would take precedence over the LANG set below.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(language));
    QProcess forkwise;
    forkwise.setProcessEnvironment(environment);
    forkwise.start(QStringLiteral(FORKWISE_BINARY), arguments);
    QVERIFY(forkwise.waitForFinished(30000));
    // Checked before the exit code, which means nothing after a crash: an abort by Qt would show
    // up here as CrashExit.
    QCOMPARE(forkwise.exitStatus(), QProcess::NormalExit);
    QCOMPARE(forkwise.exitCode(), 1);
    const QByteArray error = forkwise.readAllStandardError();
    // The last newline is cut off first, since splitting "a\nb\n" would give a third, empty line.
    const QByteArrayList lines = error.chopped(error.endsWith('\n') ? 1 : 0).split('\n');
    // The loop below uses one index for both lists, so their lengths have to agree first.
    QCOMPARE(lines.size(), lineEnds.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].endsWith(lineEnds[i]), error.constData());
}

void TestStartupChecks::anUnsetHomeComesFromThePasswordDatabase_data() {
    QTest::addColumn<bool>("unset");
    QTest::newRow("unset") << true;
    // A HOME that is set but empty must be treated like one that is not set.
    QTest::newRow("empty") << false;
}

void TestStartupChecks::anUnsetHomeComesFromThePasswordDatabase() {
    QFETCH(bool, unset);
    const QByteArray home = qgetenv("HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const QString accountHome = QFile::decodeName(::getpwuid(::geteuid())->pw_dir);
    if (unset)
        qunsetenv("HOME");
    else
        qputenv("HOME", "");
    // XDG_CONFIG_HOME would decide the association file's place instead of HOME, so it has to go
    // before the paths are compared.
    qunsetenv("XDG_CONFIG_HOME");
    // The path already comes from the account's entry while HOME is still unset or empty; the call
    // below then sets the variable itself.
    QCOMPARE(associationFilePath(), accountHome + QStringLiteral("/.config/Forkwise.INI"));
    useAccountHomeWhenHomeIsUnset();
    QCOMPARE(qEnvironmentVariable("HOME"), accountHome);
    // A HOME that has a value is kept, even if the directory does not exist or differs from the
    // account's.
    qputenv("HOME", "/home/elsewhere");
    useAccountHomeWhenHomeIsUnset();
    QCOMPARE(qgetenv("HOME"), QByteArray("/home/elsewhere"));
    QCOMPARE(associationFilePath(), QStringLiteral("/home/elsewhere/.config/Forkwise.INI"));
    qputenv("HOME", home);
    // qgetenv() gives a null array for an unset variable and an empty one for an empty value, so a
    // variable that was not there is not created.
    if (!configHome.isNull())
        qputenv("XDG_CONFIG_HOME", configHome);
}

QTEST_GUILESS_MAIN(TestStartupChecks)
#include "test_startupchecks.moc"

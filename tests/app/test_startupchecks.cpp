/*
 * Runs the built program without a display to see how it fails, and calls the home directory
 * functions in this process with HOME unset or empty. The first test works on a copy of the
 * environment that only the child gets. The second changes this process's own variables, so its
 * steps depend on their order.
 */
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
    void withoutADisplayOneLineAndExitCodeOne_data();
    void withoutADisplayOneLineAndExitCodeOne();
    void anUnsetHomeComesFromThePasswordDatabase_data();
    void anUnsetHomeComesFromThePasswordDatabase();
};

void TestStartupChecks::withoutADisplayOneLineAndExitCodeOne_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("configuration") << QStringList();
    QTest::newRow("launch") << QStringList{QStringLiteral("/home/ann/notes.txt")};
}

// Qt alone prints its advice to reinstall and aborts (exit status 134).
void TestStartupChecks::withoutADisplayOneLineAndExitCodeOne() {
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A platform inherited from the test run, such as offscreen, would let the program start
    // without a display.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess forkwise;
    forkwise.setProcessEnvironment(environment);
    forkwise.start(QStringLiteral(FORKWISE_BINARY), arguments);
    QVERIFY(forkwise.waitForFinished(30000));
    QCOMPARE(forkwise.exitStatus(), QProcess::NormalExit);
    QCOMPARE(forkwise.exitCode(), 1);
    const QByteArray error = forkwise.readAllStandardError();
    QCOMPARE(error.count('\n'), 1);
    QVERIFY2(
        error.endsWith(": cannot connect to a display: set DISPLAY or WAYLAND_DISPLAY to a running one\n"),
        error.constData());
}

void TestStartupChecks::anUnsetHomeComesFromThePasswordDatabase_data() {
    QTest::addColumn<bool>("unset");
    QTest::newRow("unset") << true;
    QTest::newRow("empty") << false;
}

void TestStartupChecks::anUnsetHomeComesFromThePasswordDatabase() {
    QFETCH(bool, unset);
    const QByteArray home = qgetenv("HOME");
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Decoded into a QString at once, because a later getpwuid() may overwrite the record it
    // returned.
    const QString accountHome = QFile::decodeName(::getpwuid(::geteuid())->pw_dir);
    if (unset)
        qunsetenv("HOME");
    else
        qputenv("HOME", "");
    // Otherwise XDG_CONFIG_HOME could decide the path, and HOME would not be tested.
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(associationFilePath(), accountHome + QStringLiteral("/.config/Forkwise.INI"));
    useAccountHomeWhenHomeIsUnset();
    QCOMPARE(qEnvironmentVariable("HOME"), accountHome);
    // A HOME that is set must survive the second call, and the path must follow it rather than
    // repeat the earlier answer.
    qputenv("HOME", "/home/elsewhere");
    useAccountHomeWhenHomeIsUnset();
    QCOMPARE(qgetenv("HOME"), QByteArray("/home/elsewhere"));
    QCOMPARE(associationFilePath(), QStringLiteral("/home/elsewhere/.config/Forkwise.INI"));
    qputenv("HOME", home);
    // Null means that the variable was unset, so it stays unset; one that was set but empty is put
    // back as empty.
    if (!configHome.isNull())
        qputenv("XDG_CONFIG_HOME", configHome);
}

QTEST_GUILESS_MAIN(TestStartupChecks)
#include "test_startupchecks.moc"

/*
 * Runs outside command-line tools on the files generated in the build directory and turns what
 * they report into test results. validates_data lists a program with its arguments, and validates
 * runs one such row at a time and goes by the exit code. The manual page is checked apart from
 * these, because man is judged by an empty error stream and by the text it renders as well.
 */
#include <QProcess>
#include <QtTest>

// The desktop's own checkers accept what Forkwise installs: its desktop entries, its AppStream
// metadata and its manual page.
class TestDesktopFiles : public QObject {
    Q_OBJECT

private slots:
    void validates_data();
    void validates();
    void manualPageRendersCleanly();
};

void TestDesktopFiles::validates_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");

    const QString built = QStringLiteral(FORKWISE_DATA_BUILD_DIR);
    QTest::newRow("menu entry") << "desktop-file-validate"
                                << QStringList{built + "/io.github.forkwise.Forkwise.desktop"};
    QTest::newRow("handler entry") << "desktop-file-validate"
                                   << QStringList{built + "/io.github.forkwise.Forkwise.Open.desktop"};
    QTest::newRow("metainfo") << "appstreamcli"
                              << QStringList{"validate", "--no-net", "--explain",
                                             built + "/" FORKWISE_APP_ID ".metainfo.xml"};
}

void TestDesktopFiles::validates() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);

    QProcess checker;
    // Merged, so that the failure text holds the checker's complaints whichever stream they were
    // written to.
    checker.setProcessChannelMode(QProcess::MergedChannels);
    checker.start(program, arguments);
    // A checker that is not installed never starts, so the wait returns false and the row fails
    // with errorString.
    QVERIFY2(checker.waitForFinished(-1), qPrintable(program + ": " + checker.errorString()));
    const QByteArray report = checker.readAll();
    QVERIFY2(checker.exitStatus() == QProcess::NormalExit && checker.exitCode() == 0, report.constData());
}

// groff reports unknown macros, bad escapes and broken font changes only as warnings.
void TestDesktopFiles::manualPageRendersCleanly() {
    QProcess man;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Fixes the line length, so that the phrase looked for below does not depend on the caller's
    // terminal.
    environment.insert("MANWIDTH", "80");
    man.setProcessEnvironment(environment);
    man.start("man", {"--warnings", "-E", "UTF-8", "-l", FORKWISE_DATA_BUILD_DIR "/forkwise.1"});
    QVERIFY2(man.waitForFinished(-1), qPrintable(man.errorString()));
    // Looked at before the exit code, so that a failure shows the warnings themselves.
    const QByteArray warnings = man.readAllStandardError();
    QVERIFY2(warnings.isEmpty(), warnings.constData());
    QCOMPARE(man.exitCode(), 0);
    QVERIFY(man.readAllStandardOutput().contains("forkwise - open one file type"));
}

QTEST_GUILESS_MAIN(TestDesktopFiles)
#include "test_desktopfiles.moc"

#include "desktop/startprogram.h"

#include "store/error.h"

#include <QtTest>

class TestStartProgram : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startsDirectly();
    void opensOtherFilesWithTheDesktop();
    void startsDesktopEntry();
    void desktopEntryFailureNamesTheEntry();
    void failures_data();
    void failures();
    void startedEnvironment_data();
    void startedEnvironment();

private:
    // An executable script at `path` that writes its arguments, each ended by NUL, to <path>.out;
    // first its working directory, when `recordDirectory` is set.
    static void writeRecorder(const QString& path, bool recordDirectory = false);
    void writeEntry(const QString& path, const QByteArray& content);
    static QByteArray waitForRecord(const QString& recorder);

    std::optional<QTemporaryDir> m_dir;
};

void TestStartProgram::init() {
    m_dir.emplace();
}

void TestStartProgram::writeRecorder(const QString& path, bool recordDirectory) {
    QFile script(path);
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(
        recordDirectory
            ? "#!/bin/sh\nprintf '%s\\0' \"$(pwd)\" \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n"
            : "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.out\"\n");
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QByteArray TestStartProgram::waitForRecord(const QString& recorder) {
    QFile file(recorder + QLatin1String(".out"));
    [&] { QTRY_VERIFY_WITH_TIMEOUT(file.exists(), 30000); }();
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestStartProgram::startsDirectly() {
    const QString program = m_dir->filePath(QStringLiteral("my program"));
    writeRecorder(program);
    // The marker a shell would leave goes to the test's own directory: one left in a shared one
    // would fail every later run.
    const QString marker = m_dir->filePath(QStringLiteral("gone"));
    const QByteArray parameters = "-x $(touch '" + QFile::encodeName(marker) + "') `id`; a|b \"q\" 'r'\n\x80";
    StartProgram(QFile::encodeName(program), {parameters}, {}, ShowCommandShow);
    QCOMPARE(waitForRecord(program), parameters + '\0');
    QVERIFY(!QFile::exists(marker));
}

// A configured file without execute permission goes to the desktop's opener, with its path.
void TestStartProgram::opensOtherFilesWithTheDesktop() {
    const QString opener = m_dir->filePath(QStringLiteral("xdg-open"));
    writeRecorder(opener);
    const QString document = m_dir->filePath(QStringLiteral("notes.odt"));
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_dir->path()) + ':' + path);
    StartProgram(QFile::encodeName(document), {"/home/ann/report.txt"}, {}, ShowCommandShow);
    qputenv("PATH", path);
    QCOMPARE(waitForRecord(opener), QFile::encodeName(document) + '\0');
}

void TestStartProgram::writeEntry(const QString& path, const QByteArray& content) {
    QFile entry(path);
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write(content);
}

// The entry's Exec line gives the argv, run directly in the entry's working directory.
void TestStartProgram::startsDesktopEntry() {
    const QString program = m_dir->filePath(QStringLiteral("my program"));
    writeRecorder(program, true);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("work dir")));
    const QString entry = m_dir->filePath(QStringLiteral("My App.Desktop"));
    writeEntry(entry, "[Desktop Entry]\nType=Application\nName=My App\nExec=\"" + QFile::encodeName(program) +
                          "\" --flag %f\nPath=" + QFile::encodeName(m_dir->filePath("work dir")) + "\n");
    const QByteArray file = "/home/ann/my notes $(touch gone).txt";
    StartProgram(QFile::encodeName(entry), {file}, {}, ShowCommandShow);
    const QByteArray directory = QFile::encodeName(QDir(m_dir->filePath("work dir")).canonicalPath());
    QCOMPARE(waitForRecord(program), directory + '\0' + "--flag" + '\0' + file + '\0');
    QVERIFY(!QFile::exists(QStringLiteral("gone")));
}

void TestStartProgram::desktopEntryFailureNamesTheEntry() {
    const QString entry = m_dir->filePath(QStringLiteral("site.desktop"));
    writeEntry(entry, "[Desktop Entry]\nType=Link\nURL=https://example.org/\n");
    try {
        StartProgram(QFile::encodeName(entry), {"a.txt"}, {}, ShowCommandShow);
        QFAIL("the start did not fail");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), "Unable to start " + entry + ": it is not an application");
    }
}

void TestStartProgram::failures_data() {
    QTest::addColumn<QByteArray>("content"); // of the file at the program path; empty: no file
    QTest::addColumn<QByteArray>("parameters");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no such file") << QByteArray() << QByteArray("a.txt") << "No such file or directory";
    QTest::newRow("cannot be executed")
        << QByteArray("no interpreter line\n") << QByteArray("a.txt") << "Exec format error";
    QTest::newRow("NUL in the parameters")
        << QByteArray("#!/bin/sh\n") << QByteArray("a\0b", 3) << "Invalid argument";
}

void TestStartProgram::failures() {
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, parameters);
    QFETCH(QString, reason);
    const QString program = m_dir->filePath(QStringLiteral("editor"));
    if (!content.isEmpty()) {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    try {
        StartProgram(QFile::encodeName(program), {parameters}, {}, ShowCommandShow);
        QFAIL("the start did not fail");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), "Unable to start " + program + ": " + reason);
    }
}

// The ids that started Forkwise stay with it; a token asked for the program goes to the program.
void TestStartProgram::startedEnvironment_data() {
    QTest::addColumn<QByteArrayList>("environment");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArrayList>("expected");
    const QByteArrayList own{"PATH=/usr/bin", "DESKTOP_STARTUP_ID=forkwise_TIME1",
                             "XDG_ACTIVATION_TOKEN=mine", "DESKTOP_STARTUP_IDS=kept", "LANG=C.UTF-8"};
    QTest::newRow("X: none") << own << QByteArray()
                             << QByteArrayList{"PATH=/usr/bin", "DESKTOP_STARTUP_IDS=kept", "LANG=C.UTF-8"};
    QTest::newRow("Wayland: its own") << own << QByteArray("t0k3n")
                                      << QByteArrayList{"PATH=/usr/bin", "DESKTOP_STARTUP_IDS=kept",
                                                        "LANG=C.UTF-8", "XDG_ACTIVATION_TOKEN=t0k3n"};
    QTest::newRow("a token with NUL is none")
        << QByteArrayList{"HOME=/home/ann"} << QByteArray("a\0b", 3) << QByteArrayList{"HOME=/home/ann"};
}

void TestStartProgram::startedEnvironment() {
    QFETCH(QByteArrayList, environment);
    QFETCH(QByteArray, token);
    QFETCH(QByteArrayList, expected);
    QCOMPARE(startedProgramEnvironment(environment, token), expected);
}

QTEST_GUILESS_MAIN(TestStartProgram)
#include "test_startprogram.moc"

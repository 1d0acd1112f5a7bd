#include "app/commandline.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <vector>

Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void arguments_data();
    void arguments();
    void requests_data();
    void requests();
    void service_data();
    void service();
    void printsOnlyWhatIsAsked_data();
    void printsOnlyWhatIsAsked();
    void programAnswersWithoutDisplay_data();
    void programAnswersWithoutDisplay();
    void writeErrorIsReported();
    void windowsBelongToTheEntryThatStartedThem();
};

void TestCommandLine::arguments_data() {
    QTest::addColumn<QByteArrayList>("elements"); // argv after the program's name
    QTest::addColumn<QByteArrayList>("expected");

    QTest::newRow("none") << QByteArrayList{} << QByteArrayList{};
    QTest::newRow("empty element") << QByteArrayList{""} << QByteArrayList{};
    QTest::newRow("blanks and tabs only") << QByteArrayList{" ", "\t \t"} << QByteArrayList{};
    QTest::newRow("control characters only") << QByteArrayList{"\x01\x1f\r\n", "\x0b"} << QByteArrayList{};
    QTest::newRow("one file") << QByteArrayList{"/home/ann/report.txt"}
                              << QByteArrayList{"/home/ann/report.txt"};
    QTest::newRow("spaces inside stay one argument")
        << QByteArrayList{"/home/ann/my report.txt"} << QByteArrayList{"/home/ann/my report.txt"};
    QTest::newRow("blanks around a name are kept")
        << QByteArrayList{" a.txt\t"} << QByteArrayList{" a.txt\t"};
    QTest::newRow("quotes stay") << QByteArrayList{"\"C:\\DOCS\\A.TXT\""}
                                 << QByteArrayList{"\"C:\\DOCS\\A.TXT\""};
    QTest::newRow("two files, both counted")
        << QByteArrayList{"a.txt", "b.txt"} << QByteArrayList{"a.txt", "b.txt"};
    QTest::newRow("blank elements between files")
        << QByteArrayList{" ", "a.txt", "", "\t", "b"} << QByteArrayList{"a.txt", "b"};
    QTest::newRow("one visible character") << QByteArrayList{"!"} << QByteArrayList{"!"};
    QTest::newRow("DEL and bytes above 127")
        << QByteArrayList{"\x7f", "\xff\xfe.txt"} << QByteArrayList{"\x7f", "\xff\xfe.txt"};
    QTest::newRow("named like a toolkit option")
        << QByteArrayList{"-style", "-reverse"} << QByteArrayList{"-style", "-reverse"};
}

void TestCommandLine::arguments() {
    QFETCH(QByteArrayList, elements);
    QFETCH(QByteArrayList, expected);
    std::vector<const char*> argv{"forkwise"};
    for (const QByteArray& element : elements)
        argv.push_back(element.constData());
    argv.push_back(nullptr);
    QCOMPARE(commandArguments(int(argv.size()) - 1, argv.data()), expected);
}

void TestCommandLine::requests_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<QByteArray>("file");
    using R = CommandLine::Request;

    QTest::newRow("nothing") << QByteArrayList{} << R::Configure << QByteArray();
    QTest::newRow("a file") << QByteArrayList{"notes.txt"} << R::Launch << QByteArray("notes.txt");
    QTest::newRow("help") << QByteArrayList{"--help"} << R::Help << QByteArray();
    QTest::newRow("version") << QByteArrayList{"--version"} << R::Version << QByteArray();
    QTest::newRow("help beside a file") << QByteArrayList{"--help", "a.txt"} << R::Help << QByteArray();
    QTest::newRow("-- before a file named like an option")
        << QByteArrayList{"--", "--help"} << R::Launch << QByteArray("--help");
    QTest::newRow("-- before --") << QByteArrayList{"--", "--"} << R::Launch << QByteArray("--");
    QTest::newRow("-- alone") << QByteArrayList{"--"} << R::Configure << QByteArray();
    QTest::newRow("-- before two files, the first counts")
        << QByteArrayList{"--", "a.txt", "b.txt"} << R::Launch << QByteArray("a.txt");
    // Only the first argument can be an option; everything else stays a file, as it always was.
    QTest::newRow("an option after a file")
        << QByteArrayList{"a.txt", "--help"} << R::Launch << QByteArray("a.txt");
    QTest::newRow("an unknown option is a file")
        << QByteArrayList{"--verbose"} << R::Launch << QByteArray("--verbose");
    QTest::newRow("a short option is a file") << QByteArrayList{"-h"} << R::Launch << QByteArray("-h");
    QTest::newRow("help in other case is a file")
        << QByteArrayList{"--HELP"} << R::Launch << QByteArray("--HELP");
    QTest::newRow("an abbreviation is a file")
        << QByteArrayList{"--vers"} << R::Launch << QByteArray("--vers");
    QTest::newRow("a value given to help is a file")
        << QByteArrayList{"--help=all"} << R::Launch << QByteArray("--help=all");
    QTest::newRow("a single dash is a file") << QByteArrayList{"-"} << R::Launch << QByteArray("-");
}

void TestCommandLine::requests() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(QByteArray, file);
    const CommandLine commandLine = parseCommandLine(arguments);
    QCOMPARE(commandLine.request, request);
    QCOMPARE(commandLine.file, file);
}

// "--service" takes an idle period of whole seconds, or none; anything else stays a file, as an
// unknown option does.
void TestCommandLine::service_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<int>("idleSeconds");
    using R = CommandLine::Request;
    const int standard = CommandLine::DefaultIdleSeconds;

    QTest::newRow("the default period") << QByteArrayList{"--service"} << R::Service << standard;
    QTest::newRow("a period") << QByteArrayList{"--service=60"} << R::Service << 60;
    QTest::newRow("no period at all") << QByteArrayList{"--service=0"} << R::Service << 0;
    QTest::newRow("a day") << QByteArrayList{"--service=86400"} << R::Service << 86400;
    QTest::newRow("more than a day is a file") << QByteArrayList{"--service=86401"} << R::Launch << standard;
    QTest::newRow("an empty period is a file") << QByteArrayList{"--service="} << R::Launch << standard;
    QTest::newRow("a negative period is a file") << QByteArrayList{"--service=-1"} << R::Launch << standard;
    QTest::newRow("a signed period is a file") << QByteArrayList{"--service=+5"} << R::Launch << standard;
    QTest::newRow("a period with a unit is a file")
        << QByteArrayList{"--service=5s"} << R::Launch << standard;
    QTest::newRow("other case is a file") << QByteArrayList{"--Service"} << R::Launch << standard;
    QTest::newRow("after -- it is a file") << QByteArrayList{"--", "--service"} << R::Launch << standard;
    QTest::newRow("after a file it is ignored")
        << QByteArrayList{"a.txt", "--service"} << R::Launch << standard;
}

void TestCommandLine::service() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(int, idleSeconds);
    const CommandLine commandLine = parseCommandLine(arguments);
    QCOMPARE(commandLine.request, request);
    QCOMPARE(commandLine.idleSeconds, idleSeconds);
    if (request == CommandLine::Request::Launch)
        QCOMPARE(commandLine.file, arguments.constFirst() == "--" ? arguments.at(1) : arguments.constFirst());
}

void TestCommandLine::printsOnlyWhatIsAsked_data() {
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<bool>("prints");
    QTest::newRow("help") << CommandLine::Request::Help << true;
    QTest::newRow("version") << CommandLine::Request::Version << true;
    QTest::newRow("launch") << CommandLine::Request::Launch << false;
    QTest::newRow("configure") << CommandLine::Request::Configure << false;
    QTest::newRow("service") << CommandLine::Request::Service << false;
}

void TestCommandLine::printsOnlyWhatIsAsked() {
    QFETCH(CommandLine::Request, request);
    QFETCH(bool, prints);
    std::FILE* out = std::tmpfile();
    QVERIFY(out);
    const std::optional<int> exitCode = printRequestedText({request, "a.txt"}, out);
    const long written = std::ftell(out);
    std::fclose(out);
    QCOMPARE(exitCode.has_value(), prints);
    QCOMPARE(written > 0, prints);
    if (prints)
        QCOMPARE(*exitCode, 0);
}

// The real program: it prints, ends with 0 and opens no window, so no display is needed.
void TestCommandLine::programAnswersWithoutDisplay_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("help") << "--help"
                          << QStringList{"Usage: forkwise [FILE]", "forkwise -- FILE",       "--version",
                                         "/config/Forkwise.INI.",  "/config/mimeapps.list.", "man forkwise"};
    QTest::newRow("version") << "--version" << QStringList{"forkwise " FORKWISE_VERSION "\n", "License MIT"};
}

void TestCommandLine::programAnswersWithoutDisplay() {
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(FORKWISE_BINARY, {option});
    QVERIFY2(program.waitForFinished(10000), qPrintable(program.errorString()));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    for (const QString& text : expected)
        QVERIFY2(out.contains(text), qPrintable(text + " not in:\n" + out));
}

// A help that could not be written is no success: a full disk is said and fails.
void TestCommandLine::writeErrorIsReported() {
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        QSKIP("no /dev/full");
    const std::optional<int> exitCode = printRequestedText({CommandLine::Request::Help, {}}, full);
    std::fclose(full);
    QCOMPARE(exitCode, std::optional<int>(1));
}

// A file is opened through the file entry, the configuration window through the menu entry: the
// desktop shows the name and icon of the entry a window belongs to.
void TestCommandLine::windowsBelongToTheEntryThatStartedThem() {
    QCOMPARE(desktopFileName(parseCommandLine({"notes.txt"})),
             QStringLiteral("io.github.forkwise.Forkwise.Open"));
    QCOMPARE(desktopFileName(parseCommandLine({"--", "--help"})),
             QStringLiteral("io.github.forkwise.Forkwise.Open"));
    QCOMPARE(desktopFileName(parseCommandLine({})), QStringLiteral("forkwise"));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"

/*
 * Checks how the program turns its command line into a request and acts on it. One group of tests
 * works in this process: raw argv elements are filtered into arguments, the arguments are parsed
 * into a request with its files and service settings, and the request decides the text printed and
 * the desktop entry that windows belong to. The other group starts the built program with an
 * environment based on a temporary home and judges it by its exit code, its output streams and the
 * files it leaves. Most in-process cases are tables of rows, while the test of the open-with
 * options is one sequence whose steps depend on the state left by the earlier ones.
 */
#include "../support/privateenvironment.h"
#include "app/commandline.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <cstdio>
#include <vector>

// QTest stores the cells of a data table by their meta type. This declaration makes the enum known
// to that system, so that addColumn and QFETCH can carry a request; it has to stand at global
// scope, ahead of the first use.
Q_DECLARE_METATYPE(CommandLine::Request)

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs slots by name: a slot ending in _data fills the table, and the slot without the
    // suffix then runs once for each row. Renaming one of a pair without the other separates the
    // test from its rows.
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
    void unknownOptionIsAnError();
    void updatesOpenWithOnRequest();
    void writeErrorIsReported();
    void windowsBelongToTheEntryThatStartedThem();
};

// The rows fix one rule: an element goes when it holds nothing above the space character (0x20),
// and otherwise stays byte for byte. So "\t \t" vanishes, while " a.txt\t" keeps both its blank
// and its tab. Nothing is split, trimmed or unquoted.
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
    // The lower edge of what counts as visible: "!" is 0x21, the first byte after the space.
    QTest::newRow("one visible character") << QByteArrayList{"!"} << QByteArrayList{"!"};
    // File names are bytes, not text. 0xff and 0xfe never occur in valid UTF-8, so a detour
    // through QString could change this name and the file would no longer be found.
    QTest::newRow("DEL and bytes above 127")
        << QByteArrayList{"\x7f", "\xff\xfe.txt"} << QByteArrayList{"\x7f", "\xff\xfe.txt"};
    // QApplication would take both of these for itself. The filter tested here has to leave them
    // in place.
    QTest::newRow("named like a toolkit option")
        << QByteArrayList{"-style", "-reverse"} << QByteArrayList{"-style", "-reverse"};
}

void TestCommandLine::arguments() {
    QFETCH(QByteArrayList, elements);
    QFETCH(QByteArrayList, expected);
    // Slot 0 stands for the program's name, which the expected lists leave out. The pointers added
    // below belong to the byte arrays in `elements`, which must stay alive and unchanged until the
    // call is over.
    std::vector<const char*> argv{"forkwise"};
    for (const QByteArray& element : elements)
        argv.push_back(element.constData());
    // Ends the array with a null pointer as main() gets it. The count passed on excludes it: two
    // files make a vector of 4 entries and an argument count of 3.
    argv.push_back(nullptr);
    QCOMPARE(commandArguments(int(argv.size()) - 1, argv.data()), expected);
}

void TestCommandLine::requests_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<bool>("existing"); // whether the first argument names an existing file
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<QByteArrayList>("files");
    using R = CommandLine::Request;

    QTest::newRow("nothing") << QByteArrayList{} << false << R::Configure << QByteArrayList();
    QTest::newRow("a file") << QByteArrayList{"notes.txt"} << true << R::Launch
                            << QByteArrayList{"notes.txt"};
    QTest::newRow("a file not there")
        << QByteArrayList{"notes.txt"} << false << R::Launch << QByteArrayList{"notes.txt"};
    // The %20 has to survive: parsing neither decodes a URI nor turns it into a path.
    QTest::newRow("a URI stays as given") << QByteArrayList{"file:///tmp/a%20b.txt"} << false << R::Launch
                                          << QByteArrayList{"file:///tmp/a%20b.txt"};
    QTest::newRow("help") << QByteArrayList{"--help"} << false << R::Help << QByteArrayList();
    QTest::newRow("version") << QByteArrayList{"--version"} << false << R::Version << QByteArrayList();
    QTest::newRow("update the registration")
        << QByteArrayList{"--update-open-with"} << false << R::UpdateOpenWith << QByteArrayList();
    QTest::newRow("take the registration back")
        << QByteArrayList{"--remove-open-with"} << false << R::RemoveOpenWith << QByteArrayList();
    // Help drops whatever follows it, so the list of files is expected to be empty.
    QTest::newRow("help beside a file")
        << QByteArrayList{"--help", "a.txt"} << false << R::Help << QByteArrayList();
    QTest::newRow("-- before a file named like an option")
        << QByteArrayList{"--", "--help"} << false << R::Launch << QByteArrayList{"--help"};
    // Only the first "--" is taken as the separator; the second is already a file name.
    QTest::newRow("-- before --") << QByteArrayList{"--", "--"} << false << R::Launch << QByteArrayList{"--"};
    // With the separator gone nothing is left to open, which gives the same result as an empty
    // command line.
    QTest::newRow("-- alone") << QByteArrayList{"--"} << false << R::Configure << QByteArrayList();
    QTest::newRow("-- before two files")
        << QByteArrayList{"--", "a.txt", "-b.txt"} << false << R::Launch << QByteArrayList{"a.txt", "-b.txt"};
    QTest::newRow("-- before a name no file has")
        << QByteArrayList{"--", "-x"} << false << R::Launch << QByteArrayList{"-x"};
    // The repeated b.doc shows that the list is neither sorted nor freed of duplicates.
    QTest::newRow("several files, in their order") << QByteArrayList{"b.doc", "a.txt", "b.doc"} << true
                                                   << R::Launch << QByteArrayList{"b.doc", "a.txt", "b.doc"};
    // Only the first argument can be an option; everything else is a file.
    QTest::newRow("an option after a file") << QByteArrayList{"a.txt", "--help", "--"} << false << R::Launch
                                            << QByteArrayList{"a.txt", "--help", "--"};
    // An unknown option comes back in `files`, unlike help or version, which leave that list
    // empty.
    QTest::newRow("an unknown option")
        << QByteArrayList{"--verbose"} << false << R::UnknownOption << QByteArrayList{"--verbose"};
    QTest::newRow("a short option") << QByteArrayList{"-h"} << false << R::UnknownOption
                                    << QByteArrayList{"-h"};
    QTest::newRow("help in other case")
        << QByteArrayList{"--HELP"} << false << R::UnknownOption << QByteArrayList{"--HELP"};
    QTest::newRow("an abbreviation") << QByteArrayList{"--vers"} << false << R::UnknownOption
                                     << QByteArrayList{"--vers"};
    QTest::newRow("a value given to help")
        << QByteArrayList{"--help=all"} << false << R::UnknownOption << QByteArrayList{"--help=all"};
    QTest::newRow("a single dash") << QByteArrayList{"-"} << false << R::UnknownOption << QByteArrayList{"-"};
    // A file that exists is opened, whatever its name begins with.
    QTest::newRow("an existing file named like an option")
        << QByteArrayList{"-x"} << true << R::Launch << QByteArrayList{"-x"};
    QTest::newRow("an existing file named like a long option")
        << QByteArrayList{"--verbose"} << true << R::Launch << QByteArrayList{"--verbose"};
}

void TestCommandLine::requests() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(bool, existing);
    QFETCH(CommandLine::Request, request);
    QFETCH(QByteArrayList, files);
    // The check ignores the name it is asked about and gives the row's answer for any argument.
    const CommandLine commandLine = parseCommandLine(arguments, [&](const QByteArray&) { return existing; });
    QCOMPARE(commandLine.request, request);
    QCOMPARE(commandLine.files, files);
}

// "--service" and "--replace-service" take an idle period of whole seconds, or none; anything else
// is an unknown option (unless a file of that name exists).
void TestCommandLine::service_data() {
    QTest::addColumn<QByteArrayList>("arguments");
    QTest::addColumn<CommandLine::Request>("request");
    QTest::addColumn<int>("idleSeconds");
    QTest::addColumn<bool>("replacing");
    using R = CommandLine::Request;
    // Rows that do not end as a service request expect this default and `replacing` false. A
    // period that fails to parse must therefore leave no trace: "--replace-service=5s" may not
    // come back with `replacing` set.
    const int standard = CommandLine::DefaultIdleSeconds;

    QTest::newRow("the default period") << QByteArrayList{"--service"} << R::Service << standard << false;
    QTest::newRow("a period") << QByteArrayList{"--service=60"} << R::Service << 60 << false;
    QTest::newRow("no period at all") << QByteArrayList{"--service=0"} << R::Service << 0 << false;
    // The upper limit is inclusive: 24 * 60 * 60 = 86400 is accepted, and 86401 in the next row is
    // not.
    QTest::newRow("a day") << QByteArrayList{"--service=86400"} << R::Service << 86400 << false;
    QTest::newRow("more than a day is an unknown option")
        << QByteArrayList{"--service=86401"} << R::UnknownOption << standard << false;
    QTest::newRow("an empty period is an unknown option")
        << QByteArrayList{"--service="} << R::UnknownOption << standard << false;
    QTest::newRow("a negative period is an unknown option")
        << QByteArrayList{"--service=-1"} << R::UnknownOption << standard << false;
    // Common number parsers such as strtol accept a leading plus, so a successful conversion alone
    // is not enough to accept a period.
    QTest::newRow("a signed period is an unknown option")
        << QByteArrayList{"--service=+5"} << R::UnknownOption << standard << false;
    QTest::newRow("a period with a unit is an unknown option")
        << QByteArrayList{"--service=5s"} << R::UnknownOption << standard << false;
    QTest::newRow("other case is an unknown option")
        << QByteArrayList{"--Service"} << R::UnknownOption << standard << false;
    QTest::newRow("replacing, the default period")
        << QByteArrayList{"--replace-service"} << R::Service << standard << true;
    QTest::newRow("replacing, a period") << QByteArrayList{"--replace-service=0"} << R::Service << 0 << true;
    QTest::newRow("replacing, a period with a unit is an unknown option")
        << QByteArrayList{"--replace-service=5s"} << R::UnknownOption << standard << false;
    QTest::newRow("a prefix of it is an unknown option")
        << QByteArrayList{"--replace"} << R::UnknownOption << standard << false;
    QTest::newRow("after -- it is a file")
        << QByteArrayList{"--", "--service"} << R::Launch << standard << false;
    // Ignored only as an option: the test expects both arguments back as files.
    QTest::newRow("after a file it is ignored")
        << QByteArrayList{"a.txt", "--service"} << R::Launch << standard << false;
}

void TestCommandLine::service() {
    QFETCH(QByteArrayList, arguments);
    QFETCH(CommandLine::Request, request);
    QFETCH(int, idleSeconds);
    QFETCH(bool, replacing);
    const CommandLine commandLine = parseCommandLine(arguments);
    QCOMPARE(commandLine.request, request);
    QCOMPARE(commandLine.idleSeconds, idleSeconds);
    QCOMPARE(commandLine.replacing, replacing);
    // Launch rows must also return their files, without a leading separator: {"--", "--service"}
    // gives {"--service"}, while {"a.txt", "--service"} stays whole.
    if (request == CommandLine::Request::Launch)
        QCOMPARE(commandLine.files, arguments.constFirst() == "--" ? arguments.mid(1) : arguments);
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
    // The result is empty when the request is not one for text, so a caller can tell "nothing to
    // print" from "printed, exit with 0". A file is passed along in each row to show that its
    // presence makes no difference.
    const std::optional<int> exitCode = printRequestedText({request, {"a.txt"}}, out);
    // The position in a new file starts at 0 and also counts bytes still in the stdio buffer, so
    // it gives the amount printed without a flush. It has to be taken before the stream is closed.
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
    // The paths are given only by their tails, since the temporary home in front of them has
    // another name on every run. The punctuation after them belongs to the expected text.
    QTest::newRow("help") << "--help"
                          << QStringList{"Usage: forkwise [FILE]", "forkwise -- FILE",       "--version",
                                         "/config/Forkwise.INI.",  "/config/mimeapps.list,", "man forkwise"};
    // The version macro must expand to a string literal, because the compiler joins it with its
    // neighbours. The newline after it makes sure that the line ends with the version.
    QTest::newRow("version") << "--version" << QStringList{"forkwise " FORKWISE_VERSION "\n", "License MIT"};
}

void TestCommandLine::programAnswersWithoutDisplay() {
    QFETCH(QString, option);
    QFETCH(QStringList, expected);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = privateEnvironment(home);
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // A platform such as "offscreen" set here would let a GUI application start without a display
    // and hide that one had been created.
    environment.remove("QT_QPA_PLATFORM");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(FORKWISE_BINARY, {option});
    QVERIFY2(program.waitForFinished(10000), qPrintable(program.errorString()));
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    QCOMPARE(program.readAllStandardError(), QByteArray());
    // Stands before the exit code because QProcess gives a meaningful code only for a process that
    // did not crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    for (const QString& text : expected)
        QVERIFY2(out.contains(text), qPrintable(text + " not in:\n" + out));
}

// GNU's convention: an unknown option is said on standard error with the way out, and exit code 2;
// no window opens, so no display is needed.
void TestCommandLine::unknownOptionIsAnError() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = privateEnvironment(home);
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    QProcess program;
    program.setProcessEnvironment(environment);
    // An existing file wins over an option, so the program runs in the new temporary directory,
    // where no file named "--verbose" can turn the error into a launch.
    program.setWorkingDirectory(home.path());
    program.start(FORKWISE_BINARY, {"--verbose"});
    QVERIFY2(program.waitForFinished(10000), qPrintable(program.errorString()));
    QCOMPARE(program.readAllStandardOutput(), QByteArray());
    const QByteArray error = program.readAllStandardError();
    QVERIFY2(error.contains("unknown option '--verbose'") && error.contains("forkwise -- '--verbose'"),
             error.constData());
    QCOMPARE(program.exitCode(), 2);
    // The test never creates this directory, so its presence would mean that the program wrote its
    // configuration before it rejected the option.
    QVERIFY2(!QFileInfo::exists(home.filePath("config")), "the configuration was touched");
}

// --update-open-with registers the types written into the association file by hand, with GIO's
// view of a home of its own; a list it cannot write, or a GIO it cannot load, is said, and the exit
// code is 1.
void TestCommandLine::updatesOpenWithOnRequest() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QString config = home.filePath("config");
    const QString applications = home.filePath("sys/applications");
    QVERIFY(QDir().mkpath(config) && QDir().mkpath(applications));
    // XDG_DATA_DIRS is pointed at "sys" below, which would hide the system's MIME database. The
    // link brings it back, so that the extension TXT can be resolved to text/plain.
    QVERIFY(QFile::link("/usr/share/mime", home.filePath("sys/mime")));
    // Opening for writing alone empties an existing file, so each call replaces the whole content.
    // The file is closed when the lambda returns, before any program is started to read it.
    const auto write = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    // The entry names "true" because a usable entry needs a program that is found on the PATH; a
    // later step breaks just that.
    QVERIFY(write(applications + "/io.github.forkwise.Forkwise.Open.desktop",
                  "[Desktop Entry]\nType=Application\nName=Forkwise\nExec=true %u\n"));
    QVERIFY(write(config + "/Forkwise.INI", "[FileTypes]\nTypes=TXT\n[TXT]\nEditor=/usr/bin/true\n"));
    QProcessEnvironment environment = privateEnvironment(home);
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // GIO also reads association lists named after the current desktop. Together with the
    // redirected directories below, this keeps the machine's own associations out of the result.
    environment.remove("XDG_CURRENT_DESKTOP");
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_DIRS", home.filePath("etc"));
    environment.insert("XDG_DATA_DIRS", home.filePath("sys"));
    // The environment is captured by reference, so variables set or removed between the steps
    // below apply to the next run. A program that does not start or finish gives -1, which matches
    // neither of the expected codes 0 and 1.
    const auto run = [&](QByteArray& error) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(FORKWISE_BINARY, {"--update-open-with"});
        if (!program.waitForFinished(10000))
            return -1;
        error = program.readAllStandardError();
        return program.exitCode();
    };
    QByteArray error;
    QCOMPARE(run(error), 0);
    QCOMPARE(error, QByteArray());
    QFile list(config + "/mimeapps.list");
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(),
             QByteArray("[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n"));
    // Closed after each look, so that the next open starts at the first byte of whatever file has
    // the name by then.
    list.close();

    // An entry the desktop cannot use, or none, is said; nothing is written meanwhile.
    const QString entry = applications + "/io.github.forkwise.Forkwise.Open.desktop";
    QVERIFY(write(entry, "[Desktop Entry]\nType=Application\nName=Forkwise\nExec=forkwise-elsewhere %u\n"));
    QCOMPARE(run(error), 1);
    QVERIFY2(error.contains("its program forkwise-elsewhere is not found on the PATH"), error.constData());
    QVERIFY(QFile::remove(entry));
    QCOMPARE(run(error), 1);
    QVERIFY2(error.contains("io.github.forkwise.Forkwise.Open.desktop is not installed"), error.constData());
    // Restores a usable entry, so that the next failure can come only from GIO. This run registers
    // the same type a second time, and the exact comparison further down shows that it added no
    // duplicate.
    QVERIFY(write(entry, "[Desktop Entry]\nType=Application\nName=Forkwise\nExec=true %u\n"));
    QCOMPARE(run(error), 0);

    // GIO is opened only when asked: one that cannot be loaded is said, and the list stays as it was.
    QTemporaryDir brokenLibraries;
    // The dynamic loader searches LD_LIBRARY_PATH before the system's directories and fails on
    // this text file. That the program can still report the failure itself shows that it starts
    // without GIO.
    QVERIFY(brokenLibraries.isValid() && write(brokenLibraries.filePath("libgio-2.0.so.0"), "not a library"));
    environment.insert("LD_LIBRARY_PATH", brokenLibraries.path());
    QCOMPARE(run(error), 1);
    QVERIFY2(error.startsWith("forkwise: GIO cannot be loaded: "), error.constData());
    // Needed for the steps below, which have to fail or succeed for reasons other than a missing
    // GIO.
    environment.remove("LD_LIBRARY_PATH");
    QVERIFY(list.open(QIODevice::ReadOnly));
    QCOMPARE(list.readAll(),
             QByteArray("[Added Associations]\ntext/plain=io.github.forkwise.Forkwise.Open.desktop;\n"));
    list.close();

    // Taken back, the list is as it was before: Forkwise made all of it.
    {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(FORKWISE_BINARY, {"--remove-open-with"});
        QVERIFY(program.waitForFinished(10000));
        QCOMPARE(program.exitCode(), 0);
        // The file itself remains: it must still open, and only its content is gone.
        QVERIFY(list.open(QIODevice::ReadOnly));
        QCOMPARE(list.readAll(), QByteArray());
        list.close();
    }

    // A list that is no file is never replaced; nor is a read-only one, where that holds (not
    // for root).
    QVERIFY(write(config + "/Forkwise.INI", "[FileTypes]\nTypes=\n"));
    QVERIFY(list.setPermissions(QFileDevice::ReadOwner));
    // Tries the permission instead of asking for the user: root can open a read-only file for
    // writing, and the check is then skipped. Such an open truncates the list, which does no harm
    // as it is already empty.
    if (!list.open(QIODevice::WriteOnly)) {
        QCOMPARE(run(error), 1);
        QCOMPARE(error, QByteArray("forkwise: Unable to write to mimeapps.list.\n"));
    }
    list.close();
    // Removing a file needs write permission on its directory, not on the file, so the read-only
    // list can go. A directory then takes its name.
    QVERIFY(list.remove() && QDir().mkdir(list.fileName()));
    QCOMPARE(run(error), 1);
    QVERIFY2(error.startsWith("forkwise: Unable to read mimeapps.list: "), error.constData());
    QVERIFY(QFileInfo(list.fileName()).isDir());
}

// A help that could not be written is no success: a full disk is said and fails.
void TestCommandLine::writeErrorIsReported() {
    // This Linux device can be opened, but every write to it fails with "no space left on device".
    std::FILE* full = std::fopen("/dev/full", "w");
    if (!full)
        QSKIP("no /dev/full");
    // A short text stays in the stdio buffer and meets the error only when flushed. Since the code
    // is returned before fclose() runs, the function has to flush and check the stream itself;
    // with the check left to the caller, it would report success.
    const std::optional<int> exitCode = printRequestedText({CommandLine::Request::Help, {}}, full);
    std::fclose(full);
    QCOMPARE(exitCode, std::optional<int>(1));
}

// A file is opened through the file entry, the configuration window through the menu entry: the
// desktop shows the name and icon of the entry a window belongs to.
void TestCommandLine::windowsBelongToTheEntryThatStartedThem() {
    QCOMPARE(desktopFileName(parseCommandLine({"notes.txt"})),
             QStringLiteral("io.github.forkwise.Forkwise.Open"));
    // After the separator "--help" is a file name, so this counts as opening a file, not as a
    // request for help.
    QCOMPARE(desktopFileName(parseCommandLine({"--", "--help"})),
             QStringLiteral("io.github.forkwise.Forkwise.Open"));
    QCOMPARE(desktopFileName(parseCommandLine({})), QStringLiteral("io.github.forkwise.Forkwise"));
}

// Runs the tests under a QCoreApplication, so this test program needs no display either. The moc
// file is included below because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"

#include "desktop/startprogram.h"

#include "store/error.h"
#include "testsupport.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Programs started as a shell would start them. The fixture's programs write the arguments they
// were started with, each ended by NUL, to calls/<their pid>; the desktop it sets up (for GIO) has
// one application, for C sources, and no default for any other type.
class TestStartProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // First: nothing before it has loaded GIO.
    void startsLoadNoGio();
    void init();
    void startsDirectly_data();
    void startsDirectly();
    void relativePathInStartDirectory();
    void tooManyFiles_data();
    void tooManyFiles();
    void opensOtherFilesWithTheDesktop();
    void nothingOpensOtherFile();
    void startsDesktopEntry();
    void desktopEntryTakesFilesAsItsFieldCodesSay();
    void desktopEntryFailureNamesTheEntry();
    void failures_data();
    void failures();
    void startedWorld_data();
    void startedWorld();
    void startedProgramsAreReaped();
    void reapedWithoutPidfd();
    void startedEnvironment_data();
    void startedEnvironment();

private:
    QByteArray path(const QByteArray& name) const { return m_root + '/' + name; }
    QByteArray writeFile(const QByteArray& name, const QByteArray& content, bool executable = false) const;
    // A program that records its arguments; first its working directory, when `recordDirectory`
    // is set.
    QByteArray writeRecorder(const QByteArray& name, bool recordDirectory = false) const;
    // What the started programs recorded, once every one has ended, in the order of their names.
    QByteArrayList calls() const;

    QTemporaryDir m_fixture;
    QByteArray m_root;
    QByteArray m_editor; // the application of C sources
};

namespace {

// The processes whose parent is this process, but `except`.
QList<pid_t> childrenOfThisProcess(pid_t except = 0) {
    QList<pid_t> found;
    const QString own = QString::number(::getpid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/") + entry + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state parent ...; the name may hold anything but ends with the last ")".
        const QByteArray content = stat.readAll();
        const QByteArrayList fields = content.mid(content.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields[1] == own.toLatin1() && entry.toInt() != except)
            found.append(entry.toInt());
    }
    return found;
}

QString startError(const QByteArray& path, const QByteArrayList& files, const StartContext& context = {}) {
    try {
        StartProgram(path, files, context, ShowCommandShow);
    } catch (const ForkwiseError& error) {
        return error.message();
    }
    return {};
}

} // namespace

QByteArray TestStartProgram::writeFile(const QByteArray& name, const QByteArray& content,
                                       bool executable) const {
    QFile file(QFile::decodeName(path(name)));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", name.constData());
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path(name);
}

QByteArray TestStartProgram::writeRecorder(const QByteArray& name, bool recordDirectory) const {
    return writeFile(name,
                     "#!/bin/sh\n{ " + QByteArray(recordDirectory ? "printf '%s\\0' \"$(pwd)\"; " : "") +
                         "for argument; do printf '%s\\0' \"$argument\"; done; } > '" + m_root +
                         "/calls/.part'$$ && /bin/mv '" + m_root + "/calls/.part'$$ '" + m_root +
                         "/calls/'$$\n",
                     true);
}

QByteArrayList TestStartProgram::calls() const {
    [] { QTRY_VERIFY_WITH_TIMEOUT(childrenOfThisProcess().isEmpty(), 20000); }();
    QByteArrayList recorded;
    for (const QString& name : QDir(QFile::decodeName(path("calls"))).entryList(QDir::Files)) {
        QFile call(QFile::decodeName(path("calls/" + QFile::encodeName(name))));
        recorded.append(call.open(QIODevice::ReadOnly) ? call.readAll() : QByteArray("unreadable"));
    }
    std::sort(recorded.begin(), recorded.end());
    return recorded;
}

void TestStartProgram::initTestCase() {
    QVERIFY(m_fixture.isValid());
    m_root = QFile::encodeName(QDir(m_fixture.path()).canonicalPath());
    // Others may pass through, so that a directory in it can be one they may not enter.
    QVERIFY(QFile::setPermissions(m_fixture.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                        QFile::ExeGroup | QFile::ExeOther));
    // A desktop of its own for GIO: the system's MIME database and none of its applications.
    for (const char* directory : {"calls", "data/applications", "data-home", "config", "config-dirs"})
        QVERIFY(QDir().mkpath(QFile::decodeName(path(directory))));
    QVERIFY(QFile::link(QStringLiteral("/usr/share/mime"), QFile::decodeName(path("data/mime"))));
    m_editor = writeRecorder("editor");
    writeFile("data/applications/editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\nExec=" +
                                                      m_editor + " %f\nMimeType=text/x-csrc;\n");
    writeFile("config/mimeapps.list", "[Default Applications]\ntext/x-csrc=editor.desktop\n");
    qputenv("XDG_DATA_DIRS", path("data"));
    qputenv("XDG_DATA_HOME", path("data-home"));
    qputenv("XDG_CONFIG_HOME", path("config"));
    qputenv("XDG_CONFIG_DIRS", path("config-dirs"));
    qunsetenv("XDG_CURRENT_DESKTOP");
}

// An executable or a desktop entry is started without GIO: only opening a file that is no program
// asks it.
void TestStartProgram::startsLoadNoGio() {
    const QByteArray plain = writeRecorder("plain");
    StartProgram(plain, {"a.txt"}, {}, ShowCommandShow);
    StartProgram(writeFile("plain.desktop", "[Desktop Entry]\nType=Application\nExec=" + plain + " %U\n"),
                 {"b.txt"}, {}, ShowCommandShow);
    QCOMPARE(calls(), (QByteArrayList{QByteArray("a.txt\0", 6), QByteArray("b.txt\0", 6)}));
    QCOMPARE(mappedFiles("/libgio-2.0"), QStringList());
}

void TestStartProgram::init() {
    QDir calls(QFile::decodeName(path("calls")));
    for (const QString& name : calls.entryList(QDir::Files | QDir::Hidden))
        calls.remove(name);
}

// Each name byte for byte, whatever a shell would make of it, all of them in one start; a name that
// begins with "-" is no option.
void TestStartProgram::startsDirectly_data() {
    QTest::addColumn<QByteArrayList>("files");
    QTest::addColumn<QByteArrayList>("expected");
    const QByteArray hostile = "x $(touch gone) `id`; a|b \"q\" 'r'\n\x80";
    QTest::newRow("shell characters") << QByteArrayList{hostile} << QByteArrayList{hostile};
    QTest::newRow("a leading dash") << QByteArrayList{"-x.txt"} << QByteArrayList{"./-x.txt"};
    QTest::newRow("two leading dashes") << QByteArrayList{"--reverse"} << QByteArrayList{"./--reverse"};
    QTest::newRow("a dash elsewhere")
        << QByteArrayList{"/tmp/-x.txt", "a/-b"} << QByteArrayList{"/tmp/-x.txt", "a/-b"};
    QTest::newRow("several files") << QByteArrayList{"/a b.txt", hostile, "-c"}
                                   << QByteArrayList{"/a b.txt", hostile, "./-c"};
    QTest::newRow("no file") << QByteArrayList{} << QByteArrayList{};
}

void TestStartProgram::startsDirectly() {
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArrayList, expected);
    StartProgram(writeRecorder("my program"), files, {}, ShowCommandShow);
    QByteArray recorded;
    for (const QByteArray& argument : expected)
        recorded += argument + '\0';
    QCOMPARE(calls(), QByteArrayList{recorded});
    QVERIFY(!QFile::exists(QStringLiteral("gone")));
}

// A relative path names the program in the directory it starts in, not in this process's.
void TestStartProgram::relativePathInStartDirectory() {
    QVERIFY(QDir().mkpath(QFile::decodeName(path("requester"))));
    writeRecorder("requester/tool");
    QVERIFY(!QFile::exists(QStringLiteral("tool")));
    QCOMPARE(startError("tool", {"a.txt"}, {path("requester"), std::nullopt}), QString());
    QCOMPARE(calls(), QByteArrayList{QByteArray("a.txt\0", 6)});
}

// Files that no start can pass at once are refused as such, and nothing is started.
void TestStartProgram::tooManyFiles_data() {
    QTest::addColumn<bool>("entry");
    QTest::newRow("an executable") << false;
    QTest::newRow("a desktop entry's %F") << true;
}

void TestStartProgram::tooManyFiles() {
    QFETCH(bool, entry);
    const QByteArray program =
        entry ? writeFile("many.desktop",
                          "[Desktop Entry]\nType=Application\nExec=" + writeRecorder("recorder") + " %F\n")
              : writeRecorder("recorder");
    // 8 MiB of names: more than any stack limit lets exec take (at most 6 MiB).
    const QByteArrayList files(250000, "/home/ann/a file of thirty.txt");
    QCOMPARE(startError(program, files),
             "Unable to start " + program + ": the files are more than the system can pass to one program");
    QCOMPARE(calls(), QByteArrayList());
}

// A configured file without execute permission is opened as a file manager opens it: with the
// application GIO names for its type, which gets the file's path.
void TestStartProgram::opensOtherFilesWithTheDesktop() {
    const QByteArray source = writeFile("notes.c", "int main(void) { return 0; }\n");
    StartProgram(source, {"/home/ann/report.txt"}, {}, ShowCommandShow);
    QCOMPARE(calls(), QByteArrayList{source + '\0'});
}

// Where no application opens the file, the start fails and says so; nothing is started.
void TestStartProgram::nothingOpensOtherFile() {
    const QByteArray picture = writeFile("picture.png", "\x89PNG\r\n\x1a\n");
    QCOMPARE(startError(picture, {"/home/ann/report.txt"}),
             "Unable to start " + picture + ": no application opens files of type image/png");
    QCOMPARE(calls(), QByteArrayList());
}

// The entry's Exec line gives the argv, run directly in the entry's working directory.
void TestStartProgram::startsDesktopEntry() {
    const QByteArray program = writeRecorder("my program", true);
    QVERIFY(QDir().mkpath(QFile::decodeName(path("work dir"))));
    const QByteArray entry =
        writeFile("My App.Desktop", "[Desktop Entry]\nType=Application\nName=My App\nExec=\"" + program +
                                        "\" --flag %f\nPath=" + path("work dir") + "\n");
    const QByteArray file = "/home/ann/my notes $(touch gone).txt";
    StartProgram(entry, {file}, {}, ShowCommandShow);
    QCOMPARE(calls(), QByteArrayList{path("work dir") + '\0' + "--flag" + '\0' + file + '\0'});
    QVERIFY(!QFile::exists(QStringLiteral("gone")));
}

// One start a file for %f, in the requester's directory and with the requester's PATH.
void TestStartProgram::desktopEntryTakesFilesAsItsFieldCodesSay() {
    QVERIFY(QDir().mkpath(QFile::decodeName(path("bin"))));
    QVERIFY(QFile::rename(QFile::decodeName(writeRecorder("viewer", true)),
                          QFile::decodeName(path("bin/viewer"))));
    QVERIFY(QDir().mkpath(QFile::decodeName(path("there"))));
    const QByteArray entry =
        writeFile("viewer.desktop", "[Desktop Entry]\nType=Application\nExec=viewer %f\n");
    StartProgram(entry, {"a.txt", "-b.txt"}, {path("there"), QByteArrayList{"PATH=" + path("bin")}},
                 ShowCommandShow);
    QCOMPARE(calls(), (QByteArrayList{path("there") + '\0' + "./-b.txt" + '\0',
                                      path("there") + '\0' + "a.txt" + '\0'}));
}

void TestStartProgram::desktopEntryFailureNamesTheEntry() {
    const QByteArray entry =
        writeFile("site.desktop", "[Desktop Entry]\nType=Link\nURL=https://example.org/\n");
    QCOMPARE(startError(entry, {"a.txt"}), "Unable to start " + entry + ": it is not an application");
}

void TestStartProgram::failures_data() {
    QTest::addColumn<QByteArray>("program"); // in the fixture; empty: none
    QTest::addColumn<QByteArray>("content"); // of the program
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("directory"); // in the fixture; empty: this process's
    QTest::addColumn<bool>("unprivileged");
    QTest::addColumn<QString>("reason");
    const QByteArray script = "#!/bin/sh\n";
    QTest::newRow("no such file") << QByteArray("missing") << QByteArray() << QByteArray("a.txt")
                                  << QByteArray() << false << "No such file or directory";
    QTest::newRow("cannot be executed")
        << QByteArray("editor.bin") << QByteArray("no interpreter line\n") << QByteArray("a.txt")
        << QByteArray() << false << "Exec format error";
    QTest::newRow("NUL in the parameters") << QByteArray("editor.bin") << script << QByteArray("a\0b", 3)
                                           << QByteArray() << false << "Invalid argument";
    QTest::newRow("no such working directory")
        << QByteArray("editor.bin") << script << QByteArray("a.txt") << QByteArray("gone") << false
        << "the working directory $ROOT/gone cannot be entered (No such file or directory)";
    QTest::newRow("a file as working directory")
        << QByteArray("editor.bin") << script << QByteArray("a.txt") << QByteArray("editor.bin") << false
        << "the working directory $ROOT/editor.bin cannot be entered (Not a directory)";
    QTest::newRow("a working directory that cannot be entered")
        << QByteArray() << QByteArray() << QByteArray("a.txt") << QByteArray("closed") << true
        << "the working directory $ROOT/closed cannot be entered (Permission denied)";
    QTest::newRow("an entry's working directory")
        << QByteArray("editor.desktop")
        << QByteArray("[Desktop Entry]\nType=Application\nExec=/bin/true %f\nPath=$ROOT/gone\n")
        << QByteArray("a.txt") << QByteArray() << false
        << "the working directory $ROOT/gone cannot be entered (No such file or directory)";
}

void TestStartProgram::failures() {
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, directory);
    QFETCH(bool, unprivileged);
    QFETCH(QString, reason);
    reason.replace(QLatin1String("$ROOT"), QFile::decodeName(m_root));
    if (!content.isEmpty())
        writeFile(program, content.replace("$ROOT", m_root), true);
    const QByteArray path = program.isEmpty() ? "/bin/true" : this->path(program);
    QVERIFY(QDir().mkpath(QFile::decodeName(this->path("closed"))));
    QVERIFY(
        QFile::setPermissions(QFile::decodeName(this->path("closed")), QFile::ReadOwner | QFile::WriteOwner));
    UnprivilegedRights rights;
    if (unprivileged && !rights.drop())
        QSKIP("cannot take the rights of nobody");
    const StartContext context{directory.isEmpty() ? QByteArray() : this->path(directory), std::nullopt};
    QCOMPARE(startError(path, {file}, context), "Unable to start " + QFile::decodeName(path) + ": " + reason);
    if (!directory.isEmpty()) {
        try {
            StartDetached({path}, this->path(directory), processEnvironment());
            QFAIL("the start did not fail");
        } catch (const ForkwiseError& error) {
            QCOMPARE(error.message(), "Unable to start " + QFile::decodeName(path) + ": " + reason);
        }
    }
    QCOMPARE(calls(), QByteArrayList());
}

// What a started program gets, as it sees it: no signal blocked or ignored, though this process
// blocks one and ignores SIGPIPE (so that `yes | head` ends yes by SIGPIPE, in silence),
// descriptors 0 to 2 only, though this process holds another one that could be inherited, a session
// of its own, the requester's environment without the bus's variables, and a PWD that names its
// directory as the requester named it, or else as it is.
void TestStartProgram::startedWorld_data() {
    QTest::addColumn<QByteArray>("directory");    // empty: this process's, which is $ROOT/work
    QTest::addColumn<QByteArray>("requesterPwd"); // the PWD of the requester's environment
    QTest::addColumn<QByteArray>("pwd");
    QTest::newRow("a directory") << QByteArray("$ROOT/work") << QByteArray("$ROOT/other")
                                 << QByteArray("$ROOT/work");
    QTest::newRow("a directory through a link")
        << QByteArray("$ROOT/link") << QByteArray("$ROOT/other") << QByteArray("$ROOT/link");
    QTest::newRow("a directory with ..")
        << QByteArray("$ROOT/other/../work") << QByteArray("$ROOT/other") << QByteArray("$ROOT/work");
    QTest::newRow("this process's, as PWD names it")
        << QByteArray() << QByteArray("$ROOT/link") << QByteArray("$ROOT/link");
    QTest::newRow("this process's, where PWD names another")
        << QByteArray() << QByteArray("$ROOT/other") << QByteArray("$ROOT/work");
}

void TestStartProgram::startedWorld() {
    QFETCH(QByteArray, directory);
    QFETCH(QByteArray, requesterPwd);
    QFETCH(QByteArray, pwd);
    for (QByteArray* text : {&directory, &requesterPwd, &pwd})
        text->replace("$ROOT", m_root);
    for (const char* name : {"work", "other"})
        QVERIFY(QDir().mkpath(QFile::decodeName(path(name))));
    QFile::link(QFile::decodeName(path("work")), QFile::decodeName(path("link")));
    // It writes to its standard output, a file: the shell opens descriptors of its own for a
    // redirection. Its descriptors are listed first, before it opens any but the script's, by one
    // command and no pipeline, whose pipes the shell would hold while find looks. Bash, as it hands
    // its own signal mask on to what it runs, where dash clears it.
    // clang-format off
    const QByteArray world = writeFile("world", R"SH(#!/bin/bash
d=)SH" + m_root + R"SH(
find /proc/$$/fd -mindepth 1 -printf '%f %l\n' > "$d/fds"
grep -v " $(readlink -f "$0")\$" "$d/fds" | cut -d ' ' -f 1 | sort
# A fault may leave `yes` writing to a file: at most 1 MiB of it.
ulimit -f 2048
grep -E '^Sig(Blk|Ign):' /proc/self/status
tr '\0' '\n' < /proc/$$/environ | grep -E '^(PWD|DBUS_STARTER_[A-Z_]*|REQUESTER)=' | sort
[ "$(cut -d ' ' -f 6 /proc/$$/stat)" = $$ ] && echo "a session of its own"
{ yes 2> "$d/yes.err"; echo "yes ended with $?" > "$d/yes.status"; } | head -c 1 > /dev/null
cat "$d/yes.status" "$d/yes.err"
)SH", true);
    // clang-format on
    const QByteArray report = path("world.out");
    const int output = ::open(report.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int previousOutput = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    QVERIFY(output >= 0 && previousOutput >= 0);
    const QString previousDirectory = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QFile::decodeName(path("work"))));
    const int inheritable = ::open("/dev/null", O_RDONLY);
    const auto previousPipe = std::signal(SIGPIPE, SIG_IGN);
    sigset_t blocked;
    sigset_t previousMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    pthread_sigmask(SIG_BLOCK, &blocked, &previousMask);
    ::dup2(output, STDOUT_FILENO);
    const QString error = startError(
        world, {},
        {directory, QByteArrayList{"PATH=/usr/bin:/bin", "REQUESTER=ann", "PWD=" + requesterPwd,
                                   "DBUS_STARTER_ADDRESS=unix:path=/bus", "DBUS_STARTER_BUS_TYPE=session"}});
    ::dup2(previousOutput, STDOUT_FILENO);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    std::signal(SIGPIPE, previousPipe);
    for (const int descriptor : {inheritable, output, previousOutput})
        ::close(descriptor);
    QDir::setCurrent(previousDirectory);
    QCOMPARE(error, QString());

    calls();
    QFile written(QFile::decodeName(report));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLocal8Bit(written.readAll()), QString::fromLocal8Bit("0\n1\n2\n"
                                                                               "SigBlk:\t0000000000000000\n"
                                                                               "SigIgn:\t0000000000000000\n"
                                                                               "PWD=" +
                                                                               pwd +
                                                                               "\n"
                                                                               "REQUESTER=ann\n"
                                                                               "a session of its own\n"
                                                                               "yes ended with 141\n"));
}

// No started program stays behind as a zombie once it has ended; children this process started
// otherwise, with QProcess or by itself, are left for their starters to wait for.
void TestStartProgram::startedProgramsAreReaped() {
    pid_t own = 0;
    const char* ownArgv[] = {"sh", "-c", "exit 7", nullptr};
    QCOMPARE(posix_spawn(&own, "/bin/sh", nullptr, nullptr, const_cast<char**>(ownArgv), environ), 0);
    QProcess process;
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 5")});
    const QByteArray quick = writeFile("quick", "#!/bin/sh\nexit 0\n", true);
    for (int i = 0; i < 20; ++i)
        StartProgram(quick, {}, {}, ShowCommandShow);
    QVERIFY(process.waitForFinished());
    QCOMPARE(process.exitCode(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(childrenOfThisProcess(own), QList<pid_t>(), 10000);
    int status = 0;
    QCOMPARE(::waitpid(own, &status, 0), own);
    QCOMPARE(WEXITSTATUS(status), 7);
}

// A program started when no descriptor is left for its pidfd is reaped all the same.
void TestStartProgram::reapedWithoutPidfd() {
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &previous), 0);
    const int lowestFree = ::dup(STDIN_FILENO);
    ::close(lowestFree);
    // Room for the working directory's descriptor alone.
    const rlimit tight{rlim_t(lowestFree + 1), previous.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    const QString error = startError(writeFile("quick", "#!/bin/sh\nexit 0\n", true), {});
    ::setrlimit(RLIMIT_NOFILE, &previous);
    QCOMPARE(error, QString());
    QTRY_COMPARE_WITH_TIMEOUT(childrenOfThisProcess(), QList<pid_t>(), 10000);
}

// The ids that started Forkwise stay with it, and so do the variables the bus started it with; a
// token asked for the program goes to the program.
void TestStartProgram::startedEnvironment_data() {
    QTest::addColumn<QByteArrayList>("environment");
    QTest::addColumn<QByteArray>("token");
    QTest::addColumn<QByteArrayList>("expected");
    const QByteArrayList own{"PATH=/usr/bin",
                             "DESKTOP_STARTUP_ID=forkwise_TIME1",
                             "XDG_ACTIVATION_TOKEN=mine",
                             "DESKTOP_STARTUP_IDS=kept",
                             "DBUS_STARTER_ADDRESS=unix:path=/run/user/1000/bus",
                             "DBUS_STARTER_BUS_TYPE=session",
                             "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus",
                             "LANG=C.UTF-8"};
    const QByteArrayList kept{"PATH=/usr/bin", "DESKTOP_STARTUP_IDS=kept",
                              "DBUS_SESSION_BUS_ADDRESS=unix:path=/run/user/1000/bus", "LANG=C.UTF-8"};
    QTest::newRow("X: none") << own << QByteArray() << kept;
    QTest::newRow("Wayland: its own")
        << own << QByteArray("t0k3n") << kept + QByteArrayList{"XDG_ACTIVATION_TOKEN=t0k3n"};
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

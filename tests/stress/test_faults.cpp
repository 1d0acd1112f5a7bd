// Writes that cannot be made must fail with the one write error and leave the file exactly as it
// was; writes through symbolic links must keep the links and the target's permissions.

#include "store/assocfile.h"
#include "store/configactions.h"
#include "store/error.h"
#include "store/inidocument.h"
#include "store/location.h"
#include "store/profilefile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int ProcessTimeout = 60 * 1000;
// The user the driver runs as when the tests run as root, which file permissions do not bind.
constexpr uid_t UnprivilegedId = 65534;
const QByteArray WriteError = "Unable to write to Forkwise.INI\n";
const QByteArray BusyError = "Forkwise.INI is busy: another program has been changing it for more than 5 "
                             "seconds. Nothing was changed; try again when it is done\n";

bool runningAsRoot() {
    return ::geteuid() == 0;
}

struct Outcome {
    int exitCode;
    QByteArray output;
    QByteArray error;
};

// A temporary directory with a configuration directory in it, and the store driver run as a user
// that file permissions bind: as root, a copy of the driver inside the directory is run through
// setpriv as an unprivileged user, who owns everything in the directory.
class Sandbox {
public:
    Sandbox() {
        QVERIFY(m_directory.isValid());
        QVERIFY(QDir(m_directory.path()).mkdir(QStringLiteral("config")));
        m_driver = QStringLiteral(FORKWISE_STORE_DRIVER);
        if (runningAsRoot()) {
            m_driver = m_directory.filePath(QStringLiteral("store_driver"));
            QVERIFY(QFile::copy(QStringLiteral(FORKWISE_STORE_DRIVER), m_driver));
            giveAway(m_directory.path());
            giveAway(m_driver);
            giveAway(configDirectory());
        }
    }

    QString configDirectory() const { return m_directory.filePath(QStringLiteral("config")); }
    QString filePath() const { return configDirectory() + QLatin1Char('/') + QLatin1String(AssocFileName); }

    std::unique_ptr<QProcess> start(const QStringList& arguments) const {
        auto process = std::make_unique<QProcess>();
        if (runningAsRoot()) {
            const QString id = QString::number(UnprivilegedId);
            process->start(QStringLiteral("setpriv"),
                           QStringList{QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                                       QStringLiteral("--clear-groups"), m_driver} +
                               arguments);
        } else {
            process->start(m_driver, arguments);
        }
        return process;
    }

    Outcome run(const QStringList& arguments) const {
        const auto process = start(arguments);
        if (!process->waitForFinished(ProcessTimeout))
            return {-1, {}, "the driver did not finish"};
        return {process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1,
                process->readAllStandardOutput(), process->readAllStandardError()};
    }

    static void giveAway(const QString& path) {
        QVERIFY(::chown(QFile::encodeName(path).constData(), UnprivilegedId, UnprivilegedId) == 0);
    }

private:
    QTemporaryDir m_directory;
    QString m_driver;
};

enum class Fault { DiskFull, ReadOnlyFile, ReadOnlyDirectory, FileIsDirectory, LockHeld };

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

void changeMode(const QString& path, mode_t mode) {
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

mode_t modeOf(const QString& path) {
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

QByteArray linkText(const QString& link) {
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length =
        ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    return length < 0 ? QByteArray() : target.left(length);
}

void makeLink(const QString& link, const QByteArray& target) {
    QVERIFY(::symlink(target.constData(), QFile::encodeName(link).constData()) == 0);
}

// Each link as name and target.
using Links = QList<QPair<QString, QByteArray>>;

mode_t createMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

const QStringList WindowActions{"addType",    "copyType",    "removeType",
                                "addProgram", "editProgram", "removeProgram"};

// Three types; TXT holds 1,000 programs App0 to App999.
QByteArray thousandProgramsFile() {
    QByteArray content = "[FileTypes]\nTypes=DOCTXTC..\n[DOC]\nWriter=/usr/bin/writer\n[TXT]\n";
    for (int i = 0; i < 1000; ++i)
        content += "App" + QByteArray::number(i) + "=/usr/bin/app" + QByteArray::number(i) + '\n';
    return content + "[C]\nEditor=/usr/bin/editor\n";
}

void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// The file a whole action leaves, made by the same action in this process.
QByteArray afterAction(const QByteArray& before, const QString& action) {
    Sandbox sandbox;
    writeFile(sandbox.filePath(), before);
    if (runningAsRoot())
        Sandbox::giveAway(sandbox.filePath());
    const Outcome outcome = sandbox.run({QStringLiteral("act"), sandbox.filePath(), action});
    if (outcome.exitCode != 0)
        qWarning("%s", outcome.error.constData());
    return readFile(sandbox.filePath());
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFaults : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failedWritesLeaveTheFileAsItWas_data();
    void failedWritesLeaveTheFileAsItWas();
    void writesThroughLinksKeepThem_data();
    void writesThroughLinksKeepThem();
    void linkLoopIsAnErrorAndReplacesNothing();
    void windowActionsSurviveAKillWholeOrNotAtAll_data();
    void windowActionsSurviveAKillWholeOrNotAtAll();
    void windowActionsOnAFullDiskChangeNothing_data();
    void windowActionsOnAFullDiskChangeNothing();
    void windowActionsNeverWriteFromATornRead_data();
    void windowActionsNeverWriteFromATornRead();
    void aSlowSaveInPlaceIsNeverCut_data();
    void aSlowSaveInPlaceIsNeverCut();
    void theLaunchReadNeverTakesAHalfSavedFile_data();
    void theLaunchReadNeverTakesAHalfSavedFile();
    void aWriterThatComesDuringAnActionIsWaitedFor();
};

// Permission faults prove nothing when the driver runs with root's rights: fail, never skip.
void TestFaults::initTestCase() {
    Sandbox sandbox;
    const Outcome outcome = sandbox.run({QStringLiteral("uid")});
    QCOMPARE(outcome.error, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
    QVERIFY2(outcome.output.trimmed() != "0", "the store driver could not be run without root's rights");
}

void TestFaults::failedWritesLeaveTheFileAsItWas_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("disk full") << Fault::DiskFull;
    QTest::newRow("read-only file") << Fault::ReadOnlyFile;
    QTest::newRow("read-only directory") << Fault::ReadOnlyDirectory;
    QTest::newRow("file is a directory") << Fault::FileIsDirectory;
    QTest::newRow("lock held past the timeout") << Fault::LockHeld;
}

// Each fault is then removed and the same write made again, which must succeed: so it was the
// fault, and nothing else, that stopped the write.
void TestFaults::failedWritesLeaveTheFileAsItWas() {
    QFETCH(Fault, fault);
    Sandbox sandbox;
    const QString path = sandbox.filePath();
    const QStringList write{QStringLiteral("write"), path, QStringLiteral("TXT"), QStringLiteral("Viewer"),
                            QStringLiteral("/usr/bin/viewer")};
    Outcome outcome = sandbox.run({QStringLiteral("write"), path, QStringLiteral("TXT"),
                                   QStringLiteral("Editor"), QStringLiteral("/usr/bin/editor")});
    QCOMPARE(outcome.error, QByteArray());
    const QByteArray before = readFile(path);
    QCOMPARE(before, QByteArray("[TXT]\nEditor=/usr/bin/editor\n"));

    QStringList faultyWrite = write;
    std::unique_ptr<QProcess> holder;
    switch (fault) {
    case Fault::DiskFull:
        // Less than the old content: a write in place that reproduced the old bytes would fail too.
        faultyWrite << QStringLiteral("--file-size-limit") << QString::number(before.size() / 2);
        break;
    case Fault::ReadOnlyFile:
        changeMode(path, 0444);
        break;
    case Fault::ReadOnlyDirectory:
        changeMode(sandbox.configDirectory(), 0555);
        break;
    case Fault::FileIsDirectory:
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        if (runningAsRoot())
            Sandbox::giveAway(path);
        break;
    case Fault::LockHeld:
        holder = sandbox.start({QStringLiteral("hold"), path});
        QVERIFY(holder->waitForReadyRead(ProcessTimeout));
        QCOMPARE(holder->readAllStandardOutput(), QByteArray("holding\n"));
        break;
    }
    const QStringList entriesBefore = entriesOf(sandbox.configDirectory());
    const QByteArray contentBefore = readFile(path);

    QElapsedTimer waited;
    waited.start();
    outcome = sandbox.run(faultyWrite);
    // A lock held too long is no failure of the file: the message says that it is busy.
    QCOMPARE(outcome.error, fault == Fault::LockHeld ? BusyError : WriteError);
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(readFile(path), contentBefore);
    QCOMPARE(entriesOf(sandbox.configDirectory()), entriesBefore);

    switch (fault) {
    case Fault::DiskFull:
        break;
    case Fault::ReadOnlyFile:
        QCOMPARE(modeOf(path), mode_t(0444));
        changeMode(path, 0644);
        break;
    case Fault::ReadOnlyDirectory:
        changeMode(sandbox.configDirectory(), 0755);
        break;
    case Fault::FileIsDirectory:
        QVERIFY(QFileInfo(path).isDir());
        QVERIFY(QDir().rmdir(path));
        break;
    case Fault::LockHeld:
        QVERIFY(waited.elapsed() >= ProfileFile::DefaultLockTimeout.count());
        ::kill(pid_t(holder->processId()), SIGKILL);
        QVERIFY(holder->waitForFinished(ProcessTimeout));
        break;
    }
    outcome = sandbox.run(write);
    QCOMPARE(outcome.error, QByteArray());
    QCOMPARE(outcome.exitCode, 0);
    QCOMPARE(AssocFile(path).ReadValue("TXT", "Viewer", {}), QByteArray("/usr/bin/viewer"));
}

void TestFaults::writesThroughLinksKeepThem_data() {
    // Links relative to a directory with the subdirectories config, data,
    // a and b; the association file is config/Forkwise.INI. "@" in a target stands for that
    // directory, giving an absolute target.
    QTest::addColumn<Links>("links");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("targetExists");
    const QString file = QStringLiteral("config/Forkwise.INI");
    QTest::newRow("no link") << Links{} << file << true;
    QTest::newRow("relative, same directory") << Links{{file, "real.ini"}} << "config/real.ini" << true;
    QTest::newRow("relative, other directory")
        << Links{{file, "../data/real.ini"}} << "data/real.ini" << true;
    QTest::newRow("absolute") << Links{{file, "@/data/real.ini"}} << "data/real.ini" << true;
    QTest::newRow("chain across directories")
        << Links{{file, "../a/first"}, {"a/first", "@/b/second"}, {"b/second", "../data/real.ini"}}
        << "data/real.ini" << true;
    QTest::newRow("dangling") << Links{{file, "../data/new.ini"}} << "data/new.ini" << false;
    QTest::newRow("dangling, into a missing directory")
        << Links{{file, "../data/missing/new.ini"}} << "data/missing/new.ini" << false;
}

void TestFaults::writesThroughLinksKeepThem() {
    QFETCH(Links, links);
    QFETCH(QString, target);
    QFETCH(bool, targetExists);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QDir root(directory.path());
    for (const char* subdirectory : {"config", "data", "a", "b"})
        QVERIFY(root.mkdir(QLatin1String(subdirectory)));
    for (auto& [link, linkTarget] : links) {
        linkTarget.replace('@', QFile::encodeName(directory.path()));
        makeLink(root.filePath(link), linkTarget);
    }
    const QString targetPath = root.filePath(target);
    const QByteArray before = "[TXT]\nEditor=/usr/bin/editor\n";
    if (targetExists) {
        QFile file(targetPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        changeMode(targetPath, 0640);
    }

    AssocFile(root.filePath(QStringLiteral("config/Forkwise.INI")))
        .WriteValue("TXT", "Viewer", "/usr/bin/viewer");

    for (const auto& [link, linkTarget] : links) {
        QVERIFY2(QFileInfo(root.filePath(link)).isSymLink(), qPrintable(link));
        QCOMPARE(linkText(root.filePath(link)), linkTarget);
    }
    QCOMPARE(readFile(targetPath),
             (targetExists ? before : QByteArray("[TXT]\n")) + "Viewer=/usr/bin/viewer\n");
    QCOMPARE(modeOf(targetPath), targetExists ? mode_t(0640) : createMode());
}

void TestFaults::linkLoopIsAnErrorAndReplacesNothing() {
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString path = directory.filePath(QLatin1String(AssocFileName));
    makeLink(path, "loop");
    makeLink(directory.filePath(QStringLiteral("loop")), AssocFileName);
    const QStringList entriesBefore = entriesOf(directory.path());

    try {
        AssocFile(path).WriteValue("TXT", "Viewer", "/usr/bin/viewer");
        QFAIL("a write through a link loop succeeded");
    } catch (const ForkwiseError& error) {
        QCOMPARE(error.message(), QStringLiteral("Unable to write to Forkwise.INI"));
    }
    QCOMPARE(entriesOf(directory.path()), entriesBefore);
    QCOMPARE(linkText(path), QByteArray("loop"));
    QCOMPARE(linkText(directory.filePath(QStringLiteral("loop"))), QByteArray(AssocFileName));
}

void TestFaults::windowActionsSurviveAKillWholeOrNotAtAll_data() {
    QTest::addColumn<QString>("action");
    for (const QString& action : WindowActions)
        QTest::newRow(qPrintable(action)) << action;
}

// The driver runs the window's own action code; it is killed at moments spread over the action
// (slow syncs widen the moments between writing and renaming). Each time the file holds all of
// the action or none of it, whatever temporary file the killed writer left.
void TestFaults::windowActionsSurviveAKillWholeOrNotAtAll() {
    QFETCH(QString, action);
    const QByteArray before = thousandProgramsFile();
    const QByteArray after = afterAction(before, action);
    QVERIFY(after != before);
    int whole = 0;
    int none = 0;
    for (const int delay : {0, 1, 2, 3, 5, 8, 12, 17, 23, 30, 40, 55}) {
        Sandbox sandbox;
        writeFile(sandbox.filePath(), before);
        if (runningAsRoot())
            Sandbox::giveAway(sandbox.filePath());
        const auto process = sandbox.start({QStringLiteral("act"), sandbox.filePath(), action,
                                            QStringLiteral("--sync-delay"), QStringLiteral("20")});
        QVERIFY(process->waitForReadyRead(ProcessTimeout));
        QCOMPARE(process->readAllStandardOutput(), QByteArray("acting\n"));
        QTest::qSleep(delay);
        ::kill(pid_t(process->processId()), SIGKILL);
        QVERIFY(process->waitForFinished(ProcessTimeout));
        const QByteArray content = readFile(sandbox.filePath());
        QVERIFY2(content == before || content == after,
                 qPrintable(QStringLiteral("killed after %1 ms").arg(delay)));
        ++(content == after ? whole : none);
        // The next writer clears what the killed one left and works as usual.
        AssocFile(sandbox.filePath()).WriteValue("Check", "Next", "1");
        QCOMPARE(entriesOf(sandbox.configDirectory()), QStringList({"Forkwise.INI"}));
    }
    qInfo("%s: %d kills found the action whole, %d found none of it", qPrintable(action), whole, none);
}

void TestFaults::windowActionsOnAFullDiskChangeNothing_data() {
    windowActionsSurviveAKillWholeOrNotAtAll_data();
}

// The limit lets half of the smaller of old and new file be written: a rewrite is cut.
void TestFaults::windowActionsOnAFullDiskChangeNothing() {
    QFETCH(QString, action);
    Sandbox sandbox;
    const QByteArray before = thousandProgramsFile();
    writeFile(sandbox.filePath(), before);
    if (runningAsRoot())
        Sandbox::giveAway(sandbox.filePath());
    const QStringList entriesBefore = entriesOf(sandbox.configDirectory());
    const qsizetype limit = std::min(before.size(), afterAction(before, action).size()) / 2;
    const Outcome outcome = sandbox.run({QStringLiteral("act"), sandbox.filePath(), action,
                                         QStringLiteral("--file-size-limit"), QString::number(limit)});
    QCOMPARE(outcome.error, WriteError);
    QCOMPARE(outcome.exitCode, 1);
    QCOMPARE(readFile(sandbox.filePath()), before);
    QCOMPARE(entriesOf(sandbox.configDirectory()), entriesBefore);
}

void TestFaults::windowActionsNeverWriteFromATornRead_data() {
    windowActionsSurviveAKillWholeOrNotAtAll_data();
}

// Another program saves the file in place, as many editors do, taking no lock, while an action
// runs: the action never renames a copy made from the half-written file over it. Whatever stands
// in the end is a whole file: the other program's, or the action made on the whole file.
void TestFaults::windowActionsNeverWriteFromATornRead() {
    QFETCH(QString, action);
    const QByteArray before = thousandProgramsFile();
    int done = 0;
    int changedElsewhere = 0;
    for (const int delay : {0, 2, 5, 10, 15, 20, 30, 40}) {
        Sandbox sandbox;
        writeFile(sandbox.filePath(), before);
        if (runningAsRoot())
            Sandbox::giveAway(sandbox.filePath());
        const auto rewriter = sandbox.start({QStringLiteral("rewrite"), sandbox.filePath()});
        QVERIFY(rewriter->waitForReadyRead(ProcessTimeout));
        QCOMPARE(rewriter->readAllStandardOutput(), QByteArray("rewriting\n"));
        QTest::qSleep(delay);
        const Outcome outcome = sandbox.run({QStringLiteral("act"), sandbox.filePath(), action,
                                             QStringLiteral("--sync-delay"), QStringLiteral("20")});
        QVERIFY(rewriter->waitForFinished(ProcessTimeout));
        QCOMPARE(rewriter->exitCode(), 0);
        QVERIFY2(outcome.exitCode == 0 || outcome.exitCode == 3, outcome.error.constData());
        ++(outcome.exitCode == 0 ? done : changedElsewhere);

        const QByteArray content = readFile(sandbox.filePath());
        const IniDocument file(content);
        const QString where = QStringLiteral("started %1 ms into the other program's save").arg(delay);
        QVERIFY2(content.endsWith('\n') && file.value("C", "Editor") == "/usr/bin/editor" &&
                     file.value("DOC", "Writer") == "/usr/bin/writer",
                 qPrintable(where));
        if (action != QLatin1String("removeType"))
            QVERIFY2(file.entries("TXT").size() >= 999, qPrintable(where));
    }
    qInfo("%s beside a save in place: %d done, %d found the file changed elsewhere, none cut",
          qPrintable(action), done, changedElsewhere);
}

void TestFaults::aSlowSaveInPlaceIsNeverCut_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("saverStops"); // the other program never goes on while the action waits
    for (const QString& action : WindowActions)
        QTest::addRow("%s", qPrintable(action)) << action << false;
    QTest::newRow("addProgram, the other program stopped") << QStringLiteral("addProgram") << true;
}

// Another program saves the file in place and is halfway through (a save over a slow link,
// gen > Forkwise.INI) when an action of a window that read the file before starts: the action
// waits for it, then acts on the whole file it saved; while it stays stopped, the action gives up
// with the busy message. Not a line of the other program's save is lost either way. The save goes
// on only once the action says it waits, so that nothing here hangs on timing.
void TestFaults::aSlowSaveInPlaceIsNeverCut() {
    QFETCH(QString, action);
    QFETCH(bool, saverStops);
    Sandbox sandbox;
    // The other program saves the file with 400 more programs of a type that the window does not
    // show.
    const QByteArray before = thousandProgramsFile();
    QByteArray saved = before;
    for (int i = 0; i < 400; ++i)
        saved.replace("[TXT]\n", "Saved" + QByteArray::number(i) + "=/usr/bin/saved\n[TXT]\n");
    writeFile(sandbox.filePath(), before);
    const QString savedFile = sandbox.configDirectory() + QStringLiteral("/saved");
    writeFile(savedFile, saved);
    if (runningAsRoot()) {
        Sandbox::giveAway(sandbox.filePath());
        Sandbox::giveAway(savedFile);
    }
    const auto actor =
        sandbox.start({QStringLiteral("act"), sandbox.filePath(), action, QStringLiteral("--when-told")});
    QVERIFY(actor->waitForReadyRead(ProcessTimeout));
    QByteArray said = actor->readAllStandardOutput();
    const auto saver = sandbox.start({QStringLiteral("save"), sandbox.filePath(), savedFile});
    QVERIFY(saver->waitForReadyRead(ProcessTimeout));
    QCOMPARE(saver->readAllStandardOutput(), QByteArray("halfway\n"));

    actor->write("\n");
    QVERIFY(actor->waitForBytesWritten(ProcessTimeout));
    while (!said.contains("waiting") && actor->state() != QProcess::NotRunning) {
        actor->waitForReadyRead(ProcessTimeout);
        said += actor->readAllStandardOutput();
    }
    if (!saverStops) {
        saver->write("\n");
        QVERIFY(saver->waitForBytesWritten(ProcessTimeout));
    }
    QVERIFY(actor->state() == QProcess::NotRunning || actor->waitForFinished(ProcessTimeout));
    said += actor->readAllStandardOutput();
    if (saverStops) {
        saver->write("\n");
        QVERIFY(saver->waitForBytesWritten(ProcessTimeout));
    }
    QVERIFY(saver->waitForFinished(ProcessTimeout));
    QCOMPARE(saver->exitCode(), 0);

    QCOMPARE(said, QByteArray("acting\nwaiting\n"));
    if (saverStops) {
        QCOMPARE(actor->readAllStandardError(), BusyError);
        QCOMPARE(readFile(sandbox.filePath()), saved);
    } else {
        QCOMPARE(actor->exitCode(), 0);
        QCOMPARE(readFile(sandbox.filePath()), afterAction(saved, action));
    }
}

// The launch window's read of a file that another program holds open for writing (halfway
// through saving it in place, or merely keeping it open) is refused as busy once the program has
// held it for the whole timeout, never shown as a short list; once it is done, the whole list is read.
void TestFaults::theLaunchReadNeverTakesAHalfSavedFile_data() {
    QTest::addColumn<bool>("savedHalfway");
    QTest::newRow("saved halfway") << true;
    QTest::newRow("held open, unchanged") << false;
}

void TestFaults::theLaunchReadNeverTakesAHalfSavedFile() {
    QFETCH(bool, savedHalfway);
    Sandbox sandbox;
    const QByteArray content = thousandProgramsFile();
    const QString savedFile = sandbox.configDirectory() + QStringLiteral("/saved");
    writeFile(sandbox.filePath(), content);
    writeFile(savedFile, content);
    if (runningAsRoot()) {
        Sandbox::giveAway(sandbox.filePath());
        Sandbox::giveAway(savedFile);
    }
    std::unique_ptr<QProcess> saver;
    QFile holder(sandbox.filePath());
    if (savedHalfway) {
        saver = sandbox.start({QStringLiteral("save"), sandbox.filePath(), savedFile});
        QVERIFY(saver->waitForReadyRead(ProcessTimeout));
    } else {
        QVERIFY(holder.open(QIODevice::Append));
    }
    const Outcome held = sandbox.run({QStringLiteral("pairs"), sandbox.filePath(), QStringLiteral("TXT")});
    if (savedHalfway) {
        saver->write("\n");
        QVERIFY(saver->waitForBytesWritten(ProcessTimeout));
        QVERIFY(saver->waitForFinished(ProcessTimeout));
    } else {
        holder.close();
    }
    QCOMPARE(held.output, QByteArray());
    QCOMPARE(held.error, BusyError);
    const Outcome whole = sandbox.run({QStringLiteral("pairs"), sandbox.filePath(), QStringLiteral("TXT")});
    QCOMPARE(whole.output.count('\n'), 1000);
}

// A program that opens the file for writing while an action is at it (here after the action's
// read, before its rename) makes the action start again once that program is done: the action is
// never renamed over a file that another program has begun to write.
void TestFaults::aWriterThatComesDuringAnActionIsWaitedFor() {
    Sandbox sandbox;
    writeFile(sandbox.filePath(), "[s]\nk=v\n");
    if (runningAsRoot())
        Sandbox::giveAway(sandbox.filePath());
    QByteArrayList readFrom;
    QByteArray opening;
    ProfileFile(sandbox.filePath(), QStringLiteral("Forkwise.INI"))
        .update([&](const QByteArray& content) -> std::optional<QByteArray> {
            readFrom << content;
            if (readFrom.size() == 1)
                opening = sandbox.run({QStringLiteral("open-for-writing"), sandbox.filePath()}).output;
            return content + "n=1\n";
        });
    // Opened without waiting, the other program is told to wait for the action.
    QCOMPARE(opening, QByteArray("Resource temporarily unavailable\n"));
    QCOMPARE(readFrom, QByteArrayList({"[s]\nk=v\n", "[s]\nk=v\n"}));
    QCOMPARE(readFile(sandbox.filePath()), QByteArray("[s]\nk=v\nn=1\n"));
}

QTEST_GUILESS_MAIN(TestFaults)
#include "test_faults.moc"

// A small program that drives the association store from its own process, so that tests can run
// several instances at once, kill them, and run them under other users and resource limits.
//
//   store_driver write FILE SECTION KEY VALUE [--file-size-limit BYTES]   one WriteValue
//   store_driver writers FILE INDEX COUNT     writes the COUNT keys of writer INDEX, in order
//   store_driver reader FILE STOPFILE         reads until STOPFILE exists, checking every read
//   store_driver versions FILE                counts [Crash] Version up until it is killed
//   store_driver hold FILE                    holds the write lock until it is killed
//   store_driver rewrite FILE                 writes FILE's content over it again in place, as many
//                                             editors save, 1 KiB at a time with 2 ms between;
//                                             prints "rewriting" once the file is cut short
//   store_driver save FILE CONTENTFILE        saves CONTENTFILE's bytes over FILE in place and stops
//                                             halfway: truncates FILE, writes the first half, prints
//                                             "halfway", writes the rest once a line comes on
//                                             stdin, and prints "saved" once FILE is closed
//   store_driver open-for-writing FILE        opens FILE for writing without waiting and closes it, as
//                                             a program that saves it in place begins; prints the
//                                             error when the open is refused, else "opened"
//   store_driver pairs FILE SECTION           prints the section's lines as the launch window reads
//                                             them (ListPairs)
//   store_driver uid                          prints the effective user id
//   store_driver act FILE ACTION [--when-told]
//                                             one configuration window action on the type TXT, as
//                                             the window runs it; prints "acting" once the window's
//                                             read is made, just before it (--when-told: then waits
//                                             for a line on stdin), and "waiting" once if it waits
//                                             for another program
//
// ACTION is one of addType, copyType, removeType, addProgram, editProgram, removeProgram; they add
// the type NEW with Viewer, copy TXT to CPY, remove TXT, add Viewer to TXT, edit the program in
// row 500 of TXT (App500 of the faults test's file) into Edited, and remove it. An action that
// finds the file changed elsewhere exits 3.
//
// --file-size-limit sets RLIMIT_FSIZE with SIGXFSZ ignored, so that writes fail as on a full disk;
// --sync-delay MS makes every fsync take that long, as on a slow disk.
// Every rename checks that the renamed file was synced with its present content; a file renamed
// unsynced fails the check, since after a crash it could stand in the directory empty. The
// directory of a rename must be synced too before the driver ends, else after a crash the
// directory could still name the old file.
// Exit status 0 on success; 1 with the store's error message alone on stderr; 2 on a usage error
// or a failed check, described on stderr.

#include "store/assocfile.h"
#include "store/configactions.h"
#include "store/error.h"
#include "store/location.h"
#include "store/profilefile.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {
std::chrono::milliseconds syncDelay{0};

// A file's identity and state when it was last synced.
struct SyncedState {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
};
std::vector<SyncedState> syncedFiles;
// The directories that a rename changed and no fsync has reached since, by device and inode.
std::vector<std::pair<dev_t, ino_t>> unsyncedDirectories;

bool sameState(const SyncedState& state, const struct stat& status) {
    return state.device == status.st_dev && state.inode == status.st_ino && state.size == status.st_size &&
           state.modified.tv_sec == status.st_mtim.tv_sec && state.modified.tv_nsec == status.st_mtim.tv_nsec;
}

void failSyncCheck(const char* message) {
    const QByteArray text = QByteArray("store_driver: ") + message + '\n';
    (void)!::write(STDERR_FILENO, text.constData(), size_t(text.size()));
    std::_Exit(2);
}
} // namespace

// Stands in for the C library's fsync in the store linked into this program.
extern "C" int fsync(int fd) {
    std::this_thread::sleep_for(syncDelay);
    const int result = int(::syscall(SYS_fsync, fd));
    struct stat status {};
    if (result == 0 && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
        syncedFiles.push_back({status.st_dev, status.st_ino, status.st_size, status.st_mtim});
    if (result == 0 && S_ISDIR(status.st_mode))
        std::erase(unsyncedDirectories, std::pair(status.st_dev, status.st_ino));
    return result;
}

// Stands in for the C library's rename: a regular file is renamed only once it was synced as it is.
extern "C" int rename(const char* from, const char* to) {
    struct stat status {};
    if (::lstat(from, &status) == 0 && S_ISREG(status.st_mode) &&
        std::none_of(syncedFiles.begin(), syncedFiles.end(),
                     [&](const SyncedState& state) { return sameState(state, status); }))
        failSyncCheck("a file was renamed before it was synced");
    const int result = int(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
    const QByteArray target(to);
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directoryPath = slash < 0    ? QByteArray(".")
                                     : slash == 0 ? QByteArray("/")
                                                  : target.left(slash);
    struct stat directory {};
    if (result == 0 && ::stat(directoryPath.constData(), &directory) == 0)
        unsyncedDirectories.emplace_back(directory.st_dev, directory.st_ino);
    return result;
}

namespace {
// Run as the driver ends normally: a rename whose directory was never synced fails it.
void checkDirectoriesSynced() {
    if (!unsyncedDirectories.empty())
        failSyncCheck("a file was renamed and its directory not synced");
}
} // namespace

namespace {

[[noreturn]] void failCheck(const QByteArray& message) {
    std::fprintf(stderr, "store_driver: %s\n", message.constData());
    std::exit(2);
}

void printLine(const QByteArray& line) {
    const QByteArray text = line + '\n';
    // Unbuffered, so that a line is out before the process can be killed.
    if (::write(STDOUT_FILENO, text.constData(), size_t(text.size())) != text.size())
        std::exit(2);
}

ProfileFile profileOf(const QString& path) {
    return ProfileFile(path, QString::fromLatin1(AssocFileName));
}

// Writer i writes the keys w<i>k<j>=v<i>k<j>, j = 0, 1, ..., even j into the section all writers
// share and odd j into its own.
QByteArray writerSection(int writer, int key) {
    return key % 2 == 0 ? QByteArrayLiteral("Shared") : "Writer" + QByteArray::number(writer);
}

QByteArray writerKey(int writer, int key) {
    return 'w' + QByteArray::number(writer) + 'k' + QByteArray::number(key);
}

QByteArray writerValue(int writer, int key) {
    return 'v' + writerKey(writer, key).mid(1);
}

// Checks that `content` is a whole state of the writers' run: only their section and entry lines,
// each entry in its section, every line ended, and of each writer exactly its first keys. Returns
// the number of keys of each writer.
std::map<int, int> writerProgress(const QByteArray& content) {
    if (!content.isEmpty() && !content.endsWith('\n'))
        failCheck("a read saw a file without its last line end");
    std::map<int, std::vector<bool>> seen;
    QByteArray section;
    QByteArrayList lines = content.split('\n');
    lines.removeLast();
    for (const QByteArray& line : lines) {
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        int writer = -1;
        int key = -1;
        if (std::sscanf(line.constData(), "w%dk%d=", &writer, &key) != 2 || writer < 0 || key < 0 ||
            line != writerKey(writer, key) + '=' + writerValue(writer, key) ||
            section != writerSection(writer, key))
            failCheck("a read saw a line that was never written: " + line);
        std::vector<bool>& keys = seen[writer];
        if (keys.size() <= std::size_t(key))
            keys.resize(std::size_t(key) + 1);
        if (keys[std::size_t(key)])
            failCheck("a read saw an entry twice: " + line);
        keys[std::size_t(key)] = true;
    }
    std::map<int, int> progress;
    for (const auto& [writer, keys] : seen) {
        if (std::find(keys.begin(), keys.end(), false) != keys.end())
            failCheck("a read saw a writer's later key without an earlier one");
        progress[writer] = int(keys.size());
    }
    return progress;
}

int writeOne(const QStringList& arguments) {
    if (arguments.size() != 4)
        failCheck("usage: write FILE SECTION KEY VALUE");
    AssocFile(arguments[0]).WriteValue(arguments[1].toUtf8(), arguments[2].toUtf8(), arguments[3].toUtf8());
    return 0;
}

int writeKeys(const QStringList& arguments) {
    if (arguments.size() != 3)
        failCheck("usage: writers FILE INDEX COUNT");
    AssocFile file(arguments[0]);
    const int writer = arguments[1].toInt();
    const int count = arguments[2].toInt();
    for (int key = 0; key < count; ++key) {
        file.WriteValue(writerSection(writer, key), writerKey(writer, key), writerValue(writer, key));
        // Releasing the lock wakes its waiters, but they still have to be scheduled to take it.
        // These writers write back to back for seconds on end, which no instance does: one that
        // went straight on could take the lock again first on a busy machine, over and over. A
        // waiter that polls is not woken, so it gains nothing from the yield.
        sched_yield();
    }
    return 0;
}

// Prints "<reads> <changes>": how many reads were checked and how many of them found the file
// changed since the read before.
int readUntilStopped(const QStringList& arguments) {
    if (arguments.size() != 2)
        failCheck("usage: reader FILE STOPFILE");
    const ProfileFile profile = profileOf(arguments[0]);
    std::map<int, int> last;
    long reads = 0;
    long changes = 0;
    bool stopping = false;
    // One more read after the stop file appears, so that the final state is checked too.
    while (!stopping) {
        stopping = QFile::exists(arguments[1]);
        const std::map<int, int> progress = writerProgress(profile.read());
        for (const auto& [writer, keys] : last) {
            const auto now = progress.find(writer);
            if (now == progress.end() || now->second < keys)
                failCheck("a read lost entries that an earlier read saw");
        }
        ++reads;
        if (!progress.empty() && progress != last)
            ++changes;
        last = progress;
    }
    printLine(QByteArray::number(qlonglong(reads)) + ' ' + QByteArray::number(qlonglong(changes)));
    return 0;
}

// Prints each version once it is in the file.
int countVersions(const QStringList& arguments) {
    if (arguments.size() != 1)
        failCheck("usage: versions FILE");
    AssocFile file(arguments[0]);
    printLine("ready");
    for (qlonglong version = file.ReadValue("Crash", "Version", "0").toLongLong() + 1;; ++version) {
        file.WriteValue("Crash", "Version", QByteArray::number(version));
        printLine(QByteArray::number(version));
    }
}

int act(const QStringList& arguments) {
    using namespace configactions;
    const bool whenTold = arguments.size() == 3 && arguments[2] == QLatin1String("--when-told");
    if (arguments.size() != 2 && !whenTold)
        failCheck("usage: act FILE ACTION [--when-told]");
    AssocFile file(arguments[0]);
    Shown shown;
    shown.extension = "TXT";
    readTypes(file, shown);
    const QString& action = arguments[1];
    ProfileFile::setWaitStep([waited = false]() mutable {
        if (!std::exchange(waited, true))
            printLine("waiting");
    });
    printLine("acting");
    char line[2];
    if (whenTold && !std::fgets(line, sizeof line, stdin))
        failCheck("not told to act");
    Outcome outcome;
    if (action == QLatin1String("addType"))
        outcome = addType(file, shown, "NEW", "Viewer", "/usr/bin/viewer");
    else if (action == QLatin1String("copyType"))
        outcome = copyType(file, shown, "CPY");
    else if (action == QLatin1String("removeType"))
        outcome = removeType(file, shown);
    else if (action == QLatin1String("addProgram"))
        outcome = addProgram(file, shown, "Viewer", "/usr/bin/viewer");
    else if (action == QLatin1String("editProgram"))
        outcome = editProgram(file, shown, 500, "Edited", "/usr/bin/edited");
    else if (action == QLatin1String("removeProgram"))
        outcome = removeProgram(file, shown, 500);
    else
        failCheck("unknown action " + action.toUtf8());
    if (outcome == Outcome::ChangedElsewhere) {
        std::fprintf(stderr, "changed elsewhere\n");
        return 3;
    }
    return 0;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failCheck("cannot read " + QFile::encodeName(path));
    return file.readAll();
}

// The file opened for writing and cut short, as a program that saves it in place begins.
int openCutShort(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        failCheck("cannot open the file for writing");
    return fd;
}

// Another program that saves the file in place, slowly: truncated first, then written piece by piece.
int rewriteInPlace(const QStringList& arguments) {
    if (arguments.size() != 1)
        failCheck("usage: rewrite FILE");
    const QByteArray content = contentOf(arguments[0]);
    const int fd = openCutShort(arguments[0]);
    constexpr qsizetype Piece = 1024;
    for (qsizetype at = 0; at < content.size(); at += Piece) {
        const QByteArray piece = content.mid(at, Piece);
        if (::write(fd, piece.constData(), size_t(piece.size())) != ssize_t(piece.size()))
            failCheck("cannot write the file");
        if (at == 0)
            printLine("rewriting");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::close(fd);
    return 0;
}

// Another program that saves the file in place and stops halfway, until it is told to go on.
int saveHalfway(const QStringList& arguments) {
    if (arguments.size() != 2)
        failCheck("usage: save FILE CONTENTFILE");
    const QByteArray content = contentOf(arguments[1]);
    const int fd = openCutShort(arguments[0]);
    const qsizetype half = content.size() / 2;
    if (::write(fd, content.constData(), size_t(half)) != ssize_t(half))
        failCheck("cannot write the file");
    printLine("halfway");
    char line[2];
    if (!std::fgets(line, sizeof line, stdin))
        failCheck("no line to go on");
    const qsizetype rest = content.size() - half;
    if (::write(fd, content.constData() + half, size_t(rest)) != ssize_t(rest) || ::close(fd) != 0)
        failCheck("cannot write the file");
    printLine("saved");
    return 0;
}

int openForWriting(const QStringList& arguments) {
    if (arguments.size() != 1)
        failCheck("usage: open-for-writing FILE");
    const int fd = ::open(QFile::encodeName(arguments[0]).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        printLine(std::strerror(errno));
        return 0;
    }
    ::close(fd);
    printLine("opened");
    return 0;
}

int printPairs(const QStringList& arguments) {
    if (arguments.size() != 2)
        failCheck("usage: pairs FILE SECTION");
    QByteArrayList pairs;
    AssocFile(arguments[0]).ListPairs(arguments[1].toUtf8(), pairs);
    for (const QByteArray& pair : pairs)
        printLine(pair);
    return 0;
}

int holdLock(const QStringList& arguments) {
    if (arguments.size() != 1)
        failCheck("usage: hold FILE");
    profileOf(arguments[0]).update([](const QByteArray&) -> std::optional<QByteArray> {
        printLine("holding");
        for (;;)
            ::pause();
    });
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    std::atexit(checkDirectoriesSynced);
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    const qsizetype limitAt = arguments.indexOf(QLatin1String("--file-size-limit"));
    if (limitAt >= 0 && limitAt + 1 < arguments.size()) {
        const rlim_t bytes = arguments[limitAt + 1].toULongLong();
        const rlimit limit{bytes, bytes};
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            failCheck("cannot set the file size limit");
        arguments.remove(limitAt, 2);
    }
    const qsizetype delayAt = arguments.indexOf(QLatin1String("--sync-delay"));
    if (delayAt >= 0 && delayAt + 1 < arguments.size()) {
        syncDelay = std::chrono::milliseconds(arguments[delayAt + 1].toLongLong());
        arguments.remove(delayAt, 2);
    }
    const std::map<QString, int (*)(const QStringList&)> commands{
        {QStringLiteral("write"), writeOne},
        {QStringLiteral("writers"), writeKeys},
        {QStringLiteral("reader"), readUntilStopped},
        {QStringLiteral("versions"), countVersions},
        {QStringLiteral("hold"), holdLock},
        {QStringLiteral("act"), act},
        {QStringLiteral("rewrite"), rewriteInPlace},
        {QStringLiteral("save"), saveHalfway},
        {QStringLiteral("open-for-writing"), openForWriting},
        {QStringLiteral("pairs"), printPairs},
        {QStringLiteral("uid"),
         [](const QStringList&) {
             printLine(QByteArray::number(::geteuid()));
             return 0;
         }},
    };
    if (arguments.isEmpty())
        failCheck("usage: store_driver COMMAND ...");
    const QString command = arguments.takeFirst();
    try {
        if (const auto found = commands.find(command); found != commands.end())
            return found->second(arguments);
    } catch (const ForkwiseError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    failCheck("unknown command " + command.toUtf8());
}

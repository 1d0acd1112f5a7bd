/*
 * Launches a program directly or hands a file to the desktop's opener, without waiting for the
 * child. StartProgram first refuses text with NUL bytes and paths that cannot be examined, then
 * chooses between the two ways. Both go through spawnDetached, whose false result becomes the same
 * exception as the earlier refusals.
 */
#include "platform/startprogram.h"

#include "store/error.h"

#include <QByteArrayList>
#include <QFile>

#include <csignal>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

[[noreturn]] void failToStart(const QByteArray& path) {
    throw ForkwiseError(QStringLiteral("Unable to start %1").arg(QFile::decodeName(path)));
}

bool isExecutableFile(const QByteArray& path, const struct stat& info) {
    // The file type is tested as well because directories also carry execute bits, which X_OK
    // alone would accept.
    return S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// Starts `program` with `arguments` in a session of its own, so that it outlives Forkwise and
// its terminal; the environment is passed on. glibc reports a failed exec as the spawn's result.
bool spawnDetached(const QByteArray& program, bool searchPath, const QByteArrayList& arguments,
                   const QByteArray& directory) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.constData()));
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    // The argument array has no length of its own; the null pointer marks its end.
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Blocked signals are inherited across exec, so the child is given an empty mask in place of
    // this thread's.
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The directory change happens in the child only; this process keeps its own.
    if (!directory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.constData());

    pid_t child = 0;
    const int result = (searchPath ? posix_spawnp : posix_spawn)(&child, program.constData(), &actions,
                                                                 &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return result == 0;
}

} // namespace

void StartProgram(const QByteArray& path, const QByteArray& parameters, const QByteArray& directory,
                  [[maybe_unused]] int showCommand) {
    // A NUL byte would silently shorten a text handed to the system.
    if (path.contains('\0') || parameters.contains('\0') || directory.contains('\0'))
        failToStart(path);
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        failToStart(path);
    // Parameters become a single argument, so "a b" is not split; a directory goes to xdg-open,
    // which is looked up in PATH.
    const bool started = isExecutableFile(path, info) ? spawnDetached(path, false, {parameters}, directory)
                                                      : spawnDetached("xdg-open", true, {path}, directory);
    if (!started)
        failToStart(path);
}

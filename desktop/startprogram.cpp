#include "desktop/startprogram.h"

#include "desktop/activationtoken.h"
#include "desktop/desktopentry.h"
#include "store/error.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

[[noreturn]] void failToStart(const QByteArray& path, int error) {
    //: %1 is the program's path, %2 the system's reason.
    throw ForkwiseError(QCoreApplication::translate("StartProgram", "Unable to start %1: %2")
                            .arg(QFile::decodeName(path), QString::fromLocal8Bit(std::strerror(error))));
}

bool isExecutableFile(const QByteArray& path, const struct stat& info) {
    return S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// Starts arguments[0] (looked up in $PATH when `searchPath` is set) with `arguments` as its argv,
// in a session of its own, so that it outlives Forkwise and its terminal, in `environment`.
// glibc reports a failed exec as the spawn's result. Returns 0 or the error number.
int spawnDetached(const QByteArrayList& arguments, bool searchPath, const QByteArray& directory,
                  const QByteArrayList& environment) {
    // A NUL byte would silently shorten a text handed to the system.
    if (directory.contains('\0') ||
        std::any_of(arguments.begin(), arguments.end(), [](const QByteArray& a) { return a.contains('\0'); }))
        return EINVAL;
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& variable : environment)
        envp.push_back(const_cast<char*>(variable.constData()));
    envp.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!directory.isEmpty())
        posix_spawn_file_actions_addchdir_np(&actions, directory.constData());

    pid_t child = 0;
    const int result = (searchPath ? posix_spawnp : posix_spawn)(&child, argv.front(), &actions, &attributes,
                                                                 argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return result;
}

// The desktop entry's name without ".desktop", which is its application's id on the desktop.
QByteArray applicationIdOf(const QByteArray& path) {
    if (!isDesktopEntryPath(path))
        return {};
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(path)).fileName());
    return name.left(name.size() - qsizetype(std::strlen(".desktop")));
}

} // namespace

QByteArrayList startedProgramEnvironment(const QByteArrayList& environment,
                                         const QByteArray& activationToken) {
    QByteArrayList passed;
    for (const QByteArray& variable : environment)
        if (!variable.startsWith("DESKTOP_STARTUP_ID=") && !variable.startsWith("XDG_ACTIVATION_TOKEN="))
            passed.append(variable);
    if (!activationToken.isEmpty() && !activationToken.contains('\0'))
        passed.append("XDG_ACTIVATION_TOKEN=" + activationToken);
    return passed;
}

void StartDetached(const QByteArrayList& arguments, const QByteArray& directory,
                   const QByteArrayList& environment) {
    if (const int error =
            arguments.isEmpty() ? EINVAL : spawnDetached(arguments, false, directory, environment))
        failToStart(arguments.value(0), error);
}

QByteArrayList processEnvironment() {
    QByteArrayList environment;
    for (char** variable = environ; *variable; ++variable)
        environment.append(*variable);
    return environment;
}

void StartProgram(const QByteArray& path, const QByteArray& parameters, const QByteArray& directory,
                  [[maybe_unused]] int showCommand) {
    // Neither would reach the system whole.
    if (path.contains('\0') || parameters.contains('\0'))
        failToStart(path, EINVAL);
    const QByteArrayList environment =
        startedProgramEnvironment(processEnvironment(), requestActivationToken(applicationIdOf(path)));
    int error = 0;
    if (isDesktopEntryPath(path)) {
        const LaunchCommand command = desktopEntryCommand(path, parameters);
        error = spawnDetached(command.argv, false,
                              command.workingDirectory.isEmpty() ? directory : command.workingDirectory,
                              environment);
        // What failed may be the terminal emulator the entry runs in, so it is named.
        if (error != 0)
            throw ForkwiseError(
                QCoreApplication::translate("StartProgram", "Unable to start %1: %2 cannot be started (%3)")
                    .arg(QFile::decodeName(path), QFile::decodeName(command.argv.first()),
                         QString::fromLocal8Bit(std::strerror(error))));
    } else {
        struct stat info {};
        if (::stat(path.constData(), &info) != 0)
            failToStart(path, errno);
        error = isExecutableFile(path, info)
                    ? spawnDetached({path, parameters}, false, directory, environment)
                    : spawnDetached({"xdg-open", path}, true, directory, environment);
    }
    if (error != 0)
        failToStart(path, error);
}

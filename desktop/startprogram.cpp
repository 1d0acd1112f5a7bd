#include "desktop/startprogram.h"

#include "desktop/activationtoken.h"
#include "desktop/childreaper.h"
#include "desktop/desktopentry.h"
#include "desktop/gioassociations.h"
#include "store/error.h"

#include <QByteArrayList>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void failToStart(const QByteArray& path, const QString& reason) {
    //: %1 is the program's path, %2 the reason.
    throw ForkwiseError(QCoreApplication::translate("StartProgram", "Unable to start %1: %2")
                            .arg(QFile::decodeName(path), reason));
}

// What a start that failed with `error` says: more files than one start can pass are said as such.
QString startFailure(int error) {
    if (error == E2BIG)
        return QCoreApplication::translate("StartProgram",
                                           "the files are more than the system can pass to one program");
    return reasonOf(error);
}

bool containsNul(const QByteArrayList& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const QByteArray& text) { return text.contains('\0'); });
}

// Only regular files pass, since X_OK on a directory means that it may be searched; directories go
// to xdg-open.
bool isExecutableFile(const QByteArray& path, const struct stat& info) {
    return S_ISREG(info.st_mode) && ::access(path.constData(), X_OK) == 0;
}

// A path that begins with "/" and has no "." or ".." among its parts, as PWD must be.
bool isPlainAbsolutePath(const QByteArray& path) {
    if (!path.startsWith('/'))
        return false;
    const QByteArrayList parts = path.split('/');
    return std::none_of(parts.begin(), parts.end(),
                        [](const QByteArray& part) { return part == "." || part == ".."; });
}

bool namesDirectory(const QByteArray& path, const struct stat& directory) {
    struct stat named {};
    return ::stat(path.constData(), &named) == 0 && named.st_dev == directory.st_dev &&
           named.st_ino == directory.st_ino;
}

// The value of the variable `name` in `environment`; nothing when it is unset.
std::optional<QByteArray> variableOf(const QByteArrayList& environment, const QByteArray& name) {
    const QByteArray prefix = name + '=';
    for (const QByteArray& variable : environment) {
        if (variable.startsWith(prefix))
            return variable.mid(prefix.size());
    }
    return std::nullopt;
}

// The directory a program starts in, held open from its check to the start, so that the program
// starts in the directory the check and its PWD are about.
class StartDirectory {
public:
    // Opens `directory`, this process's current one when empty. `environment` is the program's, whose
    // PWD a shell keeps where it names that directory. Raises "Unable to start <program>: the
    // working directory <directory> cannot be entered (<reason>)" where the program could not start
    // in it.
    StartDirectory(const QByteArray& program, const QByteArray& directory,
                   const QByteArrayList& environment) {
        const QByteArray opened = directory.isEmpty() ? "." : directory;
        const auto fail = [&](int error) {
            failToStart(program, QCoreApplication::translate(
                                     "StartProgram", "the working directory %1 cannot be entered (%2)")
                                     .arg(QFile::decodeName(opened), reasonOf(error)));
        };
        if (directory.contains('\0'))
            fail(EINVAL);
        m_fd = ::open(opened.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat info {};
        if (m_fd < 0 || ::fstat(m_fd, &info) != 0 || ::faccessat(m_fd, ".", X_OK, AT_EACCESS) != 0)
            fail(errno);
        const QByteArray named =
            directory.isEmpty() ? variableOf(environment, "PWD").value_or(QByteArray()) : directory;
        if (isPlainAbsolutePath(named) && namesDirectory(named, info)) {
            m_pwd = named;
        } else if (char* physical = ::realpath(opened.constData(), nullptr)) {
            m_pwd = physical;
            std::free(physical);
        }
    }
    ~StartDirectory() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StartDirectory(const StartDirectory&) = delete;
    StartDirectory& operator=(const StartDirectory&) = delete;

    int fd() const { return m_fd; }
    // Empty when no path names it (a directory that was removed).
    const QByteArray& pwd() const { return m_pwd; }

private:
    int m_fd = -1;
    QByteArray m_pwd;
};

// `environment` with PWD naming `directory`, or without one where nothing names it.
QByteArrayList withPwd(QByteArrayList environment, const StartDirectory& directory) {
    environment.removeIf([](const QByteArray& variable) { return variable.startsWith("PWD="); });
    if (!directory.pwd().isEmpty())
        environment.append("PWD=" + directory.pwd());
    return environment;
}

// Starts arguments[0] with `arguments` as its argv in `directory`, as every program is started (see
// the header), and hands it to the reaper. glibc reports a failed exec as the spawn's result.
// Returns 0 or the error number.
int spawnDetached(const QByteArrayList& arguments, const StartDirectory& directory,
                  const QByteArrayList& environment) {
    // A NUL byte would silently shorten a text handed to the system.
    if (containsNul(arguments))
        return EINVAL;
    const QByteArrayList variables = withPwd(environment, directory);
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const QByteArray& variable : variables)
        envp.push_back(const_cast<char*>(variable.constData()));
    envp.push_back(nullptr);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    // An ignored signal stays ignored across exec: the service ignores SIGPIPE, say. Every bit is
    // set: sigfillset() leaves out glibc's own two signals, which its spawn would then leave
    // ignored in the program.
    sigset_t allSignals;
    std::memset(&allSignals, 0xff, sizeof allSignals);
    posix_spawnattr_setsigdefault(&attributes, &allSignals);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addfchdir_np(&actions, directory.fd());
    // Whatever this process holds open, inheritable or not, stays with it.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);

    pid_t child = 0;
    const int result = posix_spawn(&child, argv.front(), &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (result == 0)
        reapWhenEnded(child);
    return result;
}

// The desktop entry's name without ".desktop", which is its application's id on the desktop.
QByteArray applicationIdOf(const QByteArray& path) {
    if (!isDesktopEntryPath(path))
        return {};
    // "/usr/share/applications/vim.desktop" gives "vim": 11 characters less the 8 of ".desktop".
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(path)).fileName());
    return name.left(name.size() - qsizetype(std::strlen(".desktop")));
}

// Starts the desktop entry at `entry` with `files` as its Exec line says; `path` is the program
// path the messages name.
void startDesktopEntry(const QByteArray& path, const QByteArray& entry, const QByteArrayList& files,
                       const StartContext& context, const QByteArrayList& environment) {
    const QList<LaunchCommand> commands =
        desktopEntryCommands(entry, files, {context.directory, variableOf(environment, "PATH")});
    for (const LaunchCommand& command : commands) {
        const StartDirectory directory(
            path, command.workingDirectory.isEmpty() ? context.directory : command.workingDirectory,
            environment);
        if (const int error = spawnDetached(command.argv, directory, environment)) {
            if (error == E2BIG)
                failToStart(path, startFailure(error));
            // What failed may be the terminal emulator the entry runs in, so it is named.
            throw ForkwiseError(
                QCoreApplication::translate("StartProgram", "Unable to start %1: %2 cannot be started (%3)")
                    .arg(QFile::decodeName(path), QFile::decodeName(command.argv.first()), reasonOf(error)));
        }
    }
}

} // namespace

QByteArrayList startedProgramEnvironment(const QByteArrayList& environment,
                                         const QByteArray& activationToken) {
    QByteArrayList passed;
    for (const QByteArray& variable : environment)
        if (!variable.startsWith("DESKTOP_STARTUP_ID=") && !variable.startsWith("XDG_ACTIVATION_TOKEN=") &&
            !variable.startsWith("DBUS_STARTER_ADDRESS=") && !variable.startsWith("DBUS_STARTER_BUS_TYPE="))
            passed.append(variable);
    if (!activationToken.isEmpty() && !activationToken.contains('\0'))
        passed.append("XDG_ACTIVATION_TOKEN=" + activationToken);
    return passed;
}

void StartDetached(const QByteArrayList& arguments, const QByteArray& directory,
                   const QByteArrayList& environment) {
    const QByteArray program = arguments.value(0);
    const StartDirectory startDirectory(program, directory, environment);
    if (const int error =
            arguments.isEmpty() ? EINVAL : spawnDetached(arguments, startDirectory, environment))
        failToStart(program, reasonOf(error));
}

QByteArrayList processEnvironment() {
    QByteArrayList environment;
    for (char** variable = environ; *variable; ++variable)
        environment.append(*variable);
    return environment;
}

void StartProgram(const QByteArray& path, const QByteArrayList& files, const StartContext& context,
                  [[maybe_unused]] int showCommand) {
    // Neither would reach the system whole.
    if (path.contains('\0') || containsNul(files))
        failToStart(path, reasonOf(EINVAL));
    const QByteArrayList requested = context.environment.value_or(processEnvironment());
    // A relative path names a file of the directory the program starts in.
    const QByteArray named =
        path.startsWith('/') || context.directory.isEmpty() ? path : context.directory + '/' + path;
    if (isDesktopEntryPath(path)) {
        startDesktopEntry(
            path, named, files, context,
            startedProgramEnvironment(requested, requestActivationToken(applicationIdOf(path))));
        return;
    }
    struct stat info {};
    if (::stat(named.constData(), &info) != 0)
        failToStart(path, reasonOf(errno));
    if (!isExecutableFile(named, info)) {
        // Opened as a file manager opens it: with the application GIO names for its type.
        const gio::FileOpener opener = gio::defaultOpenerOfFile(named);
        if (opener.entryPath.isEmpty())
            failToStart(path,
                        QCoreApplication::translate("StartProgram", "no application opens files of type %1")
                            .arg(QString::fromUtf8(opener.contentType)));
        startDesktopEntry(
            path, opener.entryPath, {path}, context,
            startedProgramEnvironment(requested, requestActivationToken(applicationIdOf(opener.entryPath))));
        return;
    }
    const QByteArrayList environment = startedProgramEnvironment(requested, requestActivationToken({}));
    const StartDirectory directory(path, context.directory, environment);
    QByteArrayList arguments{path};
    for (const QByteArray& file : files)
        arguments.append(fileArgument(file));
    if (const int error = spawnDetached(arguments, directory, environment))
        failToStart(path, startFailure(error));
}

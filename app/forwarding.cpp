#include "app/forwarding.h"

#include "app/applicationcall.h"
#include "app/commandline.h"
#include "app/servicename.h"
#include "app/sessionbus.h"
#include "app/terminal.h"
#include "desktop/fileuri.h"
#include "desktop/startprogram.h"
#include "store/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Whether `file` names a local file as localPathOf reads it, as the service reads each of Open's
// entries: a path, or a file:// URI.
bool namesLocalFile(const QByteArray& file) {
    try {
        localPathOf(file);
        return true;
    } catch (const ForkwiseError&) {
        return false;
    }
}

// What Open carries for `file`: the argument itself where it is valid UTF-8, as D-Bus strings must
// be, and names a local file, so that the service reads it as this process would; else, for an
// absolute path, its file:// URI, which the service decodes to the same bytes. Empty when neither
// can carry it: this process then opens the window itself (and says why, for a URI it refuses).
QByteArray uriOf(const QByteArray& file) {
    if (file.contains('\0'))
        return {};
    if (isDBusString(file) && namesLocalFile(file))
        return file;
    if (file.startsWith('/'))
        return "file://" + file.toPercentEncoding("/");
    return {};
}

QByteArray workingDirectory() {
    for (std::size_t size = 4096; size <= 1 << 20; size *= 4) {
        QByteArray buffer(qsizetype(size), '\0');
        if (::getcwd(buffer.data(), size))
            return QByteArray(buffer.constData());
        if (errno != ERANGE)
            break;
    }
    return {};
}

mode_t fileModeCreationMask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The idle period of the service that holds the name, as its command line gives it; the default
// one when the bus cannot say which process that is or the process's command line cannot be read.
int idleSecondsOfOwner(DBusConnection* bus) {
    const sessionbus::Message question = sessionbus::busCall("GetConnectionUnixProcessID", service::BusName);
    dbus_uint32_t pid = 0;
    if (!question)
        return CommandLine::DefaultIdleSeconds;
    const sessionbus::Message reply = sessionbus::call(bus, question.get(), ForwardTimeoutMs);
    if (!reply || !dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID))
        return CommandLine::DefaultIdleSeconds;
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return CommandLine::DefaultIdleSeconds;
    const QByteArrayList elements = file.readAll().split('\0');
    std::vector<const char*> argv;
    for (const QByteArray& element : elements)
        argv.push_back(element.constData());
    const CommandLine owner = parseCommandLine(commandArguments(int(argv.size()), argv.data()));
    return owner.request == CommandLine::Request::Service ? owner.idleSeconds
                                                          : CommandLine::DefaultIdleSeconds;
}

} // namespace

Forwarding forwardToRunningService(const QByteArrayList& files) {
    QByteArrayList uris;
    uris.reserve(files.size());
    for (const QByteArray& file : files) {
        uris.append(uriOf(file));
        if (uris.constLast().isEmpty())
            return {};
    }
    const QByteArray directory = workingDirectory();
    if (directory.isEmpty())
        return {};
    const sessionbus::Connection bus = sessionbus::connect(ForwardTimeoutMs);
    if (!bus)
        return {};
    // A start-up id or an activation token that is no UTF-8 is no use to anyone.
    PlatformData world{qgetenv("DESKTOP_STARTUP_ID"), qgetenv("XDG_ACTIVATION_TOKEN"), directory,
                       processEnvironment(), fileModeCreationMask()};
    for (QByteArray* text : {&world.startupId, &world.activationToken})
        if (!isDBusString(*text))
            text->clear();
    const sessionbus::Message request = applicationCall(service::BusName, service::ObjectPath, uris, world);
    if (!request)
        return {};
    // No service: the bus answers at once with an error of its own; one that hangs, not in time.
    QByteArray error;
    if (sessionbus::call(bus.get(), request.get(), ForwardTimeoutMs, &error))
        return {Forwarding::Outcome::Forwarded};
    if (error != DBUS_ERROR_NO_REPLY)
        return {};
    return {Forwarding::Outcome::Unanswered, idleSecondsOfOwner(bus.get())};
}

void startReplacementService(int idleSeconds) {
    try {
        StartDetached({QFile::encodeName(QCoreApplication::applicationFilePath()),
                       "--replace-service=" + QByteArray::number(idleSeconds)},
                      QFile::encodeName(QDir::homePath()),
                      startedProgramEnvironment(processEnvironment(), {}));
    } catch (const ForkwiseError& error) {
        printDiagnostic(error.message() + QLatin1Char('.'));
    }
}

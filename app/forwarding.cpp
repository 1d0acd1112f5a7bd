#include "app/forwarding.h"

#include "app/commandline.h"
#include "app/servicename.h"
#include "app/terminal.h"
#include "desktop/fileuri.h"
#include "desktop/startprogram.h"
#include "store/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <dbus/dbus.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The session bus's address, without D-Bus's autolaunch, which would fork this process to start
// a bus of its own: the address the session gives, else the user's bus socket where there is one.
QByteArray sessionBusAddress() {
    const QByteArray given = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!given.isEmpty())
        return given;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat info {};
    if (runtime.isEmpty() || ::stat((runtime + "/bus").constData(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return {};
    return "unix:path=" + runtime + "/bus";
}

bool isUtf8(const QByteArray& text) {
    return !text.contains('\0') && QString::fromUtf8(text).toUtf8() == text;
}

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
    if (isUtf8(file) && namesLocalFile(file))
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

struct ConnectionCloser {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

bool appendStringEntry(DBusMessageIter& dictionary, const char* key, const QByteArray& value) {
    DBusMessageIter entry, variant;
    const char* text = value.constData();
    return dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "s", &variant) &&
           dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text) &&
           dbus_message_iter_close_container(&entry, &variant) &&
           dbus_message_iter_close_container(&dictionary, &entry);
}

bool appendBytesEntry(DBusMessageIter& dictionary, const char* key, const QByteArray& value) {
    DBusMessageIter entry, variant, bytes;
    const char* data = value.constData();
    return dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "ay", &variant) &&
           dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "y", &bytes) &&
           dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, int(value.size())) &&
           dbus_message_iter_close_container(&variant, &bytes) &&
           dbus_message_iter_close_container(&entry, &variant) &&
           dbus_message_iter_close_container(&dictionary, &entry);
}

// Open(as uris, a{sv} platform_data), with the working directory and whichever of the start-up id
// and the activation token this process was given.
Message openRequest(const QByteArray& uri, const QByteArray& directory) {
    Message message(
        dbus_message_new_method_call(service::BusName, service::ObjectPath, service::Interface, "Open"));
    if (!message)
        return {};
    dbus_message_set_auto_start(message.get(), false);
    DBusMessageIter arguments, uris, platformData;
    dbus_message_iter_init_append(message.get(), &arguments);
    const char* text = uri.constData();
    if (!dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &uris) ||
        !dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &text) ||
        !dbus_message_iter_close_container(&arguments, &uris) ||
        !dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &platformData) ||
        !appendBytesEntry(platformData, service::WorkingDirectoryKey, directory))
        return {};
    for (const auto& [key, variable] : {std::pair{"desktop-startup-id", "DESKTOP_STARTUP_ID"},
                                        std::pair{"activation-token", "XDG_ACTIVATION_TOKEN"}}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty() && isUtf8(value) && !appendStringEntry(platformData, key, value))
            return {};
    }
    if (!dbus_message_iter_close_container(&arguments, &platformData))
        return {};
    return message;
}

// Sends `message` and waits at most ForwardTimeoutMs for the answer; null when none came, or an
// error did. `unanswered`, where given, tells which of the two it was.
Message answerTo(DBusConnection* bus, DBusMessage* message, bool* unanswered = nullptr) {
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(bus, message, ForwardTimeoutMs, &error));
    if (unanswered)
        *unanswered = !reply && dbus_error_has_name(&error, DBUS_ERROR_NO_REPLY);
    dbus_error_free(&error);
    return reply;
}

// The idle period of the service that holds the name, as its command line gives it; the default
// one when the bus cannot say which process that is or the process's command line cannot be read.
int idleSecondsOfOwner(DBusConnection* bus) {
    const Message question(dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                        DBUS_INTERFACE_DBUS, "GetConnectionUnixProcessID"));
    const char* name = service::BusName;
    dbus_uint32_t pid = 0;
    if (!question || !dbus_message_append_args(question.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
        return CommandLine::DefaultIdleSeconds;
    const Message reply = answerTo(bus, question.get());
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

Forwarding forwardToRunningService(const QByteArray& file) {
    const QByteArray uri = uriOf(file);
    const QByteArray directory = workingDirectory();
    const QByteArray address = sessionBusAddress();
    if (uri.isEmpty() || directory.isEmpty() || address.isEmpty())
        return {};
    DBusError error;
    dbus_error_init(&error);
    const std::unique_ptr<DBusConnection, ConnectionCloser> bus(
        dbus_connection_open_private(address.constData(), &error));
    dbus_error_free(&error);
    if (!bus)
        return {};
    // The bus's Hello, within the same time limit as the request: a bus that hangs is no reason to wait.
    const Message hello(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
    if (!hello || !answerTo(bus.get(), hello.get()))
        return {};
    // No service: the bus answers at once with an error of its own; one that hangs, not in time.
    const Message request = openRequest(uri, directory);
    if (!request)
        return {};
    bool unanswered = false;
    if (answerTo(bus.get(), request.get(), &unanswered))
        return {Forwarding::Outcome::Forwarded};
    if (!unanswered)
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

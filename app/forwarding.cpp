#include "app/forwarding.h"

#include "app/commandline.h"
#include "app/servicename.h"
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

// A platform-data entry `key`, a variant of `signature` whose value `appendValue` writes.
template <class Append>
bool appendEntry(DBusMessageIter& dictionary, const char* key, const char* signature, Append appendValue) {
    DBusMessageIter entry, variant;
    return dbus_message_iter_open_container(&dictionary, DBUS_TYPE_DICT_ENTRY, nullptr, &entry) &&
           dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key) &&
           dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant) &&
           appendValue(variant) && dbus_message_iter_close_container(&entry, &variant) &&
           dbus_message_iter_close_container(&dictionary, &entry);
}

bool appendString(DBusMessageIter& container, const QByteArray& value) {
    const char* text = value.constData();
    return dbus_message_iter_append_basic(&container, DBUS_TYPE_STRING, &text);
}

bool appendBytes(DBusMessageIter& container, const QByteArray& value) {
    DBusMessageIter bytes;
    const char* data = value.constData();
    return dbus_message_iter_open_container(&container, DBUS_TYPE_ARRAY, "y", &bytes) &&
           dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, int(value.size())) &&
           dbus_message_iter_close_container(&container, &bytes);
}

template <class Append>
bool appendArray(DBusMessageIter& container, const char* signature, const QByteArrayList& values, Append append) {
    DBusMessageIter array;
    if (!dbus_message_iter_open_container(&container, DBUS_TYPE_ARRAY, signature, &array))
        return false;
    for (const QByteArray& value : values)
        if (!append(array, value))
            return false;
    return dbus_message_iter_close_container(&container, &array);
}

mode_t fileModeCreationMask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Open(as uris, a{sv} platform_data) for files, Activate(a{sv} platform_data) without, with this
// process's world (working directory, environment, file mode creation mask) and whichever of the
// start-up id and the activation token this process was given.
Message requestFor(const QByteArrayList& uris, const QByteArray& directory) {
    Message message(dbus_message_new_method_call(service::BusName, service::ObjectPath, service::Interface,
                                                 uris.isEmpty() ? "Activate" : "Open"));
    if (!message)
        return {};
    dbus_message_set_auto_start(message.get(), false);
    DBusMessageIter arguments, platformData;
    dbus_message_iter_init_append(message.get(), &arguments);
    const dbus_uint32_t mask = fileModeCreationMask();
    if ((!uris.isEmpty() && !appendArray(arguments, "s", uris, appendString)) ||
        !dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &platformData) ||
        !appendEntry(platformData, service::WorkingDirectoryKey, "ay",
                     [&](DBusMessageIter& value) { return appendBytes(value, directory); }) ||
        !appendEntry(platformData, service::EnvironmentKey, "aay",
                     [](DBusMessageIter& value) { return appendArray(value, "ay", processEnvironment(), appendBytes); }) ||
        !appendEntry(platformData, service::UmaskKey, "u", [&](DBusMessageIter& value) {
            return dbus_message_iter_append_basic(&value, DBUS_TYPE_UINT32, &mask);
        }))
        return {};
    for (const auto& [key, variable] : {std::pair{"desktop-startup-id", "DESKTOP_STARTUP_ID"},
                                        std::pair{"activation-token", "XDG_ACTIVATION_TOKEN"}}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty() && isUtf8(value) &&
            !appendEntry(platformData, key, "s", [&](DBusMessageIter& text) { return appendString(text, value); }))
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

Forwarding forwardToRunningService(const QByteArrayList& files) {
    QByteArrayList uris;
    uris.reserve(files.size());
    for (const QByteArray& file : files) {
        uris.append(uriOf(file));
        if (uris.constLast().isEmpty())
            return {};
    }
    const QByteArray directory = workingDirectory();
    const QByteArray address = sessionBusAddress();
    if (directory.isEmpty() || address.isEmpty())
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
    const Message request = requestFor(uris, directory);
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
        std::fprintf(stderr, "forkwise: %s.\n", error.message().toLocal8Bit().constData());
    }
}

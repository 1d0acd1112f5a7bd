#include "app/forwarding.h"

#include "app/servicename.h"
#include "desktop/fileuri.h"
#include "store/error.h"

#include <QString>

#include <dbus/dbus.h>

#include <cerrno>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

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

// Whether the service, which reads each of Open's entries with localPathOf, reads `file` as the
// path it is: not as a URI.
bool readsAsItself(const QByteArray& file) {
    try {
        return localPathOf(file) == file;
    } catch (const ForkwiseError&) {
        return false;
    }
}

// What Open carries for `file`: the argument itself where it is valid UTF-8, as D-Bus strings must
// be, and reads as itself; else, for an absolute path, its file:// URI, which the service decodes
// to the same bytes. Empty when neither can carry it: this process then opens the window itself.
QByteArray uriOf(const QByteArray& file) {
    if (file.contains('\0'))
        return {};
    if (isUtf8(file) && readsAsItself(file))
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
// error did.
Message answerTo(DBusConnection* bus, DBusMessage* message) {
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(bus, message, ForwardTimeoutMs, &error));
    dbus_error_free(&error);
    return reply;
}

} // namespace

bool forwardToRunningService(const QByteArray& file) {
    const QByteArray uri = uriOf(file);
    const QByteArray directory = workingDirectory();
    const QByteArray address = sessionBusAddress();
    if (uri.isEmpty() || directory.isEmpty() || address.isEmpty())
        return false;
    DBusError error;
    dbus_error_init(&error);
    const std::unique_ptr<DBusConnection, ConnectionCloser> bus(
        dbus_connection_open_private(address.constData(), &error));
    dbus_error_free(&error);
    if (!bus)
        return false;
    // The bus's Hello, within the same time limit as the request: a bus that hangs is no reason to wait.
    const Message hello(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
    if (!hello || !answerTo(bus.get(), hello.get()))
        return false;
    // No service: the bus answers at once with an error of its own; one that hangs, not in time.
    const Message request = openRequest(uri, directory);
    return request && answerTo(bus.get(), request.get());
}

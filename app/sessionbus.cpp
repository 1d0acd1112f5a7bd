/*
 * Opens a private libdbus connection, makes blocking calls on it, and later ties it to Qt's event
 * loop. libdbus tells the callbacks here which socket conditions and timeouts it needs, and these
 * become socket notifiers and timers. Activity on the socket lets libdbus read or write, then
 * Dispatcher::dispatch() passes the queued messages through the filter to the handler. The
 * blocking calls need no event loop, so they work before a Dispatcher exists.
 */
#include "app/sessionbus.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/stat.h>

namespace sessionbus {

namespace {

// An empty variable counts as unset. With XDG_RUNTIME_DIR=/run/user/1000 and a socket there, the
// result is unix:path=/run/user/1000/bus; an empty result makes connect() give up before libdbus
// is asked.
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

// The notifiers of one of libdbus's watches on the connection's socket.
struct Watch {
    // Null where the watch's flags do not ask for this direction.
    std::unique_ptr<QSocketNotifier> readable;
    std::unique_ptr<QSocketNotifier> writable;
};

void enable(DBusWatch* watch) {
    auto* notifiers = static_cast<Watch*>(dbus_watch_get_data(watch));
    const bool enabled = dbus_watch_get_enabled(watch);
    for (QSocketNotifier* notifier : {notifiers->readable.get(), notifiers->writable.get()})
        if (notifier)
            notifier->setEnabled(enabled);
}

// The Watch belongs to the DBusWatch through the free function set below. Returning false would
// tell libdbus that memory ran out.
dbus_bool_t addWatch(DBusWatch* watch, void* data) {
    auto* dispatcher = static_cast<Dispatcher*>(data);
    auto* notifiers = new Watch;
    const unsigned flags = dbus_watch_get_flags(watch);
    const int fd = dbus_watch_get_unix_fd(watch);
    const auto notifier = [&](QSocketNotifier::Type type, unsigned condition) {
        auto made = std::make_unique<QSocketNotifier>(fd, type);
        QObject::connect(made.get(), &QSocketNotifier::activated, dispatcher, [watch, condition, dispatcher] {
            // Handling the watch only moves bytes between the socket and libdbus's queues; the
            // messages read reach the handler through the dispatch that follows.
            dbus_watch_handle(watch, condition);
            dispatcher->dispatch();
        });
        return made;
    };
    if (flags & DBUS_WATCH_READABLE)
        notifiers->readable = notifier(QSocketNotifier::Read, DBUS_WATCH_READABLE);
    if (flags & DBUS_WATCH_WRITABLE)
        notifiers->writable = notifier(QSocketNotifier::Write, DBUS_WATCH_WRITABLE);
    dbus_watch_set_data(watch, notifiers, [](void* freed) { delete static_cast<Watch*>(freed); });
    // A new notifier starts enabled, but libdbus may add a watch disabled, such as one for writing
    // while nothing waits to be sent. Left enabled, that one would fire continually on a writable
    // socket.
    enable(watch);
    return true;
}

void removeWatch(DBusWatch* watch, void*) {
    // Replacing the data runs the free function set in addWatch, which deletes the notifiers.
    dbus_watch_set_data(watch, nullptr, nullptr);
}

void toggleWatch(DBusWatch* watch, void*) {
    enable(watch);
}

// The interval is read anew each time, since libdbus may change it before toggling the timeout.
// The timer repeats until libdbus disables or removes the timeout.
void restartTimeout(DBusTimeout* timeout) {
    auto* timer = static_cast<QTimer*>(dbus_timeout_get_data(timeout));
    if (dbus_timeout_get_enabled(timeout))
        timer->start(dbus_timeout_get_interval(timeout));
    else
        timer->stop();
}

dbus_bool_t addTimeout(DBusTimeout* timeout, void* data) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, static_cast<Dispatcher*>(data),
                     [timeout] { dbus_timeout_handle(timeout); });
    dbus_timeout_set_data(timeout, timer, [](void* freed) { delete static_cast<QTimer*>(freed); });
    restartTimeout(timeout);
    return true;
}

void removeTimeout(DBusTimeout* timeout, void*) {
    dbus_timeout_set_data(timeout, nullptr, nullptr);
}

void toggleTimeout(DBusTimeout* timeout, void*) {
    restartTimeout(timeout);
}

} // namespace

// libdbus requires a private connection to be closed before its last reference goes, so the order
// matters.
void ConnectionClose::operator()(DBusConnection* connection) const {
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
}

// Hello is sent by hand because libdbus's own registration takes no time limit; the unique name it
// returns must then be recorded on the connection. On a failure after opening, the Connection's
// deleter closes it.
Connection connect(int timeoutMs) {
    const QByteArray address = sessionBusAddress();
    if (address.isEmpty())
        return {};
    DBusError error;
    dbus_error_init(&error);
    Connection bus(dbus_connection_open_private(address.constData(), &error));
    dbus_error_free(&error);
    if (!bus)
        return {};
    // The bus's Hello, within the time limit: a bus that hangs is no reason to wait.
    const Message hello(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"));
    const Message name = hello ? call(bus.get(), hello.get(), timeoutMs) : Message();
    const char* uniqueName = nullptr;
    // uniqueName points into the reply, so the reply must live until the name has been recorded.
    if (!name ||
        !dbus_message_get_args(name.get(), nullptr, DBUS_TYPE_STRING, &uniqueName, DBUS_TYPE_INVALID) ||
        !dbus_bus_set_unique_name(bus.get(), uniqueName))
        return {};
    return bus;
}

Message busCall(const char* member, const char* name, std::optional<dbus_uint32_t> flags) {
    Message call(
        dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, member));
    // The presence of flags decides, not their value: a flag word of 0 is still appended, giving a
    // string and a number, while an absent one gives the string alone.
    const bool appended =
        call && (flags ? dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_UINT32,
                                                  &*flags, DBUS_TYPE_INVALID)
                       : dbus_message_append_args(call.get(), DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID));
    return appended ? std::move(call) : Message();
}

Message call(DBusConnection* bus, DBusMessage* message, int timeoutMs, QByteArray* errorName) {
    if (!message)
        return {};
    DBusError error;
    dbus_error_init(&error);
    Message reply(dbus_connection_send_with_reply_and_block(bus, message, timeoutMs, &error));
    // The name is copied before dbus_error_free() releases it. A successful call clears errorName;
    // a null message returns earlier and leaves it untouched.
    if (errorName)
        *errorName = dbus_error_is_set(&error) ? QByteArray(error.name) : QByteArray();
    dbus_error_free(&error);
    return reply;
}

Dispatcher::Dispatcher(Connection connection, Handler handler)
    : m_connection(std::move(connection)), m_handler(std::move(handler)) {
    DBusConnection* bus = m_connection.get();
    // With this on, libdbus would end the process when the connection is lost.
    dbus_connection_set_exit_on_disconnect(bus, false);
    dbus_connection_add_filter(bus, &Dispatcher::filter, this, nullptr);
    // libdbus calls addWatch at once for the watches the connection already has, and likewise
    // addTimeout below.
    dbus_connection_set_watch_functions(bus, addWatch, removeWatch, toggleWatch, this, nullptr);
    dbus_connection_set_timeout_functions(bus, addTimeout, removeTimeout, toggleTimeout, this, nullptr);
    dbus_connection_set_dispatch_status_function(
        bus,
        [](DBusConnection*, DBusDispatchStatus status, void* self) {
            // libdbus forbids dispatching from inside this callback, so the dispatch is posted to
            // the event loop. This also covers messages that were queued while a blocking call
            // waited for its reply, when no notifier fires for them.
            if (status == DBUS_DISPATCH_DATA_REMAINS)
                QMetaObject::invokeMethod(static_cast<Dispatcher*>(self), &Dispatcher::dispatch,
                                          Qt::QueuedConnection);
        },
        this, nullptr);
}

Dispatcher::~Dispatcher() {
    DBusConnection* bus = m_connection.get();
    // The callbacks that carry this pointer go first, so that closing the connection cannot post a
    // dispatch to an object being destroyed.
    dbus_connection_set_dispatch_status_function(bus, nullptr, nullptr, nullptr);
    dbus_connection_remove_filter(bus, &Dispatcher::filter, this);
    // Closing the connection takes its watches and timeouts away, while their receiver is here.
    m_connection.reset();
}

void Dispatcher::send(DBusMessage* message) {
    dbus_connection_send(m_connection.get(), message, nullptr);
    // Waits until the outgoing queue is written, so a reply is out even if the process ends right
    // afterwards.
    dbus_connection_flush(m_connection.get());
}

void Dispatcher::dispatch() {
    // A handler that sends and waits for an answer may make libdbus ask for a dispatch meanwhile.
    if (m_dispatching)
        return;
    m_dispatching = true;
    // Each call handles at most one message. A nested dispatch() returns at once, and this loop
    // picks up what it left.
    while (dbus_connection_dispatch(m_connection.get()) == DBUS_DISPATCH_DATA_REMAINS) {
    }
    m_dispatching = false;
}

void Dispatcher::dispatchWaiting() {
    // Reads what the socket holds, with a timeout of 0 so that it does not block.
    dbus_connection_read_write(m_connection.get(), 0);
    dispatch();
}

DBusHandlerResult Dispatcher::filter(DBusConnection*, DBusMessage* message, void* self) {
    auto* dispatcher = static_cast<Dispatcher*>(self);
    if (dbus_message_is_signal(message, DBUS_INTERFACE_LOCAL, "Disconnected")) {
        // libdbus makes this signal itself when the connection drops. The emission is queued so
        // that its receivers run outside the dispatch in progress.
        QMetaObject::invokeMethod(dispatcher, &Dispatcher::disconnected, Qt::QueuedConnection);
        return DBUS_HANDLER_RESULT_HANDLED;
    }
    return dispatcher->m_handler(message) ? DBUS_HANDLER_RESULT_HANDLED : DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

} // namespace sessionbus

#pragma once

#include <QByteArray>
#include <QObject>

#include <dbus/dbus.h>

#include <functional>
#include <memory>
#include <optional>

// The session bus through libdbus itself, which works before Qt is started: `forkwise FILE`
// hands its files over on it, and the service takes its names on it while Qt starts, then answers
// on it from Qt's event loop.
namespace sessionbus {

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageUnref>;

struct ConnectionClose {
    void operator()(DBusConnection* connection) const;
};
using Connection = std::unique_ptr<DBusConnection, ConnectionClose>;

// A private connection to the session bus, registered on it (Hello) within `timeoutMs`, so that
// dbus_bus_get_unique_name() gives its name; null when
// the session names no bus, it cannot be reached or it does not answer in time. D-Bus's
// autolaunch, which would fork this process to start a bus of its own, is never used: the bus is
// the one the session gives, else the user's bus socket where there is one.
Connection connect(int timeoutMs);

// Sends `message` and waits at most `timeoutMs` for the answer; null when none came, an error
// did, or there was no message to send. `errorName`, where given, receives the error's name
// (DBUS_ERROR_NO_REPLY when none came in time).
Message call(DBusConnection* bus, DBusMessage* message, int timeoutMs, QByteArray* errorName = nullptr);

// A call of the bus's own `member` (org.freedesktop.DBus) about the bus name `name`, with `flags`
// where the method takes them; null when it cannot be made.
Message busCall(const char* member, const char* name, std::optional<dbus_uint32_t> flags = {});

// A connection served from Qt's event loop: each message that arrives, and each that arrived
// before it was made, is handed to the handler, which answers the method calls it takes and tells
// so; libdbus refuses the others as unknown and answers org.freedesktop.DBus.Peer itself.
class Dispatcher : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(DBusMessage* message)>;
    // Make it once the application exists, and have it dispatch what arrived before it was made
    // (dispatchWaiting). The handler must not run an event loop of its own.
    Dispatcher(Connection connection, Handler handler);
    ~Dispatcher() override;

    DBusConnection* connection() const { return m_connection.get(); }
    // Sends `message` now.
    void send(DBusMessage* message);
    // Hands the messages that have arrived to the handler at once, as the event loop would.
    void dispatch();
    // The same for those still waiting to be read on the connection as well.
    void dispatchWaiting();

signals:
    // The bus has gone: nothing more arrives, and nothing sent reaches anyone.
    void disconnected();

private:
    static DBusHandlerResult filter(DBusConnection* connection, DBusMessage* message, void* self);

    Connection m_connection;
    Handler m_handler;
    bool m_dispatching = false;
};

} // namespace sessionbus

#include "app/launchservice.h"

#include "app/applicationcall.h"
#include "app/executablewatch.h"
#include "app/idlememory.h"
#include "app/servicename.h"
#include "app/windowworld.h"
#include "config/configur.h"
#include "desktop/activationtoken.h"
#include "desktop/fileuri.h"
#include "desktop/startprogram.h"
#include "launch/launchform.h"
#include "store/error.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace {

// Before its first request the service waits at least this long, whatever its idle period: D-Bus
// hands the request that started it over only once the service has taken its name.
constexpr int FirstRequestWaitMs = 10'000;
// How long the service waits for the bus to answer one of its own questions.
constexpr int BusAnswerMs = 500;

constexpr std::array<const char*, 2> Names{service::BusName, service::MenuBusName};
constexpr std::array<const char*, 2> ObjectPaths{service::ObjectPath, service::MenuObjectPath};

constexpr const char* IntrospectableInterface = "org.freedesktop.DBus.Introspectable";
constexpr const char* PropertiesInterface = "org.freedesktop.DBus.Properties";
constexpr const char* PeerInterface = "org.freedesktop.DBus.Peer";
// Every interface the objects have, none with properties.
constexpr std::array<const char*, 4> Interfaces{service::Interface, IntrospectableInterface,
                                                PropertiesInterface, PeerInterface};

constexpr const char* IntrospectionHeader =
    "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n"
    "<node>\n";
constexpr const char* ObjectInterfaces =
    "  <interface name=\"org.freedesktop.Application\">\n"
    "    <method name=\"Activate\">\n"
    "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"Open\">\n"
    "      <arg type=\"as\" name=\"uris\" direction=\"in\"/>\n"
    "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <method name=\"ActivateAction\">\n"
    "      <arg type=\"s\" name=\"action_name\" direction=\"in\"/>\n"
    "      <arg type=\"av\" name=\"parameter\" direction=\"in\"/>\n"
    "      <arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>\n"
    "    </method>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "    <method name=\"Introspect\">\n"
    "      <arg type=\"s\" name=\"xml_data\" direction=\"out\"/>\n"
    "    </method>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
    "    <method name=\"Get\">\n"
    "      <arg type=\"s\" name=\"interface_name\" direction=\"in\"/>\n"
    "      <arg type=\"s\" name=\"property_name\" direction=\"in\"/>\n"
    "      <arg type=\"v\" name=\"value\" direction=\"out\"/>\n"
    "    </method>\n"
    "    <method name=\"GetAll\">\n"
    "      <arg type=\"s\" name=\"interface_name\" direction=\"in\"/>\n"
    "      <arg type=\"a{sv}\" name=\"values\" direction=\"out\"/>\n"
    "    </method>\n"
    "    <method name=\"Set\">\n"
    "      <arg type=\"s\" name=\"interface_name\" direction=\"in\"/>\n"
    "      <arg type=\"s\" name=\"property_name\" direction=\"in\"/>\n"
    "      <arg type=\"v\" name=\"value\" direction=\"in\"/>\n"
    "    </method>\n"
    "    <signal name=\"PropertiesChanged\">\n"
    "      <arg type=\"s\" name=\"interface_name\"/>\n"
    "      <arg type=\"a{sv}\" name=\"changed_properties\"/>\n"
    "      <arg type=\"as\" name=\"invalidated_properties\"/>\n"
    "    </signal>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
    "    <method name=\"Ping\"/>\n"
    "    <method name=\"GetMachineId\">\n"
    "      <arg type=\"s\" name=\"machine_uuid\" direction=\"out\"/>\n"
    "    </method>\n"
    "  </interface>\n";

bool isObject(QByteArrayView path) {
    return std::find(ObjectPaths.begin(), ObjectPaths.end(), path) != ObjectPaths.end();
}

// The introspection of `path`: an object with its interfaces, or a node on the way to the objects,
// with the nodes below it; nothing for another path.
std::optional<QByteArray> introspectionOf(QByteArrayView path) {
    QByteArray xml = IntrospectionHeader;
    if (isObject(path))
        xml += ObjectInterfaces;
    bool known = isObject(path);
    const QByteArray prefix = path == "/" ? QByteArray("/") : path.toByteArray() + '/';
    QByteArrayList children;
    for (const char* object : ObjectPaths) {
        const QByteArrayView below(object);
        if (!below.startsWith(prefix))
            continue;
        const QByteArray child = below.sliced(prefix.size()).toByteArray().split('/').first();
        if (!children.contains(child))
            children.append(child);
        known = true;
    }
    if (!known)
        return std::nullopt;
    for (const QByteArray& child : std::as_const(children))
        xml += "  <node name=\"" + child + "\"/>\n";
    return xml + "</node>\n";
}

sessionbus::Message error(DBusMessage* call, const char* name, const QString& text) {
    return sessionbus::Message(dbus_message_new_error(call, name, text.toUtf8().constData()));
}

// Takes `name`, `replacing` its owner; another may take it over from this connection.
bool claimName(DBusConnection* bus, const char* name, bool replacing) {
    const dbus_uint32_t flags = DBUS_NAME_FLAG_ALLOW_REPLACEMENT |
                                (replacing ? DBUS_NAME_FLAG_REPLACE_EXISTING : DBUS_NAME_FLAG_DO_NOT_QUEUE);
    const sessionbus::Message request = sessionbus::busCall("RequestName", name, flags);
    const sessionbus::Message answer = sessionbus::call(bus, request.get(), BusAnswerMs);
    dbus_uint32_t result = 0;
    return answer &&
           dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_UINT32, &result, DBUS_TYPE_INVALID) &&
           (result == DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER ||
            result == DBUS_REQUEST_NAME_REPLY_ALREADY_OWNER);
}

// Watches a window for its closing.
class ClosingWatch : public QObject {
public:
    ClosingWatch(QWidget& window, std::function<void()> closed)
        : QObject(&window), m_closed(std::move(closed)) {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Close)
            QMetaObject::invokeMethod(this, m_closed, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> m_closed;
};

} // namespace

// Who asked for the windows, and in which world their programs start, as the request's platform
// data tells. A Wayland launcher that predates "activation-token" passes its token as the start-up id.
struct LaunchService::Requester {
    QByteArray startupId;
    QByteArray activationToken;
    StartContext context;
    std::optional<mode_t> umask;

    explicit Requester(const PlatformData& data)
        : startupId(data.startupId),
          activationToken(data.activationToken), context{data.directory.value_or(QByteArray()),
                                                         data.environment} {
        if (activationToken.isEmpty())
            activationToken = startupId;
        // A file manager's request starts the program where a file manager would: in the home
        // directory, whatever directory the service is in.
        if (context.directory.isEmpty())
            context.directory = QFile::encodeName(QDir::homePath());
        if (data.umask)
            umask = mode_t(*data.umask & 0777);
    }

    // The window shown next answers the request: it ends the requester's start-up notification
    // and takes the focus for the requester's action.
    void focusNextWindow() const {
        useStartupIdForNextWindow(startupId);
        useActivationTokenForNextWindow(activationToken);
    }
};

LaunchService::Claim LaunchService::claimNames(bool replacing) {
    sessionbus::Connection bus = sessionbus::connect(BusAnswerMs);
    if (!bus)
        return {nullptr, Unclaimed::NoBus};
    bool claimed = false;
    for (const char* name : Names)
        claimed = claimName(bus.get(), name, replacing) || claimed;
    if (!claimed)
        return {nullptr, Unclaimed::Taken};
    return {std::move(bus)};
}

QString LaunchService::unclaimedText(Unclaimed why) {
    //: Said on the terminal after the program's name.
    if (why == Unclaimed::NoBus)
        return QCoreApplication::translate("LaunchService", "no session bus to offer the service on");
    //: %1 is the service's name on the session bus.
    return QCoreApplication::translate("LaunchService", "%1 is taken: another Forkwise service runs")
        .arg(QLatin1String(service::BusName));
}

LaunchService::LaunchService(sessionbus::Connection bus, int idleSeconds)
    : m_bus(std::move(bus), [this](DBusMessage* message) { return handle(message); }),
      m_idleMs(idleSeconds * 1000) {
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &LaunchService::idleTimeout);
    connect(&m_bus, &sessionbus::Dispatcher::disconnected, this, &LaunchService::busGone);
    connect(&m_launchWindows, &LaunchWindows::closed, this, &LaunchService::endWhenIdle);
    connect(new ExecutableWatch(this), &ExecutableWatch::gone, this, &LaunchService::executableGone);
    m_idle.start(std::max(m_idleMs, FirstRequestWaitMs));
    // The request that the bus started the service for is there by now, or on its way.
    m_bus.dispatchWaiting();
}

LaunchService::~LaunchService() = default;

bool LaunchService::handle(DBusMessage* message) {
    if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameLost") &&
        qstrcmp(dbus_message_get_sender(message), DBUS_SERVICE_DBUS) == 0) {
        const char* name = nullptr;
        if (dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID))
            nameLost(name);
        return true;
    }
    if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_METHOD_CALL)
        return false;
    const QByteArrayView path(dbus_message_get_path(message));
    const QByteArrayView interface(dbus_message_get_interface(message));
    const QByteArrayView member(dbus_message_get_member(message));
    if (dbus_message_is_method_call(message, IntrospectableInterface, "Introspect")) {
        const std::optional<QByteArray> xml = introspectionOf(path);
        if (!xml)
            return false;
        sessionbus::Message answer(dbus_message_new_method_return(message));
        const char* text = xml->constData();
        dbus_message_append_args(answer.get(), DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID);
        reply(message, std::move(answer));
        return true;
    }
    if (!isObject(path))
        return false;
    // A call may leave its interface out.
    const bool application = interface.isEmpty() || interface == service::Interface;
    if (application && (member == "Open" || member == "Activate" || member == "ActivateAction")) {
        answerApplicationCall(message);
        return true;
    }
    if (interface == PropertiesInterface) {
        answerProperties(message, member.data());
        return true;
    }
    return false;
}

void LaunchService::answerApplicationCall(DBusMessage* message) {
    const QByteArrayView member(dbus_message_get_member(message));
    std::optional<ApplicationCall> call;
    try {
        call = readApplicationCall(message);
    } catch (const ForkwiseError& refusal) {
        reply(message, error(message, DBUS_ERROR_INVALID_ARGS, refusal.message()));
        return;
    }
    if (member == "ActivateAction") {
        reply(
            message,
            error(
                message, DBUS_ERROR_INVALID_ARGS,
                QStringLiteral("Forkwise has no action named \"%1\"").arg(QString::fromUtf8(call->action))));
        return;
    }
    if (givenUp(message))
        return;
    Requester requester(call->platformData);
    if (requester.context.environment &&
        !sharesWindowWorld(*requester.context.environment, processEnvironment())) {
        reply(message,
              error(message, service::OtherWorldError,
                    QStringLiteral("The requester's display, association file, language or look is not "
                                   "the service's")));
        return;
    }
    // Answered before the windows are made, so that the requester waits for nothing more.
    reply(message, sessionbus::Message(dbus_message_new_method_return(message)));
    if (member == "Open" && call->uris.isEmpty())
        return;
    ++m_pending;
    m_idle.stop();
    if (member == "Activate") {
        QMetaObject::invokeMethod(
            this,
            [this, requester = std::move(requester)] {
                --m_pending;
                configure(requester);
            },
            Qt::QueuedConnection);
        return;
    }
    // The windows are made from the event loop, once the files are read.
    const auto openWhenRead = [this](QByteArrayList files, Requester requester) {
        QMetaObject::invokeMethod(
            this,
            [this, local = localFilesOf(files), requester = std::move(requester)] {
                openFiles(local, requester);
            },
            Qt::QueuedConnection);
    };
    // Paths and file: URIs are read at once: they need no GIO. GIO may take its time over a URI of
    // another scheme, asking gvfs for the location's mount: those are read on a thread of their own
    // while the service goes on. The service, which ends only with no request pending, outlives it.
    if (std::none_of(call->uris.cbegin(), call->uris.cend(), asksGio))
        openWhenRead(std::move(call->uris), std::move(requester));
    else
        std::thread(openWhenRead, std::move(call->uris), std::move(requester)).detach();
}

// No interface of the objects has properties.
void LaunchService::answerProperties(DBusMessage* message, const char* member) {
    const char* interface = nullptr;
    const char* property = nullptr;
    DBusError invalid;
    dbus_error_init(&invalid);
    const bool getAll = qstrcmp(member, "GetAll") == 0;
    const bool read =
        getAll ? dbus_message_get_args(message, &invalid, DBUS_TYPE_STRING, &interface, DBUS_TYPE_INVALID)
               : dbus_message_get_args(message, &invalid, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                       &property, DBUS_TYPE_INVALID) &&
                     (qstrcmp(member, "Get") == 0 || qstrcmp(member, "Set") == 0);
    dbus_error_free(&invalid);
    if (!read) {
        reply(message, error(message, DBUS_ERROR_INVALID_ARGS,
                             QStringLiteral("%1 takes other arguments").arg(QLatin1String(member))));
        return;
    }
    if (std::none_of(Interfaces.begin(), Interfaces.end(),
                     [&](const char* known) { return qstrcmp(known, interface) == 0; })) {
        reply(message, error(message, DBUS_ERROR_UNKNOWN_INTERFACE,
                             QStringLiteral("No interface %1 here").arg(QString::fromUtf8(interface))));
        return;
    }
    if (!getAll) {
        reply(message, error(message, DBUS_ERROR_UNKNOWN_PROPERTY,
                             QStringLiteral("%1 has no property %2")
                                 .arg(QString::fromUtf8(interface), QString::fromUtf8(property))));
        return;
    }
    sessionbus::Message answer(dbus_message_new_method_return(message));
    DBusMessageIter arguments, none;
    dbus_message_iter_init_append(answer.get(), &arguments);
    dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "{sv}", &none);
    dbus_message_iter_close_container(&arguments, &none);
    reply(message, std::move(answer));
}

void LaunchService::reply(DBusMessage* call, sessionbus::Message answer) {
    if (answer && !dbus_message_get_no_reply(call))
        m_bus.send(answer.get());
}

// A requester that waits for the answer and has left the bus gave up waiting for this service:
// `forkwise FILE` has then opened the window itself.
bool LaunchService::givenUp(DBusMessage* request) {
    if (dbus_message_get_no_reply(request))
        return false;
    const sessionbus::Message question =
        sessionbus::busCall("NameHasOwner", dbus_message_get_sender(request));
    const sessionbus::Message answer = sessionbus::call(m_bus.connection(), question.get(), BusAnswerMs);
    dbus_bool_t present = true;
    return answer &&
           dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_BOOLEAN, &present, DBUS_TYPE_INVALID) &&
           !present;
}

// The first window answers the request: a launch window, or the error box of a request none of
// whose files names a local file. The request stays pending until its box has been answered, so
// that the service does not end under it.
void LaunchService::openFiles(const LocalFiles& files, const Requester& requester) {
    requester.focusNextWindow();
    m_launchWindows.open({files.paths, requester.context, requester.umask});
    if (files.refusal)
        messages::showError(*files.refusal);
    --m_pending;
    endWhenIdle();
}

// One configuration window at a time: another request brings it to the front. Its dialogs open on
// the requester's directory, which becomes the service's, as it is a configuration window's own.
void LaunchService::configure(const Requester& requester) {
    if (m_configuration) {
        QWidget& window = *m_configuration;
        window.showNormal();
        window.raise();
        useUserTimeOf(requester.startupId);
        window.activateWindow();
        activateWithToken(*window.windowHandle(), requester.activationToken);
        return;
    }
    QDir::setCurrent(QFile::decodeName(requester.context.directory));
    // The window belongs to the menu entry, whose name and icon the desktop shows for it.
    const QString fileEntry = QGuiApplication::desktopFileName();
    QGuiApplication::setDesktopFileName(QLatin1String(service::MenuBusName));
    m_currentPairs.clear();
    m_configuration = std::make_unique<TConfigureForm>(m_currentPairs);
    new ClosingWatch(*m_configuration, [this] {
        // Freed once its own handler has returned and no message box is open, whose loop that
        // handler may be waiting under.
        messages::whenNoBoxIsOpen(this, [this] { configurationClosed(); });
    });
    requester.focusNextWindow();
    m_configuration->show();
    QGuiApplication::setDesktopFileName(fileEntry);
}

void LaunchService::configurationClosed() {
    if (m_configuration && !m_configuration->isVisible()) {
        m_configuration.reset();
        // The service holds no requester's directory while it waits (one on a mount would keep it
        // busy).
        QDir::setCurrent(QDir::homePath());
        endWhenIdle();
    }
}

// The bus says so when another service took a name over, and also after this service released its
// names at the end of its idle period, which it may have taken back since.
void LaunchService::nameLost(const QByteArray& name) {
    if (!m_named)
        return;
    const sessionbus::Message question = sessionbus::busCall("GetNameOwner", name.constData());
    const sessionbus::Message answer = sessionbus::call(m_bus.connection(), question.get(), BusAnswerMs);
    const char* owner = nullptr;
    if (answer && dbus_message_get_args(answer.get(), nullptr, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID) &&
        qstrcmp(owner, dbus_bus_get_unique_name(m_bus.connection())) == 0)
        return;
    // Everything goes to the service that took the name.
    m_retired = true;
    releaseNames();
    endWhenIdle();
}

void LaunchService::busGone() {
    m_named = false;
    m_retired = true;
    endWhenIdle();
}

// The names go at once, so that the bus starts the program file that is there now for the next
// request; the open windows stay, and the service ends with the last of them.
void LaunchService::executableGone() {
    m_retired = true;
    if (m_named)
        releaseNames();
    endWhenIdle();
}

void LaunchService::releaseNames() {
    m_named = false;
    for (const char* name : Names)
        if (const sessionbus::Message release = sessionbus::busCall("ReleaseName", name))
            sessionbus::call(m_bus.connection(), release.get(), BusAnswerMs);
}

bool LaunchService::hasWindows() const {
    return !m_launchWindows.isEmpty() || m_configuration || m_pending > 0;
}

void LaunchService::endWhenIdle() {
    if (hasWindows())
        return;
    releaseIdleMemory();
    if (m_named)
        m_idle.start(m_idleMs);
    else
        // From the event loop: the request a bus-started service reads before its loop runs may
        // end it there (its box answered after the names went), and a quit outside the loop is lost.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void LaunchService::idleTimeout() {
    // The names go first, so that a request sent from now on starts a new service; requests that
    // reached this one before still get their windows, and the names are taken back for them
    // unless another service has taken them meanwhile.
    releaseNames();
    m_bus.dispatch();
    if (!hasWindows()) {
        QCoreApplication::quit();
        return;
    }
    if (!m_retired)
        for (const char* name : Names)
            m_named = claimName(m_bus.connection(), name, false) || m_named;
}

#include "app/launchservice.h"

#include "app/executablewatch.h"
#include "app/idlememory.h"
#include "app/servicename.h"
#include "app/terminal.h"
#include "desktop/activationtoken.h"
#include "desktop/fileuri.h"
#include "desktop/startprogram.h"
#include "launch/launchform.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusError>
#include <QDBusReply>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Before its first request the service waits at least this long, whatever its idle period: D-Bus
// hands the request that started it over only once the service has taken its name.
constexpr int FirstRequestWaitMs = 10'000;

QByteArray textOf(const QVariantMap& platformData, const char* key) {
    return platformData.value(QLatin1String(key)).toString().toUtf8();
}

} // namespace

// A window with the program paths it offers, which must outlive it.
struct LaunchService::Window {
    QByteArrayList appPaths;
    std::unique_ptr<TLaunchForm> form;
};

// What the requester gave for the focus of the window it asked for. A Wayland launcher that
// predates "activation-token" passes its token as the start-up id.
struct LaunchService::Focus {
    QByteArray startupId;
    QByteArray activationToken;

    explicit Focus(const QVariantMap& platformData)
        : startupId(textOf(platformData, "desktop-startup-id")),
          activationToken(textOf(platformData, "activation-token")) {
        if (activationToken.isEmpty())
            activationToken = startupId;
    }
};

LaunchService::LaunchService(int idleSeconds) : m_idleMs(idleSeconds * 1000) {
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &LaunchService::idleTimeout);
    connect(new ExecutableWatch(this), &ExecutableWatch::gone, this, &LaunchService::executableGone);
}

LaunchService::~LaunchService() = default;

bool LaunchService::offer(bool replacing) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        //: Said on the terminal after the program's name: %1 is D-Bus's reason.
        printDiagnostic(QCoreApplication::translate("LaunchService", "no session bus: %1")
                            .arg(bus.lastError().message()));
        return false;
    }
    connect(bus.interface(), &QDBusConnectionInterface::serviceUnregistered, this, &LaunchService::nameLost);
    if (!bus.registerObject(QLatin1String(service::ObjectPath), this,
                            QDBusConnection::ExportScriptableSlots) ||
        !claimName(replacing)) {
        //: %1 is the service's name on the session bus.
        printDiagnostic(
            QCoreApplication::translate("LaunchService", "%1 is taken: another Forkwise service runs")
                .arg(QLatin1String(service::BusName)));
        return false;
    }
    m_idle.start(std::max(m_idleMs, FirstRequestWaitMs));
    return true;
}

bool LaunchService::claimName(bool replacing) {
    if (m_executableGone)
        return m_named = false;
    using Bus = QDBusConnectionInterface;
    const QDBusReply<Bus::RegisterServiceReply> reply =
        QDBusConnection::sessionBus().interface()->registerService(
            QLatin1String(service::BusName), replacing ? Bus::ReplaceExistingService : Bus::DontQueueService,
            Bus::AllowReplacement);
    m_named = reply.isValid() && reply.value() == Bus::ServiceRegistered;
    return m_named;
}

// The bus says so when another service took the name over, and also after this service released
// the name at the end of its idle period, which it may have taken back since.
void LaunchService::nameLost(const QString& name) {
    if (name != QLatin1String(service::BusName) || !m_named)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.interface()->serviceOwner(name).value() == bus.baseService())
        return;
    m_named = false;
    endWhenIdle();
}

// The name goes at once, so that the bus starts the program file that is there now for the next
// request; the open windows stay, and the service ends with the last of them.
void LaunchService::executableGone() {
    m_executableGone = true;
    if (m_named) {
        m_named = false;
        QDBusConnection::sessionBus().unregisterService(QLatin1String(service::BusName));
    }
    endWhenIdle();
}

// A requester that waits for the answer and has left the bus gave up waiting for this service:
// `forkwise FILE` has then opened the window itself.
bool LaunchService::givenUp(const QDBusMessage& request) const {
    return request.isReplyRequired() &&
           !QDBusConnection::sessionBus().interface()->isServiceRegistered(request.service()).value();
}

void LaunchService::Open(const QStringList& uris, const QVariantMap& platformData) {
    if (calledFromDBus() && givenUp(message()))
        return;
    const Focus focus(platformData);
    const QByteArray directory =
        platformData.value(QLatin1String(service::WorkingDirectoryKey)).toByteArray();
    // Answered before the windows are made, so that the requester waits for nothing more.
    for (const QString& uri : uris) {
        ++m_pending;
        QMetaObject::invokeMethod(
            this, [=, this] { openWindow(uri.toUtf8(), directory, focus); }, Qt::QueuedConnection);
    }
    if (!uris.isEmpty())
        m_idle.stop();
}

void LaunchService::Activate(const QVariantMap& platformData) {
    const Focus focus(platformData);
    const QByteArray directory =
        platformData.value(QLatin1String(service::WorkingDirectoryKey)).toByteArray();
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    QByteArrayList environment =
        startedProgramEnvironment(processEnvironment(), onX ? QByteArray() : focus.activationToken);
    if (onX && !focus.startupId.isEmpty())
        environment.append("DESKTOP_STARTUP_ID=" + focus.startupId);
    try {
        StartDetached({QFile::encodeName(QCoreApplication::applicationFilePath())}, directory, environment);
    } catch (const ForkwiseError& error) {
        sendErrorReply(QDBusError::Failed, error.message());
    }
}

void LaunchService::ActivateAction(const QString& name, const QVariantList&, const QVariantMap&) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Forkwise has no action named \"%1\"").arg(name));
}

void LaunchService::openWindow(const QByteArray& uri, const QByteArray& directory, const Focus& focus) {
    --m_pending;
    QByteArray file;
    // The window that answers the request, the launch window or the error box for a URI that names
    // no local file, ends the requester's start-up notification and takes the focus for its action.
    useStartupIdForNextWindow(focus.startupId);
    useActivationTokenForNextWindow(focus.activationToken);
    handled([&] { file = localPathOf(uri); });
    if (file.isEmpty()) {
        endWhenIdle();
        return;
    }
    Window& window = m_windows.emplace_back();
    window.form = std::make_unique<TLaunchForm>(file, window.appPaths, nullptr, directory);
    TLaunchForm* form = window.form.get();
    connect(form, &QDialog::finished, this, [this, form] {
        // Freed from the event loop, once the window's own handler has returned, and once no
        // message box is open, whose loop that handler may be waiting under.
        messages::whenNoBoxIsOpen(this, [this, form] { closed(form); });
    });
    form->show();
}

void LaunchService::closed(const TLaunchForm* form) {
    m_windows.remove_if([form](const Window& window) { return window.form.get() == form; });
    endWhenIdle();
}

void LaunchService::endWhenIdle() {
    if (!m_windows.empty() || m_pending > 0)
        return;
    releaseIdleMemory();
    if (m_named)
        m_idle.start(m_idleMs);
    else
        QCoreApplication::quit();
}

void LaunchService::idleTimeout() {
    // The name goes first, so that a request sent from now on starts a new service; requests that
    // reached this one before still get their windows, and the name is taken back for them unless
    // another service has taken it meanwhile.
    m_named = false;
    QDBusConnection::sessionBus().unregisterService(QLatin1String(service::BusName));
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_windows.empty() && m_pending == 0)
                QCoreApplication::quit();
            else
                claimName(false);
        },
        Qt::QueuedConnection);
}

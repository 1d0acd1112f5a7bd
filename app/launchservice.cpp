#include "app/launchservice.h"

#include "app/idlememory.h"
#include "app/servicename.h"
#include "desktop/activationtoken.h"
#include "desktop/fileuri.h"
#include "desktop/startprogram.h"
#include "app/windowworld.h"
#include "launch/launchform.h"
#include "store/error.h"
#include "widgets/messages.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMetaType>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#include <cstdio>
#include <optional>
#include <utility>

namespace {

// Before its first request the service waits at least this long, whatever its idle period: D-Bus
// hands the request that started it over only once the service has taken its name.
constexpr int FirstRequestWaitMs = 10'000;

// Activates `form`'s window with `token` once the compositor shows it: an activation request for a
// window that is not yet mapped would go unheard.
class ActivationOnFirstExpose : public QObject {
public:
    ActivationOnFirstExpose(QWidget& form, QByteArray token)
        : QObject(&form), m_form(form), m_token(std::move(token)) {
        form.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_form.windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            // Queued behind the paint of this exposure, so that the window has its first frame.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    activateWithToken(*m_form.windowHandle(), m_token);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& m_form;
    QByteArray m_token;
};

QByteArray textOf(const QVariantMap& platformData, const char* key) {
    return platformData.value(QLatin1String(key)).toString().toUtf8();
}

// A platform-data entry of bytes, or of an array of them, as D-Bus hands it over: an array comes as
// its marshalled form. Nothing when the entry is absent; an error when it is of another type.
std::optional<QVariant> entryOf(const QVariantMap& platformData, const char* key) {
    const auto found = platformData.constFind(QLatin1String(key));
    if (found == platformData.cend())
        return std::nullopt;
    return *found;
}

ForkwiseError wrongEntry(const char* key, const char* type) {
    return ForkwiseError(QStringLiteral("The platform data's \"%1\" is not %2")
                             .arg(QLatin1String(key), QLatin1String(type)));
}

} // namespace

// Who asked for the windows, and in which world their programs start, as the request's platform
// data tells. A Wayland launcher that predates "activation-token" passes its token as the start-up id.
struct LaunchService::Requester {
    QByteArray startupId;
    QByteArray activationToken;
    StartContext context;
    std::optional<mode_t> umask;

    // Throws ForkwiseError when an entry of the requester's world is of another type than it must be.
    explicit Requester(const QVariantMap& platformData)
        : startupId(textOf(platformData, "desktop-startup-id")),
          activationToken(textOf(platformData, "activation-token")) {
        if (activationToken.isEmpty())
            activationToken = startupId;
        if (const auto directory = entryOf(platformData, service::WorkingDirectoryKey)) {
            if (directory->metaType() != QMetaType::fromType<QByteArray>())
                throw wrongEntry(service::WorkingDirectoryKey, "bytes");
            context.directory = directory->toByteArray();
        }
        // A file manager's request starts the program where a file manager would: in the home
        // directory, whatever directory the service is in.
        if (context.directory.isEmpty())
            context.directory = QFile::encodeName(QDir::homePath());
        if (const auto environment = entryOf(platformData, service::EnvironmentKey)) {
            if (!environment->canConvert<QDBusArgument>() ||
                environment->value<QDBusArgument>().currentSignature() != QLatin1String("aay"))
                throw wrongEntry(service::EnvironmentKey, "an array of bytes");
            context.environment = qdbus_cast<QByteArrayList>(*environment);
        }
        if (const auto mask = entryOf(platformData, service::UmaskKey)) {
            if (mask->metaType() != QMetaType::fromType<uint>())
                throw wrongEntry(service::UmaskKey, "a 32-bit unsigned number");
            umask = mode_t(mask->toUInt() & 0777);
        }
    }
};

LaunchService::LaunchService(int idleSeconds) : m_idleMs(idleSeconds * 1000) {
    m_idle.setSingleShot(true);
    connect(&m_idle, &QTimer::timeout, this, &LaunchService::idleTimeout);
    connect(&m_launchWindows, &LaunchWindows::closed, this, &LaunchService::endWhenIdle);
}

LaunchService::~LaunchService() = default;

bool LaunchService::offer(bool replacing) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fprintf(stderr, "forkwise: no session bus: %s\n", qPrintable(bus.lastError().message()));
        return false;
    }
    connect(bus.interface(), &QDBusConnectionInterface::serviceUnregistered, this, &LaunchService::nameLost);
    if (!bus.registerObject(QLatin1String(service::ObjectPath), this,
                            QDBusConnection::ExportScriptableSlots) ||
        !claimName(replacing)) {
        std::fprintf(stderr, "forkwise: %s is taken: another Forkwise service runs\n", service::BusName);
        return false;
    }
    m_idle.start(std::max(m_idleMs, FirstRequestWaitMs));
    return true;
}

bool LaunchService::claimName(bool replacing) {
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

// A requester that waits for the answer and has left the bus gave up waiting for this service:
// `forkwise FILE` has then opened the window itself.
bool LaunchService::givenUp(const QDBusMessage& request) const {
    return request.isReplyRequired() &&
           !QDBusConnection::sessionBus().interface()->isServiceRegistered(request.service()).value();
}

bool LaunchService::serves(const Requester& requester) {
    if (requester.context.environment &&
        !sharesWindowWorld(*requester.context.environment, processEnvironment())) {
        sendErrorReply(QLatin1String(service::OtherWorldError),
                       QStringLiteral("The requester's display, association file, language or look is not "
                                      "the service's"));
        return false;
    }
    return true;
}

void LaunchService::Open(const QStringList& uris, const QVariantMap& platformData) {
    if (calledFromDBus() && givenUp(message()))
        return;
    std::optional<Requester> requester;
    try {
        requester.emplace(platformData);
    } catch (const ForkwiseError& error) {
        sendErrorReply(QDBusError::InvalidArgs, error.message());
        return;
    }
    if (!serves(*requester) || uris.isEmpty())
        return;
    QByteArrayList files;
    files.reserve(uris.size());
    for (const QString& uri : uris)
        files.append(uri.toUtf8());
    // Answered before the windows are made, so that the requester waits for nothing more.
    ++m_pending;
    m_idle.stop();
    QMetaObject::invokeMethod(
        this,
        [this, files = std::move(files), requester = std::move(*requester)] {
            --m_pending;
            openFiles(files, requester);
        },
        Qt::QueuedConnection);
}

void LaunchService::Activate(const QVariantMap& platformData) {
    std::optional<Requester> requester;
    try {
        requester.emplace(platformData);
    } catch (const ForkwiseError& error) {
        sendErrorReply(QDBusError::InvalidArgs, error.message());
        return;
    }
    if (!serves(*requester))
        return;
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    QByteArrayList environment = startedProgramEnvironment(requester->context.environment.value_or(processEnvironment()),
                                                           onX ? QByteArray() : requester->activationToken);
    if (onX && !requester->startupId.isEmpty())
        environment.append("DESKTOP_STARTUP_ID=" + requester->startupId);
    try {
        StartDetached({QFile::encodeName(QCoreApplication::applicationFilePath())}, requester->context.directory,
                      environment);
    } catch (const ForkwiseError& error) {
        sendErrorReply(QDBusError::Failed, error.message());
    }
}

void LaunchService::ActivateAction(const QString& name, const QVariantList&, const QVariantMap&) {
    sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("Forkwise has no action named \"%1\"").arg(name));
}

void LaunchService::openFiles(const QByteArrayList& files, const Requester& requester) {
    bool first = true;
    const std::optional<QString> refusal =
        m_launchWindows.open({files, requester.context, requester.umask}, [&](TLaunchForm& form) {
            // The requester's action is the first window's, which alone takes the focus with it.
            if (!std::exchange(first, false))
                return;
            useStartupIdForNextWindow(requester.startupId);
            form.winId();
            if (!requester.activationToken.isEmpty() &&
                QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
                new ActivationOnFirstExpose(form, requester.activationToken);
        });
    if (refusal)
        messages::showError(*refusal);
    endWhenIdle();
}

void LaunchService::endWhenIdle() {
    if (!m_launchWindows.isEmpty() || m_pending > 0)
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
            if (m_launchWindows.isEmpty() && m_pending == 0)
                QCoreApplication::quit();
            else
                claimName(false);
        },
        Qt::QueuedConnection);
}

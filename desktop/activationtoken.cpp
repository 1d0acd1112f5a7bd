#include "desktop/activationtoken.h"

#include "desktop/waylandqueue.h"
#include "xdg-activation-v1-client-protocol.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

namespace {

// Bounds the wait for the compositor: after five round trips without a done event the token stays
// empty.
constexpr int MaxRoundTrips = 5;

struct Answer {
    QByteArray token;
    bool done = false;
};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    auto* answer = static_cast<Answer*>(data);
    // The assignment copies the string, which libwayland keeps only for the duration of the
    // callback.
    answer->token = token;
    answer->done = true;
}

const xdg_activation_token_v1_listener tokenListener{tokenDone};

// Without a focused window the first visible top-level one stands in; if that is missing too, the
// request names no surface.
QWindow* windowOfTheAction() {
    if (QWindow* focused = QGuiApplication::focusWindow())
        return focused;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows)
        if (window->isVisible())
            return window;
    return nullptr;
}

// Qt hands its functions out under one type; void (*)() stands for any function's.
using AnyFunction = void (*)();

bool isStartupIdForX(const QByteArray& startupId) {
    return QGuiApplication::platformName() == QLatin1String("xcb") && !startupId.isEmpty() &&
           !startupId.contains('\0');
}

// Activates the first top-level window shown after it was made with its token, once the compositor
// shows that window: an activation request for a window that is not yet mapped would go unheard.
class NextWindowActivation : public QObject {
public:
    explicit NextWindowActivation(QByteArray token) : QObject(qApp), m_token(std::move(token)) {
        qApp->installEventFilter(this);
    }

    bool waitsForWindow() const { return !m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (!window)
            return false;
        if (!m_window && event->type() == QEvent::Show && window->isTopLevel()) {
            qApp->removeEventFilter(this);
            m_window = window;
            setParent(window);
            window->installEventFilter(this);
        } else if (window == m_window && event->type() == QEvent::Expose && window->isExposed()) {
            window->removeEventFilter(this);
            // Queued behind the paint of this exposure, so that the window has its first frame.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    activateWithToken(*m_window, m_token);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWindow* m_window = nullptr;
    QByteArray m_token;
};

// The last activation made, which may still wait for its window.
QPointer<NextWindowActivation> pendingActivation;

} // namespace

QByteArray requestActivationToken(const QByteArray& appId) {
    const std::unique_ptr<WaylandQueue> queue = WaylandQueue::open();
    if (!queue)
        return {};
    auto* activation = static_cast<xdg_activation_v1*>(queue->bind(xdg_activation_v1_interface, 1));
    if (!activation)
        return {};
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    // Qt returns this number in the pointer value itself, not behind an address; at 0 the request
    // goes out without a serial.
    const auto serial = uint32_t(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial")));
    QWindow* window = windowOfTheAction();
    auto* surface =
        window ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window)) : nullptr;

    Answer answer;
    xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(token, &tokenListener, &answer);
    if (seat && serial != 0)
        xdg_activation_token_v1_set_serial(token, serial, seat);
    if (surface)
        xdg_activation_token_v1_set_surface(token, surface);
    // The request takes a C string, so a NUL inside the id would cut it short.
    if (!appId.isEmpty() && !appId.contains('\0'))
        xdg_activation_token_v1_set_app_id(token, appId.constData());
    // Serial, surface and app id count only if set before the commit.
    xdg_activation_token_v1_commit(token);
    for (int trip = 0; !answer.done && trip < MaxRoundTrips; ++trip)
        if (!queue->roundTrip())
            break;
    // The listener writes into the local answer, so the token object must go before the function
    // returns.
    xdg_activation_token_v1_destroy(token);
    xdg_activation_v1_destroy(activation);
    return answer.token;
}

void useStartupIdForNextWindow(const QByteArray& startupId) {
    if (!isStartupIdForX(startupId))
        return;
    using SetStartupId = void (*)(const char*);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (auto set = reinterpret_cast<SetStartupId>(
            reinterpret_cast<AnyFunction>(native->nativeResourceFunctionForIntegration("setstartupid"))))
        set(startupId.constData());
    useUserTimeOf(startupId);
}

void useUserTimeOf(const QByteArray& startupId) {
    if (!isStartupIdForX(startupId))
        return;
    using SetTime = void (*)(QScreen*, uint32_t);
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // The id ends in "_TIME" and the X time of the user's action that asked for the window. Qt gives
    // a window it shows the time of the last event it knows as the window's user time: with the
    // action's, which is later than any event a waiting service saw, the window manager's
    // focus-stealing prevention sees a window that answers the user's latest action.
    const qsizetype time = startupId.lastIndexOf("_TIME");
    bool isTime = false;
    const uint32_t userTime = time < 0 ? 0 : startupId.mid(time + 5).toUInt(&isTime);
    if (isTime && userTime != 0)
        if (auto set = reinterpret_cast<SetTime>(
                reinterpret_cast<AnyFunction>(native->nativeResourceFunctionForScreen("setapptime"))))
            set(QGuiApplication::primaryScreen(), userTime);
}

void activateWithToken(QWindow& window, const QByteArray& token) {
    if (token.isEmpty() || token.contains('\0'))
        return;
    const std::unique_ptr<WaylandQueue> queue = WaylandQueue::open();
    if (!queue)
        return;
    auto* activation = static_cast<xdg_activation_v1*>(queue->bind(xdg_activation_v1_interface, 1));
    if (!activation)
        return;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window)))
        xdg_activation_v1_activate(activation, token.constData(), surface);
    xdg_activation_v1_destroy(activation);
    // The round trip sends the buffered requests and waits until the compositor has handled them,
    // before the queue is dropped.
    queue->roundTrip();
}

void useActivationTokenForNextWindow(const QByteArray& token) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) || token.isEmpty())
        return;
    if (pendingActivation && pendingActivation->waitsForWindow())
        delete pendingActivation;
    pendingActivation = new NextWindowActivation(token);
}

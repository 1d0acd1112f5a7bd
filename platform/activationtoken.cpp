/*
 * Asks the Wayland compositor for an xdg-activation token and waits for the answer before
 * returning. Each request binds the protocol's global afresh, describes the user's action by
 * serial, surface and application id, commits, and then destroys all it created. The listeners
 * write into one Request on the caller's stack while a private event queue is dispatched. The
 * result is empty on other platforms, without the protocol, or when no token arrives.
 */
#include "platform/activationtoken.h"

#include "xdg-activation-v1-client-protocol.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace {

// Bounds the wait for a compositor that answers round trips but does not send the token; the
// result is then empty.
constexpr int MaxRoundTrips = 5;

struct Request {
    xdg_activation_v1* activation = nullptr;
    QByteArray token;
    bool done = false;
};

void announceGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto* request = static_cast<Request*>(data);
    // Binds the first matching global and no second one, since a later pointer would overwrite the
    // one that gets destroyed.
    if (!request->activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        request->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

// Does nothing but must exist: libwayland aborts when an event arrives for a null listener entry.
void removeGlobal(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{announceGlobal, removeGlobal};

void tokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    auto* request = static_cast<Request*>(data);
    // Copies the text, which libwayland keeps valid only while the handler runs.
    request->token = token;
    request->done = true;
}

const xdg_activation_token_v1_listener tokenListener{tokenDone};

QWindow* windowOfTheAction() {
    if (QWindow* focused = QGuiApplication::focusWindow())
        return focused;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows)
        if (window->isVisible())
            return window;
    return nullptr;
}

} // namespace

QByteArray requestActivationToken(const QByteArray& appId) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return {};
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    if (!display)
        return {};
    auto* seat = static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat"));
    // The serial is a number carried in the pointer's value, not an address to read; null becomes
    // 0, which counts as no serial below.
    const auto serial = uint32_t(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial")));
    QWindow* window = windowOfTheAction();
    auto* surface =
        window ? static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window)) : nullptr;

    // Qt reads its own events on the display's default queue; these go to a queue of their own,
    // so that they are dispatched here and nothing of Qt's is.
    wl_event_queue* queue = wl_display_create_queue(display);
    // Objects created through the wrapper start out on its queue, and so do those created from
    // them. Setting the queue on the registry after its creation would leave a gap in which events
    // could land on Qt's queue.
    auto* ownDisplay = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(ownDisplay), queue);
    wl_registry* registry = wl_display_get_registry(ownDisplay);
    Request request;
    wl_registry_add_listener(registry, &registryListener, &request);
    // By the end of this round trip the compositor has announced its globals, so a null activation
    // means that it lacks the protocol.
    wl_display_roundtrip_queue(display, queue);

    if (request.activation) {
        xdg_activation_token_v1* token = xdg_activation_v1_get_activation_token(request.activation);
        xdg_activation_token_v1_add_listener(token, &tokenListener, &request);
        if (seat && serial != 0)
            xdg_activation_token_v1_set_serial(token, serial, seat);
        if (surface)
            xdg_activation_token_v1_set_surface(token, surface);
        // The id travels as a C string, so one with an embedded null byte would be cut short; it
        // is left out instead.
        if (!appId.isEmpty() && !appId.contains('\0'))
            xdg_activation_token_v1_set_app_id(token, appId.constData());
        // The serial, surface and id must be set before the commit, which sends the request for
        // the token.
        xdg_activation_token_v1_commit(token);
        for (int trip = 0; !request.done && trip < MaxRoundTrips; ++trip)
            if (wl_display_roundtrip_queue(display, queue) < 0)
                break;
        xdg_activation_token_v1_destroy(token);
        xdg_activation_v1_destroy(request.activation);
    }
    // The proxies go before the queue they are attached to. The display itself belongs to Qt and
    // stays open.
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(ownDisplay);
    wl_event_queue_destroy(queue);
    return request.token;
}

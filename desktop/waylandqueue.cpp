/*
 * Lists and binds the compositor's globals on a private event queue over Qt's display connection.
 * open() yields an object only under a Wayland platform, and the constructor makes a round trip to
 * fill m_globals before it returns. After that, offers and bind search the list, and roundTrip
 * fetches answers for what was bound.
 */
#include "desktop/waylandqueue.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <algorithm>

namespace {

void announceGlobal(void* data, wl_registry*, uint32_t name, const char* interface, uint32_t) {
    static_cast<QList<WaylandQueue::Global>*>(data)->append({name, QByteArray(interface)});
}

// libwayland aborts on an event whose listener is null, so the slot is filled.
void removeGlobal(void*, wl_registry*, uint32_t) {}

const wl_registry_listener registryListener{announceGlobal, removeGlobal};

} // namespace

std::unique_ptr<WaylandQueue> WaylandQueue::open() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return nullptr;
    auto* display = static_cast<wl_display*>(
        QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    return display ? std::unique_ptr<WaylandQueue>(new WaylandQueue(display)) : nullptr;
}

WaylandQueue::WaylandQueue(wl_display* display)
    : m_display(display), m_queue(wl_display_create_queue(display)),
      m_wrapper(static_cast<wl_display*>(wl_proxy_create_wrapper(display))) {
    // Must precede the registry request: a new proxy takes the queue of the one that made it, and
    // Qt's queue would get the answers otherwise.
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m_wrapper), m_queue);
    m_registry = wl_display_get_registry(m_wrapper);
    wl_registry_add_listener(m_registry, &registryListener, &m_globals);
    roundTrip();
}

WaylandQueue::~WaylandQueue() {
    // The proxies go before the queue they are attached to; the display belongs to Qt and stays
    // open.
    wl_registry_destroy(m_registry);
    wl_proxy_wrapper_destroy(m_wrapper);
    wl_event_queue_destroy(m_queue);
}

bool WaylandQueue::offers(const char* interfaceName) const {
    return std::any_of(m_globals.begin(), m_globals.end(),
                       [&](const Global& global) { return global.interface == interfaceName; });
}

void* WaylandQueue::bind(const wl_interface& interface, uint32_t version) const {
    for (const Global& global : m_globals)
        if (global.interface == interface.name)
            return wl_registry_bind(m_registry, global.name, &interface, version);
    return nullptr;
}

bool WaylandQueue::roundTrip() {
    return wl_display_roundtrip_queue(m_display, m_queue) >= 0;
}

#pragma once

#include <QByteArray>
#include <QList>

#include <memory>

struct wl_display;
struct wl_event_queue;
struct wl_interface;
struct wl_registry;

// Qt's own Wayland connection, with an event queue of Forkwise's own beside Qt's, so that the
// requests made here are answered here and nothing of Qt's is dispatched. Knows the compositor's
// globals from the start.
class WaylandQueue {
public:
    // Null when the application does not run as a Wayland client.
    static std::unique_ptr<WaylandQueue> open();
    ~WaylandQueue();
    WaylandQueue(const WaylandQueue&) = delete;
    WaylandQueue& operator=(const WaylandQueue&) = delete;

    wl_display* display() const { return m_display; }
    bool offers(const char* interfaceName) const;
    // Binds the global of that interface at `version`, on this queue; null if there is none.
    void* bind(const wl_interface& interface, uint32_t version) const;
    // Sends what is pending and dispatches this queue's answers; false when the connection failed.
    bool roundTrip();

    struct Global {
        uint32_t name;
        QByteArray interface;
    };

private:
    WaylandQueue(wl_display* display);

    wl_display* m_display;
    wl_event_queue* m_queue;
    wl_display* m_wrapper;
    wl_registry* m_registry;
    QList<Global> m_globals;
};

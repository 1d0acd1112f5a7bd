// Starts a command and reports the time from its start to the mapping of its first top-level
// window on the X server, and the command's peak memory.
//
//   mapwait COMMAND [ARGUMENT...]
//
// prints one line, "<milliseconds to map> <peak resident KiB>", and exits 0; on failure it prints
// the reason on standard error and exits 1. The command's standard output is discarded. Once its
// window is mapped the command is given a moment to paint, so that its peak memory includes that,
// and is then ended with SIGTERM.

#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto MapTimeout = std::chrono::seconds(30);
constexpr auto PaintAllowance = std::chrono::milliseconds(250);

// What XCB hands out is the caller's to free.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

[[noreturn]] void fail(const char* reason) {
    std::fprintf(stderr, "mapwait: %s\n", reason);
    std::exit(1);
}

[[noreturn]] void abandon(pid_t pid, const char* reason) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    fail(reason);
}

struct Display {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_atom_t pidAtom;
};

Display openDisplay() {
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection))
        fail("cannot connect to the X server named by DISPLAY");
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    const xcb_window_t root = screens.data->root;

    // Checked, so that the selection is in force before the command starts.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    const xcb_void_cookie_t watch =
        xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask);
    if (Owned<xcb_generic_error_t>(xcb_request_check(connection, watch)))
        fail("cannot watch the root window");

    const char pidName[] = "_NET_WM_PID";
    const Owned<xcb_intern_atom_reply_t> atom(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof pidName - 1, pidName), nullptr));
    if (!atom)
        fail("cannot look up _NET_WM_PID");
    fcntl(xcb_get_file_descriptor(connection), F_SETFD, FD_CLOEXEC);
    return {connection, root, atom->atom};
}

// The process a window says it belongs to, when it says so.
std::optional<pid_t> ownerOf(const Display& display, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(display.connection, 0, window, display.pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(display.connection, cookie, nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(uint32_t))
        return std::nullopt;
    return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

pid_t start(char* command[]) {
    const pid_t pid = fork();
    if (pid < 0)
        fail("cannot fork");
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO);
        execvp(command[0], command);
        std::fprintf(stderr, "mapwait: cannot start %s: %s\n", command[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

// Whether the event is the mapping of a top-level window of the process.
bool mapsWindowOf(const Display& display, const xcb_generic_event_t& event, pid_t pid) {
    if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY)
        return false;
    const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
    if (map.event != display.root || map.override_redirect)
        return false;
    const std::optional<pid_t> owner = ownerOf(display, map.window);
    return !owner || *owner == pid;
}

// Waits until the process maps a top-level window; returns when it did.
Clock::time_point awaitMap(const Display& display, pid_t pid) {
    const Clock::time_point deadline = Clock::now() + MapTimeout;
    pollfd connection{xcb_get_file_descriptor(display.connection), POLLIN, 0};
    for (;;) {
        while (const Owned<xcb_generic_event_t> event{xcb_poll_for_event(display.connection)}) {
            const Clock::time_point seen = Clock::now();
            if (mapsWindowOf(display, *event, pid))
                return seen;
        }
        if (xcb_connection_has_error(display.connection))
            abandon(pid, "lost the connection to the X server");
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            fail("the command ended without mapping a window");
        if (Clock::now() > deadline)
            abandon(pid, "the command mapped no window in time");
        poll(&connection, 1, 100);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwait COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const Display display = openDisplay();
    const Clock::time_point started = Clock::now();
    const pid_t pid = start(argv + 1);
    const Clock::time_point mapped = awaitMap(display, pid);

    poll(nullptr, 0, static_cast<int>(PaintAllowance.count()));
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        fail("cannot collect the command");
    xcb_disconnect(display.connection);

    const std::chrono::duration<double, std::milli> elapsed = mapped - started;
    std::printf("%.1f %ld\n", elapsed.count(), usage.ru_maxrss);
    return 0;
}

// Starts a command and reports when its first top-level window maps, when that window's pixels
// stop changing (visually complete), and the command's peak memory.
//
//   mapwait COMMAND [ARGUMENT...]
//   mapwait --open BUSNAME PATH URI
//   mapwait --activate BUSNAME PATH
//
// prints one line, "<ms to map> <ms to visually complete> <peak resident KiB>", and exits 0; on
// failure it prints the reason on standard error and exits 1. The command's standard output is
// discarded. Times count from the command's start. Visually complete is the moment of the last
// change of the window's pixels, read back from the display server, once they have not changed
// for StillPeriod; the command is then ended with SIGTERM and its peak memory taken.
//
// On X (DISPLAY) the map is the MapNotify of the window and its pixels are read with GetImage.
// Under sway (SWAYSOCK and WAYLAND_DISPLAY set) the map is sway's "new" window event for the
// command's process, and the pixels of the window's place on the screen are read with grim.
//
// With --open or --activate, mapwait itself asks for the window as a file manager or a menu does:
// org.freedesktop.Application's Open([URI], {}) or Activate({}) to the object PATH of BUSNAME, which
// the bus starts if nothing owns it, sent over a session bus connection made before the clock
// starts, which stays until the window is complete; times count from the sending. It needs
// MAPWAIT_WINDOW_OWNER.
//
// With MAPWAIT_WINDOW_OWNER=PID set, the window is that process's (a running service that the
// command asks to open one); the command may end before the window maps, but not with a failure,
// and the memory printed is the owner's resident memory once the window is complete. With
// MAPWAIT_WINDOW_OWNER=any the window is the first that any process maps (one that the command
// has started, such as a service the bus starts for it), and the memory is that process's.

#include <dbus/dbus.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto MapTimeout = std::chrono::seconds(30);
constexpr auto StillPeriod = std::chrono::milliseconds(300);
constexpr auto CompleteTimeout = std::chrono::seconds(10);
constexpr auto PixelPollInterval = std::chrono::milliseconds(2);

// What XCB hands out is the caller's to free.
struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using Owned = std::unique_ptr<T, FreeDeleter>;

pid_t commandPid = 0;
pid_t windowOwner = 0; // the command's own pid unless MAPWAIT_WINDOW_OWNER names another process
bool anyOwner = false; // MAPWAIT_WINDOW_OWNER=any: windowOwner is the process whose window maps first
bool commandEnded = false;

[[noreturn]] void fail(const std::string& reason) {
    if (commandPid > 0) {
        kill(commandPid, SIGKILL);
        waitpid(commandPid, nullptr, 0);
    }
    std::fprintf(stderr, "mapwait: %s\n", reason.c_str());
    std::exit(1);
}

void checkCommandRuns() {
    if (commandEnded)
        return;
    int status = 0;
    if (waitpid(commandPid, &status, WNOHANG) == commandPid) {
        commandPid = 0;
        commandEnded = true;
        if ((windowOwner == 0 && !anyOwner) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            fail("the command ended before its window was complete");
    }
}

// The resident memory of a process, in KiB, from the kernel's account of it.
long residentKiB(pid_t pid) {
    FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status)
        fail("cannot read the memory of the window's owner");
    char line[256];
    long kib = -1;
    while (kib < 0 && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %ld kB", &kib) != 1)
            kib = -1;
    std::fclose(status);
    return kib;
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

// 64-bit FNV-1a: tells one picture from the next.
uint64_t fingerprint(const uint8_t* data, size_t size) {
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ data[i]) * 1099511628211ull;
    return hash;
}

// Reads the window's picture with `picture` (nullopt while it cannot be read) until it has not
// changed for StillPeriod; returns the time the last change was seen, or `mapped` if none was.
Clock::time_point awaitStill(Clock::time_point mapped,
                             const std::function<std::optional<uint64_t>()>& picture) {
    std::optional<uint64_t> last;
    Clock::time_point changed = mapped;
    const Clock::time_point deadline = Clock::now() + CompleteTimeout;
    for (;;) {
        // A picture shows the window as it was when the read began.
        const Clock::time_point seen = Clock::now();
        const std::optional<uint64_t> now = picture();
        if (now && now != last) {
            if (last)
                changed = seen;
            last = now;
        }
        if (last && seen - changed >= StillPeriod)
            return changed;
        if (seen > deadline)
            fail("the window's pixels did not settle in time");
        checkCommandRuns();
        poll(nullptr, 0, static_cast<int>(PixelPollInterval.count()));
    }
}

// ---- X ----

struct XDisplay {
    xcb_connection_t* connection;
    xcb_window_t root;
    xcb_atom_t pidAtom;
};

XDisplay openXDisplay() {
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
std::optional<pid_t> ownerOf(const XDisplay& display, xcb_window_t window) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(display.connection, 0, window, display.pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    const Owned<xcb_get_property_reply_t> reply(xcb_get_property_reply(display.connection, cookie, nullptr));
    if (!reply || xcb_get_property_value_length(reply.get()) != sizeof(uint32_t))
        return std::nullopt;
    return static_cast<pid_t>(*static_cast<const uint32_t*>(xcb_get_property_value(reply.get())));
}

// The window, when the event is the mapping of a top-level window of the command.
std::optional<xcb_window_t> mappedWindowOf(const XDisplay& display, const xcb_generic_event_t& event) {
    if ((event.response_type & 0x7f) != XCB_MAP_NOTIFY)
        return std::nullopt;
    const auto& map = reinterpret_cast<const xcb_map_notify_event_t&>(event);
    if (map.event != display.root || map.override_redirect)
        return std::nullopt;
    const std::optional<pid_t> owner = ownerOf(display, map.window);
    if (anyOwner) {
        if (!owner)
            return std::nullopt;
        windowOwner = *owner;
    } else if (owner && *owner != (windowOwner ? windowOwner : commandPid)) {
        return std::nullopt;
    }
    return map.window;
}

std::pair<Clock::time_point, xcb_window_t> awaitXMap(const XDisplay& display) {
    const Clock::time_point deadline = Clock::now() + MapTimeout;
    pollfd connection{xcb_get_file_descriptor(display.connection), POLLIN, 0};
    for (;;) {
        while (const Owned<xcb_generic_event_t> event{xcb_poll_for_event(display.connection)}) {
            const Clock::time_point seen = Clock::now();
            if (const std::optional<xcb_window_t> window = mappedWindowOf(display, *event))
                return {seen, *window};
        }
        if (xcb_connection_has_error(display.connection))
            fail("lost the connection to the X server");
        checkCommandRuns();
        if (Clock::now() > deadline)
            fail("the command mapped no window in time");
        poll(&connection, 1, 100);
    }
}

std::optional<uint64_t> xPicture(const XDisplay& display, xcb_window_t window) {
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(display.connection, xcb_get_geometry(display.connection, window), nullptr));
    if (!geometry)
        return std::nullopt;
    const Owned<xcb_get_image_reply_t> image(
        xcb_get_image_reply(display.connection,
                            xcb_get_image(display.connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                          geometry->width, geometry->height, ~0u),
                            nullptr));
    if (!image)
        return std::nullopt;
    return fingerprint(xcb_get_image_data(image.get()), size_t(xcb_get_image_data_length(image.get()))) ^
           (uint64_t(geometry->width) << 32 | geometry->height);
}

// ---- sway ----

constexpr uint32_t SwaySubscribe = 2;
constexpr char SwayMagic[] = "i3-ipc";
constexpr size_t SwayMagicSize = sizeof SwayMagic - 1;

bool readFully(int fd, void* buffer, size_t size, Clock::time_point deadline) {
    auto* bytes = static_cast<char*>(buffer);
    while (size > 0) {
        if (Clock::now() > deadline)
            return false;
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 100) <= 0) {
            checkCommandRuns();
            continue;
        }
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= size_t(got);
    }
    return true;
}

std::string readSwayMessage(int fd, Clock::time_point deadline) {
    char header[SwayMagicSize + 2 * sizeof(uint32_t)];
    if (!readFully(fd, header, sizeof header, deadline))
        fail("no window event from sway in time");
    uint32_t length = 0;
    std::memcpy(&length, header + SwayMagicSize, sizeof length);
    std::string payload(length, '\0');
    if (!readFully(fd, payload.data(), length, deadline))
        fail("a message from sway was cut short");
    return payload;
}

int subscribeToSwayWindows() {
    const char* path = std::getenv("SWAYSOCK");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (std::strlen(path) >= sizeof address.sun_path)
        fail("SWAYSOCK is too long");
    std::strcpy(address.sun_path, path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        fail("cannot connect to sway's socket");
    const std::string payload = R"(["window"])";
    std::string message(SwayMagic, SwayMagicSize);
    const uint32_t words[] = {uint32_t(payload.size()), SwaySubscribe};
    message.append(reinterpret_cast<const char*>(words), sizeof words);
    message += payload;
    if (write(fd, message.data(), message.size()) != ssize_t(message.size()))
        fail("cannot subscribe to sway's window events");
    if (readSwayMessage(fd, Clock::now() + MapTimeout).find("true") == std::string::npos)
        fail("sway refused the subscription");
    return fd;
}

struct SwayWindow {
    Clock::time_point mapped;
    std::string geometry; // "x,y wxh", as grim takes it
};

// The text of the JSON value after the first `"key":` in `text` from `from` on, up to its end
// (a comma, a closing brace or bracket); the position after the key is left in `from`.
std::optional<std::string> valueAfter(const std::string& text, size_t& from, const std::string& key) {
    const size_t found = text.find('"' + key + '"', from);
    if (found == std::string::npos)
        return std::nullopt;
    size_t start = text.find(':', found + key.size() + 2);
    if (start == std::string::npos)
        return std::nullopt;
    start = text.find_first_not_of(" \t\n", start + 1);
    const size_t end = text.find_first_of(",}]", start);
    if (start == std::string::npos || end == std::string::npos)
        return std::nullopt;
    from = start;
    return text.substr(start, text.find_last_not_of(" \t\n", end - 1) + 1 - start);
}

// The map is sway's "new" event for the command's window; its place on the screen comes with
// the events that follow, once sway has placed it.
SwayWindow awaitSwayMap(int events) {
    std::string ownPid = std::to_string(windowOwner ? windowOwner : commandPid);
    const Clock::time_point deadline = Clock::now() + MapTimeout;
    std::optional<Clock::time_point> mapped;
    for (;;) {
        const std::string event = readSwayMessage(events, deadline);
        const Clock::time_point seen = Clock::now();
        size_t position = 0;
        const std::optional<std::string> pid = valueAfter(event, position, "pid");
        size_t changeAt = 0;
        if (anyOwner && !mapped && pid && valueAfter(event, changeAt, "change") == "\"new\"") {
            ownPid = *pid;
            windowOwner = static_cast<pid_t>(std::atol(pid->c_str()));
        }
        if (pid != ownPid)
            continue;
        position = 0;
        if (!mapped && valueAfter(event, position, "change") == "\"new\"")
            mapped = seen;
        if (!mapped)
            continue;
        position = 0;
        std::string place[4];
        bool placed = valueAfter(event, position, "rect").has_value();
        const char* const keys[] = {"x", "y", "width", "height"};
        for (int i = 0; placed && i < 4; ++i) {
            const std::optional<std::string> value = valueAfter(event, position, keys[i]);
            placed = value.has_value() && !value->empty();
            if (placed)
                place[i] = *value;
        }
        if (placed && place[2] != "0" && place[3] != "0")
            return {*mapped, place[0] + "," + place[1] + " " + place[2] + "x" + place[3]};
    }
}

std::optional<uint64_t> swayPicture(const std::string& geometry) {
    const std::string command = "grim -t ppm -g '" + geometry + "' - 2>/dev/null";
    FILE* grim = popen(command.c_str(), "r");
    if (!grim)
        return std::nullopt;
    std::string picture;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, grim)) > 0;)
        picture.append(buffer, got);
    if (pclose(grim) != 0 || picture.empty())
        return std::nullopt;
    return fingerprint(reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
}

// ---- a request over D-Bus ----

DBusConnection* requester = nullptr;
DBusMessage* request = nullptr;

// Connects to the session bus and makes the call that `arguments` (--open or --activate and what
// follows) ask for, to be sent when the clock starts.
void prepareRequest(char* arguments[], int count) {
    const bool open = std::strcmp(arguments[0], "--open") == 0;
    if (count != (open ? 4 : 3) || !std::getenv("MAPWAIT_WINDOW_OWNER"))
        fail("usage: MAPWAIT_WINDOW_OWNER=PID|any mapwait --open BUSNAME PATH URI | --activate BUSNAME PATH");
    DBusError error;
    dbus_error_init(&error);
    requester = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!requester)
        fail(std::string("cannot connect to the session bus: ") + error.message);
    dbus_connection_set_exit_on_disconnect(requester, false);
    request = dbus_message_new_method_call(arguments[1], arguments[2], "org.freedesktop.Application",
                                           open ? "Open" : "Activate");
    DBusMessageIter values, uris, platformData;
    dbus_message_iter_init_append(request, &values);
    if (open) {
        const char* uri = arguments[3];
        dbus_message_iter_open_container(&values, DBUS_TYPE_ARRAY, "s", &uris);
        dbus_message_iter_append_basic(&uris, DBUS_TYPE_STRING, &uri);
        dbus_message_iter_close_container(&values, &uris);
    }
    dbus_message_iter_open_container(&values, DBUS_TYPE_ARRAY, "{sv}", &platformData);
    dbus_message_iter_close_container(&values, &platformData);
}

void sendRequest() {
    dbus_connection_send(requester, request, nullptr);
    dbus_connection_flush(requester);
    dbus_message_unref(request);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mapwait COMMAND [ARGUMENT...]\n");
        return 2;
    }
    const bool requesting = std::strcmp(argv[1], "--open") == 0 || std::strcmp(argv[1], "--activate") == 0;
    if (requesting)
        prepareRequest(argv + 1, argc - 1);
    // The command, or the request that stands in for it.
    const auto begin = [&] {
        if (requesting) {
            sendRequest();
            commandEnded = true;
        } else {
            commandPid = start(argv + 1);
        }
    };
    Clock::time_point started;
    Clock::time_point mapped;
    Clock::time_point complete;
    if (const char* owner = std::getenv("MAPWAIT_WINDOW_OWNER")) {
        anyOwner = std::strcmp(owner, "any") == 0;
        windowOwner = anyOwner ? 0 : static_cast<pid_t>(std::atol(owner));
    }
    if (std::getenv("SWAYSOCK") && std::getenv("WAYLAND_DISPLAY")) {
        const int events = subscribeToSwayWindows();
        started = Clock::now();
        begin();
        const SwayWindow window = awaitSwayMap(events);
        mapped = window.mapped;
        complete = awaitStill(mapped, [&] { return swayPicture(window.geometry); });
        close(events);
    } else {
        const XDisplay display = openXDisplay();
        started = Clock::now();
        begin();
        const auto [whenMapped, window] = awaitXMap(display);
        mapped = whenMapped;
        complete = awaitStill(mapped, [&, window = window] { return xPicture(display, window); });
        xcb_disconnect(display.connection);
    }

    long peakKiB = 0;
    if (windowOwner) {
        peakKiB = residentKiB(windowOwner);
        if (!commandEnded)
            waitpid(commandPid, nullptr, 0);
        if (requester) {
            dbus_connection_close(requester);
            dbus_connection_unref(requester);
        }
    } else {
        kill(commandPid, SIGTERM);
        int status = 0;
        rusage usage{};
        if (wait4(commandPid, &status, 0, &usage) != commandPid)
            fail("cannot collect the command");
        peakKiB = usage.ru_maxrss;
    }

    using Milliseconds = std::chrono::duration<double, std::milli>;
    std::printf("%.1f %.1f %ld\n", Milliseconds(mapped - started).count(),
                Milliseconds(complete - started).count(), peakKiB);
    return 0;
}

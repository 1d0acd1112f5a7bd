# Shared by the end-to-end scripts of the D-Bus service, on top of common.sh (or wayland_common.sh):
# a session bus of the script's own that finds the service, as a desktop's bus does, through
# XDG_DATA_DIRS, and the requests a file manager sends it.
forkwise=$(readlink -f "$forkwise")
service_name=io.github.forkwise.Forkwise.Open
service_path=/io/github/forkwise/Forkwise/Open
menu_name=io.github.forkwise.Forkwise
menu_path=/io/github/forkwise/Forkwise
service_file=$(dirname "$forkwise")/data/dbus-1/services/$service_name.service

# start_private_bus IDLE-SECONDS: a session bus whose services include Forkwise's two, from the
# build's service files with the build's binary and the given idle period. Everything started on
# it is ended with the script.
start_private_bus() {
    local name
    mkdir -p "$work/data/dbus-1/services"
    for name in "$service_name" "$menu_name"; do
        [ -f "$(dirname "$service_file")/$name.service" ] || { echo "no service file for $name" >&2; exit 1; }
        sed -e "s|^Exec=[^ ]*|Exec=$forkwise|; s|--service=[0-9]*|--service=$1|" "$(dirname "$service_file")/$name.service" \
            > "$work/data/dbus-1/services/$name.service"
    done
    export XDG_DATA_DIRS="$work/data:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
    local answer
    answer=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>>"$work/bus.log") ||
        { cat "$work/bus.log" >&2; echo "no session bus" >&2; exit 1; }
    export DBUS_SESSION_BUS_ADDRESS=${answer%%$'\n'*}
    bus_pid=${answer##*$'\n'}
    service_pids=()
    trap end_private_bus EXIT
}

end_private_bus() {
    local pid
    for pid in "${service_pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null
        kill "$pid" 2>/dev/null
    done
    kill "$bus_pid" 2>/dev/null
    [ "$failures" -eq 0 ] || sed 's/^/  bus: /' "$work/bus.log" >&2
    rm -rf "$work"
}

# bus_call METHOD ARGUMENTS...: a method of the bus itself.
bus_call() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method "org.freedesktop.DBus.$@"
}

# current_service: sets service_pid to the process that holds the service's name, and keeps it for
# the end of the script; fails when none does.
current_service() {
    service_pid=$(bus_call GetConnectionUnixProcessID "$service_name" 2>/dev/null | sed -n 's/^(uint32 \([0-9]*\),)$/\1/p')
    [ -n "$service_pid" ] || return 1
    service_pids+=("$service_pid")
}
service_is_gone() { ! bus_call NameHasOwner "$service_name" | grep -q true; }

# file_uri FILE: the file's file:// URI as GIO makes it; only "/" and unreserved characters stay.
file_uri() {
    python3 -c 'import sys, urllib.parse
print("file://" + urllib.parse.quote(sys.argv[1].encode("utf-8", "surrogateescape")))' "$1"
}

# open_uris PLATFORM-DATA URI...: Open with the URIs as given, as a file manager sends them; the
# platform data in GVariant text ("{}" for none). A URI holds no '"' or '\': GIO escapes them.
open_uris() {
    local platform_data=$1 uris=() uri
    shift
    for uri; do uris+=("\"$uri\""); done
    gdbus call --session --dest "$service_name" --object-path "$service_path" \
        --method org.freedesktop.Application.Open "[$(IFS=,; echo "${uris[*]}")]" "$platform_data" >/dev/null
}
# open_files PLATFORM-DATA FILE...: open_uris with each file's file:// URI, as GIO sends it.
open_files() {
    local platform_data=$1 uris=() file
    shift
    for file; do uris+=("$(file_uri "$file")"); done
    open_uris "$platform_data" "${uris[@]}"
}

# window_pids: the process of each visible launch window, one a line.
window_pids() {
    local window
    for window in $(visible_windows); do xdotool getwindowpid "$window"; done
}
# press_return_in_each [PID]: Return in every visible launch window (of process PID), one after
# the other.
press_return_in_each() {
    local window
    for window in $(visible_windows); do
        [ $# -eq 0 ] || [ "$(xdotool getwindowpid "$window")" = "$1" ] || continue
        xdotool windowfocus --sync "$window" 2>/dev/null && xdotool key Return
    done
}

# received NAME FILE: whether the recorder NAME was called with FILE, exactly, as its one argument.
received() {
    local call
    for call in "$work/calls/$1".*; do
        [ -e "$call" ] && printf '%s\0' "$2" | cmp -s - "$call" && return 0
    done
    return 1
}

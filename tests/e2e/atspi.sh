# The windows through the accessibility bus, as screen readers use them: a session bus of its own,
# the accessibility bus (at-spi2-core) marked enabled, openbox as window manager, and the pyatspi
# clients of atspi_windows.py and atspi_heard.py. Skipped (exit code 77) only where the buses cannot be started.
# The session's settings stay in memory: the accessibility bus, once enabled, stores that in GNOME's
# settings, which would otherwise be written to the user's own.
set -uo pipefail
forkwise=$1
here=$(cd "$(dirname "$0")" && pwd)

if [ "${2:-}" != --in-session ]; then
    command -v dbus-run-session >/dev/null || { echo "SKIP: dbus-run-session is missing"; exit 77; }
    GSETTINGS_BACKEND=memory exec dbus-run-session -- bash "$0" "$forkwise" --in-session
fi

source "$(dirname "$0")/accessibility.sh"
enable_accessibility_bus

openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

status=0
timeout 240 /usr/bin/python3 "$here/atspi_windows.py" "$forkwise" || status=1
# What a screen reader hears as the windows are used with the keyboard alone.
timeout 240 /usr/bin/python3 "$here/atspi_heard.py" "$forkwise" || status=1
exit "$status"

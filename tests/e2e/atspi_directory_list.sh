# Through the accessibility bus alone (AT-SPI, as screen readers and switch access use it): the
# application dialog's directory list tells each entry's place, its Press action enters a
# directory, and the file list then shows that directory's programs. Skipped (77) where the bus
# or its Python client is missing.
source "$(dirname "$0")/common.sh"

launcher=$(ls /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher 2>/dev/null | head -n 1)
if [ -z "$launcher" ] || ! command -v dbus-run-session >/dev/null || ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "SKIP: no AT-SPI bus (at-spi2-core, dbus-run-session) or no python3-pyatspi"
    exit 77
fi

mkdir -p "$work/programs/tools" "$work/programs/other"
printf '#!/bin/sh\n' >"$work/programs/tools/inner"
chmod 755 "$work/programs/tools/inner"

export -f poll visible_windows found_window wait_for_window type_into
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 FORKWISE=$(realpath "$forkwise") WORK=$work
checks=$(realpath "$(dirname "$0")/atspi_directory_list.py")
# The session bus, the accessibility bus on it, and Forkwise as one of its clients.
dbus-run-session -- bash -c '
    "$0" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    (cd "$WORK/programs" && exec "$FORKWISE") &
    pid=$!
    type_into "Forkwise configuration" key alt+a &&
        type_into "Create file type" type "txt" && xdotool key Return &&
        wait_for_window "Application" &&
        timeout 60 /usr/bin/python3 "$1" "$WORK/programs"
    result=$?
    kill "$pid" "$bus" 2>/dev/null
    exit $result
' "$launcher" "$checks" 2>"$work/bus.log" || { cat "$work/bus.log" >&2; fail "the AT-SPI checks failed"; }
exit $((failures > 0))

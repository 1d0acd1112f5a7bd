#!/usr/bin/env bash
# Measures what the ready service keeps and costs, on a private X server and session bus:
#   bench/service.sh [ROUNDS]   ROUNDS measurements of the request of 10,000 files (default 5)
# - zombies: 500 files opened one after the other through the service, each starting a program
#   that ends at once; then the service's children that have ended and are not reaped;
# - one request of 10,000 files of one type: the windows it opens, and the peak memory of a fresh
#   service that opens them and starts the program with all of the files, against the peak of a
#   fresh service that does the same for one file.
# It reports figures and never fails on one.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
rounds=${1:-5}

rerun_on_xvfb "forkwise" "$0" "$rounds"

work=$(mktemp -d)
service=
cleanup() {
    [ -z "$service" ] || kill "$service" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime" "$work/home" "$work/config" "$work/files"
printf '[TXT]\nNothing=/bin/true\n' >"$work/config/Forkwise.INI"
name=io.github.forkwise.Forkwise.Open
path=/io/github/forkwise/Forkwise/Open

# start_service: a fresh service, in the benchmark's small environment; sets service.
start_service() {
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" build/forkwise --service=3600 &
    service=$!
    for _ in $(seq 100); do
        gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
            --method org.freedesktop.DBus.NameHasOwner "$name" 2>/dev/null | grep -q true && return
        sleep 0.05
    done
    echo "the service did not start" >&2
    exit 1
}
stop_service() {
    kill "$service"
    wait "$service" 2>/dev/null || true
    service=
}
windows() { xdotool search --onlyvisible --pid "$service" --name '^Forkwise$' 2>/dev/null || true; }
# until_windows COUNT: waits until the service shows COUNT launch windows.
until_windows() {
    for _ in $(seq 600); do
        [ "$(windows | wc -l)" -eq "$1" ] && return
        sleep 0.01
    done
    echo "  the service did not show $1 windows" >&2
}
# open URI...: one Open of the URIs, as GIO sends it.
open() {
    printf '%s\n' "$@" | /usr/bin/python3 -c '
import sys
from gi.repository import Gio, GLib
uris = sys.stdin.read().split("\n")[:-1]
Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(sys.argv[1], sys.argv[2], "org.freedesktop.Application",
    "Open", GLib.Variant("(asa{sv})", (uris, {})), None, Gio.DBusCallFlags.NONE, 60000, None)' "$name" "$path"
}
# start_in_window: Return in the service's window, which starts its program and closes it.
start_in_window() {
    xdotool windowfocus --sync "$(windows | head -n 1)" key Return
    until_windows 0
}
peak_kib() { sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$service/status"; }

echo "The ready service: zombies after 500 opens, and one request of 10,000 files of one type"
start_service
for i in $(seq 500); do
    open "file://$work/files/$i.txt"
    until_windows 1
    start_in_window
done
sleep 1
zombies=$(ps -o stat= --ppid "$service" | grep -c '^Z' || true)
echo "  zombies after 500 opens through the service: $zombies"
stop_service

: >"$work/one" && : >"$work/many"
many=()
for i in $(seq -w 1 10000); do many+=("file://$work/files/f$i.txt"); done
for round in $(seq "$rounds"); do
    start_service
    open "file://$work/files/one.txt"
    until_windows 1
    start_in_window
    peak_kib >>"$work/one"
    stop_service
    start_service
    open "${many[@]}"
    until_windows 1
    sleep 0.5
    windows | wc -l >>"$work/windows"
    start_in_window
    peak_kib >>"$work/many"
    stop_service
done
read -r one one_min one_max <<<"$(sort -n "$work/one" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }')"
read -r peak peak_min peak_max <<<"$(sort -n "$work/many" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)], v[1], v[NR] }')"
awk -v o="$one" -v o0="$one_min" -v o1="$one_max" -v p="$peak" -v p0="$peak_min" -v p1="$peak_max" \
    -v w="$(sort -u "$work/windows" | xargs)" -v n="$rounds" 'BEGIN {
    printf "  one request of 10,000 files of one type, %d rounds: windows %s (goal 1)\n", n, w
    printf "    service peak with one file %.1f MiB (%.1f-%.1f), with 10,000 files %.1f MiB (%.1f-%.1f)\n",
        o / 1024, o0 / 1024, o1 / 1024, p / 1024, p0 / 1024, p1 / 1024
    printf "    peak memory / one window'"'"'s: %.2f (goal <= 1.2)\n", p / o }'

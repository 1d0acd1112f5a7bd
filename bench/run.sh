#!/usr/bin/env bash
# Measures Forkwise's start-up beside its peers on a private X server and, as native Wayland
# clients, on a private headless sway; then the store's cost.
#   bench/run.sh [RUNS [CASE...]]   RUNS start-ups of each program, interleaved (default 15);
#                                   with CASEs (ids from the table below), only those, and no store
# It prints medians, spreads and ratios; it reports figures and never fails on one.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs=${1:-15}
only=("${@:2}")

scripts/ensure-deps.sh bench
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target forkwise minimal_dialog mapwait store_bench >/dev/null

# The whole run takes place inside a headless sway of its own, for the Wayland cases; where sway
# cannot start, without them.
if [ -z "${FORKWISE_BENCH_INSIDE:-}" ]; then
    export FORKWISE_BENCH_INSIDE=1
    status=0
    tests/e2e/sway.sh "$0" "$@" || status=$?
    [ "$status" -eq 77 ] || exit "$status"
    echo "(no Wayland cases: sway cannot run here)"
    exec "$0" "$@"
fi

work=$(mktemp -d)
xvfb_pid=
bus_pid=
service_pids=()
# A process may have ended already (a service ends with its bus): its kill fails, and the rest of
# the cleanup still runs.
cleanup() {
    for pid in "${service_pids[@]}" $bus_pid $xvfb_pid; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a display it picks itself, and a private session bus, as a desktop has;
# one that starts nothing on request, so that the GNOME cases never start the installed settings
# portal (the ready services' buses below start Forkwise from service files of their own).
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
mkdir -m 700 "$work/runtime" "$work/home"
source tests/e2e/portal_common.sh
dbus-daemon --config-file="$work/bus.conf" --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$work/bus-address" 4>"$work/bus-pid"
bus_pid=$(cat "$work/bus-pid")

# The launch window's file type with 3 programs; the configuration window's 3 types (that one and
# two of one program each) and 85 types of 100.
mkdir "$work/launch" "$work/configuration-three" "$work/configuration"
touch "$work/notes.txt"
printf '[FileTypes]\nTypes=TXT\n[TXT]\nText editor=/usr/bin/gedit\nWriter=/usr/bin/libreoffice\nViewer=/usr/bin/less\n' \
    >"$work/launch/Forkwise.INI"
printf '[FileTypes]\nTypes=TXTDOCPDF\n[TXT]\nText editor=/usr/bin/gedit\nWriter=/usr/bin/libreoffice\nViewer=/usr/bin/less\n[DOC]\nWriter=/usr/bin/libreoffice\n[PDF]\nViewer=/usr/bin/evince\n' \
    >"$work/configuration-three/Forkwise.INI"
write_large_associations "$work/configuration/Forkwise.INI"

# The launch window over a file of 60 MB (8,000 types of 200 programs, then its type of 3), and
# over a type of 10,000 programs.
mkdir "$work/large" "$work/many"
awk 'BEGIN {
    printf "[FileTypes]\nTypes=TXT\n"
    for (t = 0; t < 8000; t++) {
        printf "[X%04d]\n", t
        for (p = 0; p < 200; p++) printf "Program %03d=/usr/bin/program-%04d-%03d\n", p, t, p
    }
    printf "[TXT]\nText editor=/usr/bin/gedit\nWriter=/usr/bin/libreoffice\nViewer=/usr/bin/less\n"
}' >"$work/large/Forkwise.INI"
awk 'BEGIN {
    printf "[FileTypes]\nTypes=TXT\n[TXT]\n"
    for (p = 0; p < 10000; p++) printf "Program %05d=/usr/bin/program-%05d\n", p, p
}' >"$work/many/Forkwise.INI"

# A minimal set of fonts beside the installed ones (a desktop's usual set, with Noto core and CJK):
# Liberation, for "Arial", and DejaVu, the default face, with the system's font rules.
mkdir "$work/fontcache"
cat >"$work/minimal-fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/liberation</dir>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontcache</cachedir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
</fontconfig>
CONF
FONTCONFIG_FILE="$work/minimal-fonts.conf" fc-cache >/dev/null 2>&1 || true

# Every program starts in the same small, known environment: on the X server, or under sway; on
# the private session bus, or with READY_SERVER set on that server's ready service's bus (see below).
run() { # run DISPLAY_SERVER FONTS DESKTOP CONFIG COMMAND...
    local server=$1 fonts=$2 desktop=$3 config=$4 bus=$work/bus-address owner=
    shift 4
    if [ "${READY_SERVER:-}" = first ]; then
        bus=$work/bus-address-first
        owner=any
    elif [ -n "${READY_SERVER:-}" ]; then
        bus=$work/bus-address-$READY_SERVER
        owner=$(cat "$work/service-pid-$READY_SERVER")
    fi
    local display=(DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb GDK_BACKEND=x11)
    if [ "$server" = wayland ]; then
        display=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY" SWAYSOCK="$SWAYSOCK" QT_QPA_PLATFORM=wayland GDK_BACKEND=wayland)
    fi
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 "${display[@]}" \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$(cat "$bus")" \
        XDG_CONFIG_HOME="$work/$config" ${desktop:+XDG_CURRENT_DESKTOP=$desktop} \
        ${fonts:+FONTCONFIG_FILE=$work/minimal-fonts.conf} ${owner:+MAPWAIT_WINDOW_OWNER=$owner} \
        build/bench/mapwait "$@"
}

# A Forkwise that is ready: the D-Bus service, for each display server on a session bus of its own,
# asked to open the file as a file manager asks; each window it opens is closed again after its
# run, so that every run measures a new window. Each bus starts its service as the installed
# service file has the session bus start it, in the environment of run's programs; the bench asks
# for it by name. The configuration window has a ready service of its own on X, so that the X
# service's memory as it waits is that of launch windows alone.
start_service() { # start_service NAME: x, wayland (the ready services of each display) or configuration
    local display=(DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb) bus name=io.github.forkwise.Forkwise.Open
    [ "$1" = wayland ] && display=(WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland)
    mkdir -p "$work/ready-data-$1/dbus-1/services"
    sed -e "s|^Exec=[^ ]*|Exec=$PWD/build/forkwise|; s|--service=[0-9]*|--service=3600|" \
        build/data/dbus-1/services/$name.service >"$work/ready-data-$1/dbus-1/services/$name.service"
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 "${display[@]}" XDG_RUNTIME_DIR="$work/runtime" \
        XDG_CONFIG_HOME="$work/launch" XDG_DATA_DIRS="$work/ready-data-$1" \
        dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
        3>"$work/bus-address-$1" 4>"$work/bus-pid-$1"
    service_pids+=("$(cat "$work/bus-pid-$1")")
    bus=(env DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus-address-$1")" gdbus call --session
        --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus)
    if "${bus[@]}" --method org.freedesktop.DBus.StartServiceByName $name 0 >/dev/null &&
        "${bus[@]}" --method org.freedesktop.DBus.GetConnectionUnixProcessID $name |
        sed -n 's/^(uint32 \([0-9]*\),)$/\1/p' >"$work/service-pid-$1" && [ -s "$work/service-pid-$1" ]; then
        service_pids+=("$(cat "$work/service-pid-$1")")
    else
        echo "the $1 service did not start" >&2
        rm -f "$work/service-pid-$1"
    fi
}
ready_windows() { # ready_windows NAME [TITLE]: the open windows of that ready service, one a line
    local pid
    pid=$(cat "$work/service-pid-$1")
    if [ "$1" = wayland ]; then
        swaymsg -t get_tree | grep -c "\"pid\": $pid," || true
    else
        DISPLAY=":$(cat "$work/display")" xdotool search --onlyvisible --pid "$pid" --name "^${2:-Forkwise}\$" 2>/dev/null || true
    fi
}
# close_ready_window NAME [TITLE KEY]: Escape (or KEY) in that ready service's window (of that
# title), then wait until it is gone
close_ready_window() {
    local pid window
    pid=$(cat "$work/service-pid-$1")
    if [ "$1" = wayland ]; then
        swaymsg "[pid=$pid] kill" >/dev/null 2>&1 || true
    else
        for window in $(ready_windows "$1" "${2:-Forkwise}"); do
            DISPLAY=":$(cat "$work/display")" xdotool windowfocus --sync "$window" key "${3:-Escape}" 2>/dev/null || true
        done
    fi
    for _ in $(seq 50); do
        if [ "$1" = wayland ]; then
            [ "$(ready_windows wayland)" -eq 0 ] && settle "$pid" && return
        else
            [ -z "$(ready_windows "$1" "${2:-Forkwise}")" ] && settle "$pid" && return
        fi
        sleep 0.1
    done
    echo "  the $1 service's window did not close" >&2
}
# The window's gone, but the service may still be freeing it: the next case starts once the service
# has used no processor time for 50 ms (at most a second), so that it does not run beside that case.
settle() { # settle PID
    local before after
    for _ in $(seq 20); do
        before=$(cut -d' ' -f14,15 "/proc/$1/stat")
        sleep 0.05
        after=$(cut -d' ' -f14,15 "/proc/$1/stat")
        [ "$before" = "$after" ] && return
    done
}
# The first file after the service has ended: a bus that starts the service for each request, as
# the installed service file says but with no idle period, so that the service ends as soon as its
# window has closed and the next run finds none. The bus runs in the environment of run's programs,
# which the service then has.
start_starting_bus() {
    mkdir -p "$work/first-data/dbus-1/services"
    sed -e "s|^Exec=[^ ]*|Exec=$PWD/build/forkwise|; s|--service=[0-9]*|--service=0|" \
        build/data/dbus-1/services/io.github.forkwise.Forkwise.Open.service \
        >"$work/first-data/dbus-1/services/io.github.forkwise.Forkwise.Open.service"
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/launch" XDG_DATA_DIRS="$work/first-data" \
        dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
        3>"$work/bus-address-first" 4>"$work/bus-pid-first"
    service_pids+=("$(cat "$work/bus-pid-first")")
}
# Escape in the window the bus-started service opened, then wait until that service has ended.
close_first_window() {
    local window owner
    for window in $(DISPLAY=":$(cat "$work/display")" xdotool search --onlyvisible --name '^Forkwise$' 2>/dev/null); do
        owner=$(DISPLAY=":$(cat "$work/display")" xdotool getwindowpid "$window" 2>/dev/null) || continue
        DISPLAY=":$(cat "$work/display")" xdotool windowfocus --sync "$window" key Escape 2>/dev/null || true
        for _ in $(seq 50); do
            kill -0 "$owner" 2>/dev/null || return 0
            sleep 0.1
        done
        echo "  the bus-started service did not end" >&2
    done
}
start_service x
[ -n "${SWAYSOCK:-}" ] && start_service wayland
start_service configuration
start_starting_bus
printf 'a\nb\nc\n' >"$work/three-lines"
# rofi's menu is an override-redirect window, which mapwait does not follow: -normal-window makes it
# an ordinary one, as on a desktop with a window manager.
printf '#!/bin/sh\nexec rofi -dmenu -l 3 -normal-window <%s\n' "$work/three-lines" >"$work/rofi-three"
chmod 755 "$work/rofi-three"
# A file opened as a file manager opens it, and the configuration window asked for as a menu does:
# mapwait sends the request itself, over a connection made before its clock starts, as a running
# file manager or menu has one.
open_request="--open io.github.forkwise.Forkwise.Open /io/github/forkwise/Forkwise/Open file://$work/notes.txt"
activate_request="--activate io.github.forkwise.Forkwise /io/github/forkwise/Forkwise"

# id|shown as|display server|minimal fonts|XDG_CURRENT_DESKTOP|configuration|command
cases=(
    "forkwise|forkwise FILE|x|||launch|build/forkwise $work/notes.txt"
    "ready|forkwise ready: Open over D-Bus|x|||launch|$open_request"
    "first|forkwise first file: the bus starts the service|x|||launch|$open_request"
    "ready-configuration|forkwise ready: Activate over D-Bus, the configuration window|x|||launch|$activate_request"
    "rofi|rofi -dmenu -l 3|x|||launch|$work/rofi-three"
    "minimal|minimal dialog|x|||launch|build/bench/minimal_dialog"
    "zenity|zenity --list|x|||launch|zenity --list --column=App a b c"
    "yad|yad --list|x|||launch|yad --list --column=App a b c"
    "forkwise-large|forkwise FILE, a 60 MB file|x|||large|build/forkwise $work/notes.txt"
    "forkwise-many|forkwise FILE, 10,000 programs|x|||many|build/forkwise $work/notes.txt"
    "forkwise-fonts|forkwise FILE, minimal fonts|x|yes||launch|build/forkwise $work/notes.txt"
    "minimal-fonts|minimal dialog, minimal fonts|x|yes||launch|build/bench/minimal_dialog"
    "forkwise-gnome|forkwise FILE, GNOME|x||GNOME|launch|build/forkwise $work/notes.txt"
    "minimal-gnome|minimal dialog, GNOME|x||GNOME|launch|build/bench/minimal_dialog"
    "zenity-gnome|zenity --list, GNOME|x||GNOME|launch|zenity --list --column=App a b c"
    "yad-gnome|yad --list, GNOME|x||GNOME|launch|yad --list --column=App a b c"
    "configuration-three|forkwise, 3 types|x|||configuration-three|build/forkwise"
    "configuration|forkwise, 85 types of 100 programs|x|||configuration|build/forkwise"
    "forkwise-german|forkwise FILE, German|x|||launch|env LANG=de_DE.UTF-8 build/forkwise $work/notes.txt"
    "configuration-german|forkwise, 85 x 100, German|x|||configuration|env LANG=de_DE.UTF-8 build/forkwise"
    "forkwise-wayland|Wayland: forkwise FILE|wayland|||launch|build/forkwise $work/notes.txt"
    "ready-wayland|Wayland: forkwise ready: Open over D-Bus|wayland|||launch|$open_request"
    "minimal-wayland|Wayland: minimal dialog|wayland|||launch|build/bench/minimal_dialog"
    "zenity-wayland|Wayland: zenity --list|wayland|||launch|zenity --list --column=App a b c"
    "yad-wayland|Wayland: yad --list|wayland|||launch|yad --list --column=App a b c"
)
mkdir "$work/results"
echo "Start-up: $runs runs of each program, interleaved, after one unrecorded round"
for round in $(seq 0 "$runs"); do
    for entry in "${cases[@]}"; do
        IFS='|' read -r id name server fonts desktop config command <<<"$entry"
        [ "${#only[@]}" -eq 0 ] || [[ " ${only[*]} " == *" $id "* ]] || continue
        [[ $command == --* ]] || command -v "${command%% *}" >/dev/null || continue
        [ "$server" = x ] || [ -n "${SWAYSOCK:-}" ] || continue
        [ "$command" != "$work/rofi-three" ] || command -v rofi >/dev/null || continue
        ready=
        [ "${id%%-*}" = ready ] && ready=$server
        [ "$id" = first ] && ready=first
        [ "$id" = ready-configuration ] && ready=configuration
        # shellcheck disable=SC2086 # the command is split into its words
        if figures=$(READY_SERVER=$ready run "$server" "$fonts" "$desktop" "$config" $command 2>>"$work/programs.log"); then
            if [ "$round" -gt 0 ]; then echo "$figures" >>"$work/results/$id"; fi
        else
            echo "  $name: a run failed" >&2
            failed=1
        fi
        if [ "$ready" = first ]; then
            close_first_window
        elif [ "$ready" = configuration ]; then
            close_ready_window configuration 'Forkwise configuration' alt+f
        elif [ -n "$ready" ]; then
            close_ready_window "$server"
        fi
    done
done
if [ -n "${failed:-}" ]; then tail -n 20 "$work/programs.log" >&2; fi
# The ready services' memory once their windows have closed, as they wait for the next file (or,
# the configuration case's, the next request after a configuration window).
sleep 1
for service in x wayland configuration; do
    [ -s "$work/service-pid-$service" ] || continue
    sed -n 's/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$(cat "$work/service-pid-$service")/status" >"$work/idle-$service"
    sed -n 's/^RssAnon:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$(cat "$work/service-pid-$service")/status" \
        >"$work/idle-private-$service"
done

# "median min max" of a column of a case's results: 1 time to map and 2 to visually complete, in
# ms; 3 peak memory in KiB.
summary() { # summary ID COLUMN
    cut -d' ' -f"$2" "$work/results/$1" | sort -n | awk '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
ratio() { # ratio ID PEER_ID COLUMN: the ratio of their medians
    if [ ! -s "$work/results/$1" ] || [ ! -s "$work/results/$2" ]; then
        echo "-"
        return
    fi
    awk -v a="$(summary "$1" "$3")" -v b="$(summary "$2" "$3")" 'BEGIN { printf "%.2f", a / b }'
}

echo
printf '%-46s %8s %13s %7s %13s %8s %13s %4s\n' "" "complete" "min-max" "map ms" "min-max" "peak MiB" "min-max" "runs"
for entry in "${cases[@]}"; do
    IFS='|' read -r id name server fonts desktop config command <<<"$entry"
    if [ ! -s "$work/results/$id" ]; then
        printf '%-46s %s\n' "$name" "not measured (${command%% *} missing or failing, or no $server server)"
        continue
    fi
    read -r complete complete_min complete_max <<<"$(summary "$id" 2)"
    read -r time time_min time_max <<<"$(summary "$id" 1)"
    read -r memory memory_min memory_max <<<"$(summary "$id" 3)"
    awk -v l="$name" -v c="$complete" -v c0="$complete_min" -v c1="$complete_max" -v t="$time" -v t0="$time_min" \
        -v t1="$time_max" -v m="$memory" -v m0="$memory_min" -v m1="$memory_max" -v n="$(wc -l <"$work/results/$id")" \
        'BEGIN { printf "%-46s %8.1f %6.1f-%-6.1f %7.1f %6.1f-%-6.1f %8.1f %6.1f-%-6.1f %4d\n", l, c, c0, c1, t, t0, t1,
                        m / 1024, m0 / 1024, m1 / 1024, n }'
done

echo
echo "Ratios of medians (goal in brackets): visually complete, then first map"
launch_ratios() { # launch_ratios SUFFIX LABEL TIME_GOAL: forkwise FILE against its peers
    printf '  forkwise FILE / minimal dialog%s: complete %s (<= %s), map %s, memory %s (<= %s)\n' "$2" \
        "$(ratio "forkwise$1" "minimal$1" 2)" "$3" "$(ratio "forkwise$1" "minimal$1" 1)" \
        "$(ratio "forkwise$1" "minimal$1" 3)" "$4"
    [ -n "${5:-}" ] || return 0
    printf '  forkwise FILE / zenity --list%s: complete %s, map %s (<= 0.4)\n' "$2" \
        "$(ratio "forkwise$1" "zenity$1" 2)" "$(ratio "forkwise$1" "zenity$1" 1)"
    printf '  forkwise FILE / yad --list%s: complete %s, map %s (<= 0.7)\n' "$2" \
        "$(ratio "forkwise$1" "yad$1" 2)" "$(ratio "forkwise$1" "yad$1" 1)"
}
idle_ratio() { # idle_ratio SERVER PEER_ID: the ready service's idle memory against the peer's median peak
    if [ ! -s "$work/idle-$1" ] || [ ! -s "$work/results/$2" ]; then
        echo "-"
        return
    fi
    awk -v a="$(cat "$work/idle-$1")" -v b="$(summary "$2" 3)" 'BEGIN { printf "%.2f (%.1f MiB)", a / b, a / 1024 }'
}
printf '  forkwise ready (Open over D-Bus) / rofi cold: complete %s (<= 0.4), map %s; on Wayland %s (<= 0.4)\n' \
    "$(ratio ready rofi 2)" "$(ratio ready rofi 1)" "$(ratio ready-wayland rofi 2)"
printf '  forkwise ready / forkwise FILE: complete %s, on Wayland %s\n' "$(ratio ready forkwise 2)" \
    "$(ratio ready-wayland forkwise-wayland 2)"
printf '  first file, the bus starts the service / forkwise FILE: complete %s (<= 1.05), map %s\n' \
    "$(ratio first forkwise 2)" "$(ratio first forkwise 1)"
printf '  configuration window from the ready service / minimal dialog: complete %s (<= 0.3), map %s\n' \
    "$(ratio ready-configuration minimal 2)" "$(ratio ready-configuration minimal 1)"
printf '  ready service idle memory / minimal dialog peak: %s, on Wayland %s (<= 1.0)\n' \
    "$(idle_ratio x minimal)" "$(idle_ratio wayland minimal-wayland)"
private_idle() { # private_idle SERVER: the ready service's private (anonymous) memory as it waits
    if [ -s "$work/idle-private-$1" ]; then awk '{ printf "%.1f MiB", $1 / 1024 }' "$work/idle-private-$1"; else echo -; fi
}
printf '  ready service idle private memory: %s, on Wayland %s\n' "$(private_idle x)" "$(private_idle wayland)"
printf '  ready service idle after configuration windows / minimal dialog peak: %s, private memory %s\n' \
    "$(idle_ratio configuration minimal)" "$(private_idle configuration)"
printf '  forkwise FILE / rofi cold: complete %s, memory %s\n' "$(ratio forkwise rofi 2)" "$(ratio forkwise rofi 3)"
launch_ratios "" "" 1.0 1.0 peers
launch_ratios -fonts ", minimal fonts" 0.7 1.0
launch_ratios -gnome ", GNOME" 1.0 1.0 peers
launch_ratios -wayland ", Wayland" 0.6 0.5 peers
printf '  forkwise FILE, 60 MB file / 3-type file: complete %s (<= 2), memory %s (<= 3x the file: %s)\n' \
    "$(ratio forkwise-large forkwise 2)" "$(ratio forkwise-large forkwise 3)" \
    "$(awk -v b="$(stat -c %s "$work/large/Forkwise.INI")" -v m="$(summary forkwise-large 3 | cut -d' ' -f1)" \
        'BEGIN { if (m == "") print "-"; else printf "%.2f", m * 1024 / b }')"
printf '  forkwise FILE, 10,000 programs / 3 programs: complete %s (<= 1.3)\n' "$(ratio forkwise-many forkwise 2)"
printf '  forkwise FILE, German / English: complete %s, map %s (<= 1.05), memory %s\n' \
    "$(ratio forkwise-german forkwise 2)" "$(ratio forkwise-german forkwise 1)" "$(ratio forkwise-german forkwise 3)"
printf '  configuration window, German / English: complete %s, map %s (<= 1.05)\n' \
    "$(ratio configuration-german configuration 2)" "$(ratio configuration-german configuration 1)"
configuration_ratios() { # configuration_ratios ID LABEL: the configuration window against the minimal dialog
    printf '  configuration window (%s) / minimal dialog: complete %s (<= 1.0), map %s, memory %s (<= 1.1)\n' "$2" \
        "$(ratio "$1" minimal 2)" "$(ratio "$1" minimal 1)" "$(ratio "$1" minimal 3)"
}
configuration_ratios configuration-three "3 types"
configuration_ratios configuration "85 x 100"
printf '  peers, complete: yad / minimal dialog %s, zenity / minimal dialog %s\n' "$(ratio yad minimal 2)" \
    "$(ratio zenity minimal 2)"
echo
echo "Machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
    "$(awk '/^MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo) memory"
[ "${#only[@]}" -eq 0 ] || exit 0
echo
echo "Store"
build/bench/store_bench --benchmark_min_warmup_time=0.2 2>&1
bench/pickers.sh
bench/service.sh

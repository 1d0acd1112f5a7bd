#!/usr/bin/env bash
# Measures Forkwise's start-up beside its peers on a private X server, then the store's cost.
#   bench/run.sh [RUNS]   RUNS start-ups of each program, interleaved (default 15)
# It prints medians, spreads and ratios; it reports figures and never fails on one.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}

scripts/ensure-deps.sh bench
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target forkwise minimal_dialog mapwait store_bench >/dev/null

work=$(mktemp -d)
xvfb_pid=
bus_pid=
cleanup() {
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server on a display it picks itself, and a private session bus, as a desktop has.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
mkdir -m 700 "$work/runtime" "$work/home"
dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$work/bus-address" 4>"$work/bus-pid"
bus_pid=$(cat "$work/bus-pid")

# The launch window's file type with 3 programs; the configuration window's 85 types of 100.
mkdir "$work/launch" "$work/configuration"
touch "$work/notes.txt"
printf '[FileTypes]\nTypes=TXT\n[TXT]\nText editor=/usr/bin/gedit\nWriter=/usr/bin/libreoffice\nViewer=/usr/bin/less\n' \
    >"$work/launch/Forkwise.INI"
awk 'BEGIN {
    printf "[FileTypes]\nTypes="
    for (t = 0; t < 85; t++) printf "T%02d", t
    printf "\n"
    for (t = 0; t < 85; t++) {
        printf "[T%02d]\n", t
        for (p = 0; p < 100; p++) printf "Program %03d=/usr/bin/program-%02d-%03d\n", p, t, p
    }
}' >"$work/configuration/Forkwise.INI"

# Every program starts in the same small, known environment.
run() { # run DESKTOP CONFIG COMMAND...
    local desktop=$1 config=$2
    shift 2
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY=":$(cat "$work/display")" \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus-address")" \
        XDG_CONFIG_HOME="$work/$config" ${desktop:+XDG_CURRENT_DESKTOP=$desktop} \
        QT_QPA_PLATFORM=xcb GDK_BACKEND=x11 \
        build/bench/mapwait "$@"
}

# id|shown as|XDG_CURRENT_DESKTOP|configuration|command
cases=(
    "forkwise|forkwise FILE||launch|build/forkwise $work/notes.txt"
    "minimal|minimal dialog||launch|build/bench/minimal_dialog"
    "zenity|zenity --list||launch|zenity --list --column=App a b c"
    "yad|yad --list||launch|yad --list --column=App a b c"
    "forkwise-gnome|forkwise FILE|GNOME|launch|build/forkwise $work/notes.txt"
    "minimal-gnome|minimal dialog|GNOME|launch|build/bench/minimal_dialog"
    "zenity-gnome|zenity --list|GNOME|launch|zenity --list --column=App a b c"
    "yad-gnome|yad --list|GNOME|launch|yad --list --column=App a b c"
    "configuration|forkwise, 85 types of 100 programs||configuration|build/forkwise"
)
mkdir "$work/results"
echo "Start-up: $runs runs of each program, interleaved, after one unrecorded round"
for round in $(seq 0 "$runs"); do
    for entry in "${cases[@]}"; do
        IFS='|' read -r id name desktop config command <<<"$entry"
        command -v "${command%% *}" >/dev/null || continue
        # shellcheck disable=SC2086 # the command is split into its words
        if figures=$(run "$desktop" "$config" $command 2>>"$work/programs.log"); then
            if [ "$round" -gt 0 ]; then echo "$figures" >>"$work/results/$id"; fi
        else
            echo "  $name${desktop:+ ($desktop)}: a run failed" >&2
            failed=1
        fi
    done
done
if [ -n "${failed:-}" ]; then tail -n 20 "$work/programs.log" >&2; fi

# "median min max" of a column of a case's results: 1 time to map in ms, 2 peak memory in KiB.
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
printf '%-52s %7s %15s %8s %15s %4s\n' "" "map ms" "min-max" "peak MiB" "min-max" "runs"
for entry in "${cases[@]}"; do
    IFS='|' read -r id name desktop config command <<<"$entry"
    label="$name${desktop:+, XDG_CURRENT_DESKTOP=$desktop}"
    if [ ! -s "$work/results/$id" ]; then
        printf '%-52s %s\n' "$label" "not measured (${command%% *} missing or failing)"
        continue
    fi
    read -r time time_min time_max <<<"$(summary "$id" 1)"
    read -r memory memory_min memory_max <<<"$(summary "$id" 2)"
    awk -v l="$label" -v t="$time" -v t0="$time_min" -v t1="$time_max" -v m="$memory" -v m0="$memory_min" \
        -v m1="$memory_max" -v n="$(wc -l <"$work/results/$id")" \
        'BEGIN { printf "%-52s %7.1f %7.1f-%-7.1f %8.1f %7.1f-%-7.1f %4d\n", l, t, t0, t1,
                        m / 1024, m0 / 1024, m1 / 1024, n }'
done

echo
echo "Ratios of medians (goal in brackets)"
launch_ratios() { # launch_ratios SUFFIX LABEL: forkwise FILE against its three peers
    printf '  forkwise FILE / minimal dialog%s: time %s (<= 1.0), memory %s (<= 1.0)\n' "$2" \
        "$(ratio "forkwise$1" "minimal$1" 1)" "$(ratio "forkwise$1" "minimal$1" 2)"
    printf '  forkwise FILE / zenity --list%s: time %s (<= 0.4)\n' "$2" "$(ratio "forkwise$1" "zenity$1" 1)"
    printf '  forkwise FILE / yad --list%s: time %s (<= 0.7)\n' "$2" "$(ratio "forkwise$1" "yad$1" 1)"
}
launch_ratios "" ""
launch_ratios -gnome ", XDG_CURRENT_DESKTOP=GNOME"
printf '  configuration window (85 x 100) / minimal dialog: time %s (<= 1.3)\n' "$(ratio configuration minimal 1)"
printf '  peers: yad / minimal dialog %s, zenity / minimal dialog %s\n' "$(ratio yad minimal 1)" \
    "$(ratio zenity minimal 1)"
echo
echo "Machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)," \
    "$(awk '/^MemTotal/ { printf "%.0f GiB", $2 / 1048576 }' /proc/meminfo) memory"
echo
echo "Store"
build/bench/store_bench --benchmark_min_warmup_time=0.2 2>&1
bench/pickers.sh

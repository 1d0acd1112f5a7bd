#!/usr/bin/env bash
# Measures what the desktop's settings portal costs `forkwise FILE` on a GNOME-like desktop
# (XDG_CURRENT_DESKTOP=GNOME, where Forkwise asks the portal for the colour scheme): on a private
# X server, side by side, with no portal on the session bus, with a running portal (xdg-desktop-portal
# and its GTK backend) that states no preference, with one that prefers dark colours, and with one
# that prefers dark and is started by the bus at Forkwise's request.
#   bench/portal.sh [RUNS]   RUNS start-ups of each case, interleaved (default 15)
# It prints medians, spreads and ratios; it reports figures and never fails on one.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs=${1:-15}

rerun_on_xvfb "forkwise mapwait" "$0" "$runs"

work=$(mktemp -d)
pids=()
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home" "$work/config" "$work/results"
touch "$work/notes.txt"
printf '[FileTypes]\nTypes=TXT\n[TXT]\nText editor=/usr/bin/gedit\nWriter=/usr/bin/libreoffice\nViewer=/usr/bin/less\n' \
    >"$work/config/Forkwise.INI"

source tests/e2e/portal_common.sh
# A bus that starts the portal and its GTK backend from service files of its own.
mkdir "$work/services"
printf '[D-BUS Service]\nName=org.freedesktop.portal.Desktop\nExec=/usr/libexec/xdg-desktop-portal\n' \
    >"$work/services/portal.service"
printf '[D-BUS Service]\nName=org.freedesktop.impl.portal.desktop.gtk\nExec=/usr/libexec/xdg-desktop-portal-gtk\n' \
    >"$work/services/portal-gtk.service"
write_bus_config "$work/activating-bus.conf" "$work/services"
start_bus none
start_bus light
start_bus dark
start_portal light default || exit 1
start_portal dark prefer-dark || exit 1
write_settings started prefer-dark
echo "Portal answers: no preference $(read_colour_scheme light), prefers dark $(read_colour_scheme dark)"

run() { # run BUS: one start-up of `forkwise FILE` on a GNOME-like desktop, on that bus
    env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$(cat "$work/bus-$1")" \
        XDG_CONFIG_HOME="$work/config" XDG_CURRENT_DESKTOP=GNOME \
        build/bench/mapwait build/forkwise "$work/notes.txt"
}

# bus|shown as
cases=(
    "none|no portal"
    "light|portal, no preference"
    "dark|portal, prefers dark"
    "started|portal started, prefers dark"
)
echo "forkwise FILE, GNOME: $runs runs of each case, interleaved, after one unrecorded round"
for round in $(seq 0 "$runs"); do
    for entry in "${cases[@]}"; do
        IFS='|' read -r bus name <<<"$entry"
        # A bus of its own for each run, whose portal starts at Forkwise's request.
        [ "$bus" != started ] || start_bus started "$work/activating-bus.conf"
        if figures=$(run "$bus" 2>>"$work/programs.log"); then
            if [ "$round" -gt 0 ]; then echo "$figures" >>"$work/results/$bus"; fi
        else
            echo "  $name: a run failed" >&2
        fi
        [ "$bus" != started ] || end_bus started
    done
done

echo
printf '%-30s %8s %13s %7s %13s %8s %13s\n' "" "complete" "min-max" "map ms" "min-max" "peak MiB" "min-max"
for entry in "${cases[@]}"; do
    IFS='|' read -r bus name <<<"$entry"
    [ -s "$work/results/$bus" ] || continue
    read -r complete complete_min complete_max <<<"$(column_summary "$work/results/$bus" 2)"
    read -r map map_min map_max <<<"$(column_summary "$work/results/$bus" 1)"
    read -r memory memory_min memory_max <<<"$(column_summary "$work/results/$bus" 3)"
    awk -v l="$name" -v c="$complete" -v c0="$complete_min" -v c1="$complete_max" -v t="$map" -v t0="$map_min" \
        -v t1="$map_max" -v m="$memory" -v m0="$memory_min" -v m1="$memory_max" \
        'BEGIN { printf "%-30s %8.1f %6.1f-%-6.1f %7.1f %6.1f-%-6.1f %8.1f %6.1f-%-6.1f\n", l, c, c0, c1, t, t0, t1,
                        m / 1024, m0 / 1024, m1 / 1024 }'
done
median() { column_summary "$work/results/$1" "$2" | cut -d' ' -f1; }
echo
echo "Ratios of medians against no portal: visually complete, first map, peak memory"
for bus in light dark started; do
    [ -s "$work/results/$bus" ] && [ -s "$work/results/none" ] || continue
    awk -v l="$(printf '%s\n' "${cases[@]}" | sed -n "s/^$bus|//p")" \
        -v c="$(median "$bus" 2)" -v c0="$(median none 2)" -v t="$(median "$bus" 1)" -v t0="$(median none 1)" \
        -v m="$(median "$bus" 3)" -v m0="$(median none 3)" \
        'BEGIN { printf "  %s: complete %.2f, map %.2f, memory %.2f\n", l, c / c0, t / t0, m / m0 }'
done
echo
echo "Machine: $(nproc) CPUs, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"

#!/usr/bin/env bash
# Measures the configuration window's longest stall after its first paint, on a private X server.
#   bench/configstall.sh [RUNS]   RUNS runs of each case, interleaved (default 9)
# It prints medians and the worst run; it reports figures and never fails on one.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs=${1:-9}
bin=$PWD/build/bench

rerun_on_xvfb "configstall" "$0" "$runs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
# Four types of two programs, and the start-up benchmark's 85 types of 100 programs; each home
# with the user's mimeapps.list of a desktop (defaults and associations of 40 types).
for id in small large; do
    mkdir -p "$work/$id/config" "$work/$id/home"
    { printf '[Default Applications]\n'
      for t in $(seq 40); do printf 'application/x-bench-%02d=app-%02d.desktop\n' "$t" "$t"; done
      printf '[Added Associations]\n'
      for t in $(seq 40); do printf 'application/x-bench-%02d=app-%02d.desktop;other.desktop;\n' "$t" "$t"; done
    } >"$work/$id/config/mimeapps.list"
done
printf '[FileTypes]\nTypes=TXTHTMC..PDF\n' >"$work/small/config/Forkwise.INI"
for type in TXT HTM C PDF; do
    printf '[%s]\nEditor=/usr/bin/true\nViewer=/usr/bin/less\n' "$type" >>"$work/small/config/Forkwise.INI"
done
write_large_associations "$work/large/config/Forkwise.INI"

# id|home|options
cases=("open-small|small|" "open-large|large|" "register-small|small|--register")
for round in $(seq 0 "$runs"); do
    for entry in "${cases[@]}"; do
        IFS='|' read -r id home options <<<"$entry"
        cp -p "$work/$home/config/mimeapps.list" "$work/$home/mimeapps.list.kept"
        report=$(env -i PATH="$PATH" HOME="$work/$home/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
            XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/$home/config" QT_QPA_PLATFORM=xcb \
            "$bin/configstall" $options 2>>"$work/programs.log") || { echo "  $id: a run failed" >&2; continue; }
        # Each run finds the list as the first one did.
        cp -p "$work/$home/mimeapps.list.kept" "$work/$home/config/mimeapps.list"
        if [ "$round" -gt 0 ]; then
            sed -n 's/^stall //p' <<<"$report" >>"$work/$id"
            sed -n 's/^paint //p' <<<"$report" >>"$work/$id-paint"
        fi
    done
done

echo
echo "Configuration window, $runs runs of each case, interleaved (median, worst run): from the first"
echo "exposure to the event loop's first free turn (the first paint and whatever was queued before"
echo "it), and the longest stall in the second after that"
stats() { sort -n "$1" | awk '{ v[NR] = $1 } END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
    printf "%3d ms, worst %3d ms", m, v[NR] }'; }
for entry in "${cases[@]}"; do
    IFS='|' read -r id _ _ <<<"$entry"
    [ -s "$work/$id" ] || continue
    printf '  %-16s to the first free turn %s   stall %s\n' "$id" "$(stats "$work/$id-paint")" "$(stats "$work/$id")"
done
echo "Goal: after the window's first paint, no stall of 16 ms or more in any run (both figures)."

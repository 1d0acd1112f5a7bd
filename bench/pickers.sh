#!/usr/bin/env bash
# Measures the application dialog's pickers beside Qt's widget file dialog, on a private X server.
#   bench/pickers.sh [RUNS]   RUNS runs of each case, interleaved (default 5)
# It prints medians, spreads and ratios; it reports figures and never fails on one.
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/common.sh
runs=${1:-5}
bin=$PWD/build/bench

rerun_on_xvfb "appdialog filedialog linewait drives_bench" "$0" "$runs"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime" "$work/home" "$work/config" "$work/results"

# Directories of 0, 1,000, 10,000 and 100,000 files, every tenth executable, and one of 10,000
# subdirectories.
for count in 0 1000 10000 100000; do
    mkdir "$work/files-$count"
    if [ "$count" -gt 0 ]; then
        (cd "$work/files-$count" && seq -f 'file-%06g.dat' 1 "$count" | xargs touch &&
            seq -f 'file-%06g.dat' 1 10 "$count" | xargs chmod +x)
    fi
done
mkdir "$work/dirs-10000"
(cd "$work/dirs-10000" && seq -f 'folder-%05g' 1 10000 | xargs mkdir)

run() { # run DIRECTORY COMMAND...: the command's stamped report, started in DIRECTORY
    local directory=$1
    shift
    (cd "$directory" && env -i PATH="$PATH" HOME="$work/home" LANG=C.UTF-8 DISPLAY="$DISPLAY" \
        XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
        "$bin/linewait" "$@")
}

# id|directory|entries QFileDialog shows (its list holds files and folders alike)
cases=(
    "empty|files-0|0"
    "files-1k|files-1000|1000"
    "files-10k|files-10000|10000"
    "files-100k|files-100000|100000"
    "dirs-10k|dirs-10000|10000"
)
# One line per run: shown ms, list complete ms (files or directories), longest stall ms, peak KiB.
record() { # record ID LIST REPORT
    awk -v list="$2" '$2 == "shown" { shown = $1 } $2 == list { done = $1 } $2 == "stall" { stall = $3 }
        $1 == "rss" { rss = $2 } END { if (done < shown) done = shown; print shown, done, stall, rss }' <<<"$3" \
        >>"$work/results/$1"
}
echo
echo "Pickers: $runs runs of each case, interleaved, after one unrecorded round"
for round in $(seq 0 "$runs"); do
    for entry in "${cases[@]}"; do
        IFS='|' read -r id directory entries <<<"$entry"
        list=files
        [ "${id%%-*}" = dirs ] && list=directories
        if ! forkwise=$(run "$work/$directory" "$bin/appdialog" 2>>"$work/programs.log"); then
            echo "  application dialog over $directory: a run failed" >&2
            continue
        fi
        if ! peer=$(run "$work/$directory" "$bin/filedialog" "$work/$directory" "$entries" 2>>"$work/programs.log"); then
            echo "  QFileDialog over $directory: a run failed" >&2
            continue
        fi
        if [ "$round" -gt 0 ]; then
            record "forkwise-$id" "$list" "$forkwise"
            record "qt-$id" files "$peer"
        fi
    done
done

# "median min max" of a column of a case's results.
summary() { # summary ID COLUMN
    cut -d' ' -f"$2" "$work/results/$1" | sort -n | awk '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}
median() { summary "$1" "$2" | cut -d' ' -f1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

echo
printf '%-34s %17s %21s %13s %17s\n' "" "shown ms" "list complete ms" "stall ms" "peak MiB"
for entry in "${cases[@]}"; do
    IFS='|' read -r id directory entries <<<"$entry"
    for program in forkwise qt; do
        [ -s "$work/results/$program-$id" ] || continue
        label="application dialog, $directory"
        [ "$program" = qt ] && label="QFileDialog, $directory"
        read -r shown shown_min shown_max <<<"$(summary "$program-$id" 1)"
        read -r done done_min done_max <<<"$(summary "$program-$id" 2)"
        read -r stall _ stall_max <<<"$(summary "$program-$id" 3)"
        read -r rss rss_min rss_max <<<"$(summary "$program-$id" 4)"
        awk -v l="$label" -v s="$shown" -v s0="$shown_min" -v s1="$shown_max" -v d="$done" -v d0="$done_min" \
            -v d1="$done_max" -v t="$stall" -v t1="$stall_max" -v m="$rss" -v m0="$rss_min" -v m1="$rss_max" \
            'BEGIN { printf "%-34s %6.1f %4.0f-%-5.0f %7.0f %6.0f-%-6.0f %5.0f max %-4.0f %5.1f %4.1f-%-4.1f\n",
                     l, s, s0, s1, d, d0, d1, t, t1, m / 1024, m0 / 1024, m1 / 1024 }'
    done
done

echo
echo "Goals (in brackets), from the medians of this run"
printf '  shown over 100,000 files / over an empty directory: %s (<= 1.3)\n' \
    "$(ratio "$(median forkwise-files-100k 1)" "$(median forkwise-empty 1)")"
printf '  longest stall while the lists fill, worst run of any case: %s ms (<= 50)\n' \
    "$(cat "$work"/results/forkwise-* | cut -d' ' -f3 | sort -n | tail -n 1)"
for id in files-100k dirs-10k; do
    done=$(median "forkwise-$id" 2)
    printf '  %s: list complete %s ms (<= 1000), / QFileDialog %s (<= 0.1)\n' "$id" "$done" \
        "$(ratio "$done" "$(median "qt-$id" 2)")"
done
per_thousand() { # per_thousand PROGRAM ID ENTRIES: ms to list complete beyond the empty directory's, per 1,000
    awk -v d="$(median "$1-$2" 2)" -v e="$(median "$1-empty" 2)" -v n="$3" \
        'BEGIN { printf "%.2f", (d - e) * 1000 / n }'
}
echo '  growth, ms per 1,000 files to list complete beyond the empty directory (linear: level):'
for program in forkwise qt; do
    printf '    %-18s 1k %s, 10k %s, 100k %s\n' "$([ $program = qt ] && echo QFileDialog || echo application dialog)" \
        "$(per_thousand $program files-1k 1000)" "$(per_thousand $program files-10k 10000)" \
        "$(per_thousand $program files-100k 100000)"
done
printf '  peak memory over 100,000 files / over an empty directory: %s (<= 1.5)\n' \
    "$(ratio "$(median forkwise-files-100k 4)" "$(median forkwise-empty 4)")"

echo
echo "Drive list: the mount table parsed (50, 500, 5,000 entries)"
"$bin/drives_bench" --benchmark_min_warmup_time=0.2 2>&1 | grep DrivesFromMountInfo

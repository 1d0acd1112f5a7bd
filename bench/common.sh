# Shared by the benchmark scripts, which source it.

# rerun_on_xvfb "TARGET..." SCRIPT ARGUMENT...: unless the script already runs there, installs the
# benchmarks' packages, builds the targets and runs SCRIPT again with its arguments on a private X
# server and session bus.
rerun_on_xvfb() {
    [ -z "${FORKWISE_BENCH_ON_XVFB:-}" ] || return 0
    local targets
    read -r -a targets <<<"$1"
    shift
    scripts/ensure-deps.sh bench
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build --target "${targets[@]}" >/dev/null
    FORKWISE_BENCH_ON_XVFB=1 exec tests/e2e/xvfb.sh "$@"
}

# write_large_associations FILE: the benchmark's large association file, 85 types of 100 programs.
write_large_associations() {
    awk 'BEGIN {
        printf "[FileTypes]\nTypes="
        for (t = 0; t < 85; t++) printf "T%02d", t
        printf "\n"
        for (t = 0; t < 85; t++) {
            printf "[T%02d]\n", t
            for (p = 0; p < 100; p++) printf "Program %03d=/usr/bin/program-%02d-%03d\n", p, t, p
        }
    }' >"$1"
}

# column_summary FILE COLUMN: "median min max" of the numbers in one column of FILE.
column_summary() {
    cut -d' ' -f"$2" "$1" | sort -n | awk '{ v[NR] = $1 }
        END { m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print m, v[1], v[NR] }'
}

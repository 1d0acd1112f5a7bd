#!/usr/bin/env bash
# Builds the store's fuzz target with clang and runs it from the seed corpus; fails on any finding.
#
#   tests/fuzz/run.sh check BUILD_DIR            what the suite runs: a fixed seed, the corpus and a
#                                                fixed number of inputs, so that it fails only where
#                                                the store is wrong, the same way on every run
#   tests/fuzz/run.sh explore BUILD_DIR [SECONDS]
#                                                a random search for SECONDS (default 3600): a finding
#                                                is left as BUILD_DIR/crash-*; the inputs it found that
#                                                reach new code are kept in BUILD_DIR/explored
set -euo pipefail
source_dir="$(cd "$(dirname "$0")" && pwd)"
mode="${1:-}"
build_dir="${2:-}"
if [ -z "$build_dir" ] || { [ "$mode" != check ] && [ "$mode" != explore ]; }; then
    echo "usage: $0 check BUILD_DIR | explore BUILD_DIR [SECONDS]" >&2
    exit 2
fi
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build_dir"
# The fuzzer adds what it finds to its first corpus directory: a copy, never the repository's. A
# check starts from the corpus alone; an exploration goes on from what earlier ones found.
corpus="$build_dir/corpus"
if [ "$mode" = explore ]; then
    corpus="$build_dir/explored"
else
    rm -rf "$corpus"
fi
mkdir -p "$corpus"
cp "$source_dir"/corpus/* "$source_dir"/../corpus/* "$corpus/"
# Qt's hashes take a random seed in every process unless told otherwise.
export QT_HASH_SEED=0
if [ "$mode" = check ]; then
    # 60,000 inputs take about half a minute; the time limit is only a bound for a machine many
    # times slower, where fewer of them run. No reload of the corpus directory, which libFuzzer
    # does every second: when it happens depends on the machine's speed, and so would the inputs.
    # No address space randomisation either: addresses that the program compares reach the
    # mutations, which would then differ from run to run.
    exec setarch "$(uname -m)" --addr-no-randomize "$build_dir/store_fuzzer" -seed=1 -runs=60000 -reload=0 \
        -max_total_time=600 -timeout=60 -artifact_prefix="$build_dir/" "$corpus"
fi
exec "$build_dir/store_fuzzer" -max_total_time="${3:-3600}" -timeout=60 -artifact_prefix="$build_dir/" \
    "$corpus"

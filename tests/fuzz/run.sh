#!/usr/bin/env bash
# Builds the store's fuzz target with clang and runs it from the seed corpus, for at most RUNS
# inputs and SECONDS seconds; fails on any finding.
# Usage: tests/fuzz/run.sh BUILD_DIR RUNS SECONDS
set -euo pipefail
source_dir="$(cd "$(dirname "$0")" && pwd)"
build_dir="$1"
cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build_dir"
# The fuzzer adds what it finds to its first corpus directory: a copy, never the repository's.
rm -rf "$build_dir/corpus"
mkdir "$build_dir/corpus"
cp "$source_dir"/corpus/* "$source_dir"/../corpus/* "$build_dir/corpus/"
"$build_dir/store_fuzzer" -runs="$2" -max_total_time="$3" -timeout=60 -artifact_prefix="$build_dir/" \
    "$build_dir/corpus"

#!/usr/bin/env bash
# Builds Forkwise with its tests and runs every test; exits non-zero on any failure.
#   ./test.sh             the whole suite
#   ./test.sh --sanitize  the whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer,
#                         but for the fuzz run, whose own build has them already
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh test

build_dir=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
selection=()
if [ "${1:-}" = "--sanitize" ]; then
    build_dir=build-sanitize
    options+=(-DFORKWISE_SANITIZE=ON)
    selection=(-LE fuzz)
fi
[ "${CI:-}" = "true" ] && options+=(-DFORKWISE_WERROR=ON)

cmake -S . -B "$build_dir" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build_dir"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "${selection[@]}"

#!/usr/bin/env bash
# Builds Forkwise and starts it; arguments are passed through.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target forkwise
exec build/forkwise "$@"

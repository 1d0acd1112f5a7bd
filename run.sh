#!/usr/bin/env bash
# Builds Forkwise and starts it; arguments are passed through unchanged, so a relative FILE names
# the file in the directory the script was started from.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")" && pwd)
"$source_dir/scripts/ensure-deps.sh" run
cmake -S "$source_dir" -B "$source_dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$source_dir/build" --target forkwise >&2
exec "$source_dir/build/forkwise" "$@"

#!/usr/bin/env bash
# Makes the screenshots of Forkwise's title bars on compositors that leave them to the client:
# weston (headless: the launch window with the message box for a type without programs) and
# GNOME's mutter (nested in Xvfb: the configuration window under the "Create file type" dialog),
# each once with Forkwise's own bars and once with Qt's (the EGL integration chosen by hand, which
# makes Forkwise leave the bars to Qt), into docs/screenshots/.
# Usage: scripts/wayland-screenshots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

scripts/ensure-deps.sh test
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target forkwise >/dev/null
out=$repo/docs/screenshots
mkdir -p "$out"

for compositor in weston mutter; do
    for bars in forkwise qt; do
        if [ "$bars" = qt ]; then
            export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=wayland-egl
        else
            unset QT_WAYLAND_CLIENT_BUFFER_INTEGRATION
        fi
        tests/e2e/$compositor.sh scripts/wayland-screenshot-session.sh build/forkwise \
            "$out/title-bars-$compositor-$bars.png"
    done
done

#!/usr/bin/env bash
# Runs an end-to-end script as a native Wayland client of a headless weston of its own, a
# compositor that leaves title bars to its clients:
#   weston.sh SCRIPT ARGS...
# Under root weston runs as "nobody", in a runtime directory of its own; the script reaches it
# through the socket's full path. The script gets `screenshot FILE` (the output as raw RGB,
# SCREEN_WIDTH x SCREEN_HEIGHT pixels, and as FILE.png; weston's screenshooter, allowed by --debug). Exit code 77
# (skipped) when weston, ImageMagick or Qt's Wayland platform is missing or weston cannot start.
set -euo pipefail
skip() {
    echo "SKIP: $*" >&2
    exit 77
}
for tool in weston weston-screenshooter stream python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || skip "Qt's Wayland platform (qt6-wayland) is not installed"

session=$(mktemp -d)
chmod 755 "$session"
mkdir -m 700 "$session/compositor" "$session/client" "$session/shots"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$session/compositor"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
printf '[shell]\npanel-position=none\nbackground-color=0xff204a87\n' > "$session/weston.ini"
chmod 644 "$session/weston.ini"
weston_pid=
cleanup() {
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null && wait "$weston_pid" 2>/dev/null
    rm -rf "$session"
}
trap cleanup EXIT
export SCREEN_WIDTH=800 SCREEN_HEIGHT=600
env -i PATH="$PATH" XDG_RUNTIME_DIR="$session/compositor" "${as_user[@]}" weston --backend=headless-backend.so \
    --use-pixman --width=$SCREEN_WIDTH --height=$SCREEN_HEIGHT --debug --socket=wayland-weston \
    --config="$session/weston.ini" >"$session/weston.log" 2>&1 &
weston_pid=$!
socket=$session/compositor/wayland-weston
for _ in $(seq 100); do
    [ -S "$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -S "$socket" ]; then
    sed 's/^/  weston: /' "$session/weston.log" >&2
    skip "weston did not start here"
fi
export WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$session/client SCREENSHOTS=$session/shots
unset DISPLAY
screenshot() {
    local shot
    rm -f "$SCREENSHOTS"/*.png
    (cd "$SCREENSHOTS" && weston-screenshooter) >/dev/null 2>&1 || return 1
    shot=$(ls "$SCREENSHOTS"/*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] && mv "$shot" "$1.png" && stream -map rgb -storage-type char "$1.png" "$1"
}
export -f screenshot
bash "$@"

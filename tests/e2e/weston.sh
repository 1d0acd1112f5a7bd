#!/usr/bin/env bash
# Runs an end-to-end script as a native Wayland client of a headless weston of its own, a
# compositor that leaves title bars to its clients:
#   weston.sh SCRIPT ARGS...
# Under root weston runs as "nobody", in a runtime directory of its own; the script reaches it
# through the socket's full path. The script gets `screenshot FILE` (the output as raw RGB,
# SCREEN_WIDTH x SCREEN_HEIGHT pixels, and as FILE.png; weston's screenshooter, allowed by --debug). Exit code 77
# (skipped) when weston, ImageMagick or Qt's Wayland platform is missing or weston cannot start.
source "$(dirname "$0")/compositor.sh"
require_tools weston weston-screenshooter stream python3
make_session
mkdir -m 700 "$session/shots"
printf '[shell]\npanel-position=none\nbackground-color=0xff204a87\n' > "$session/weston.ini"
chmod 644 "$session/weston.ini"
export SCREEN_WIDTH=800 SCREEN_HEIGHT=600
start_compositor "$session/weston.log" -- weston --backend=headless-backend.so --use-pixman \
    --width=$SCREEN_WIDTH --height=$SCREEN_HEIGHT --debug --socket=wayland-weston --config="$session/weston.ini"
socket=$session/compositor/wayland-weston
socket_found() { [ -S "$socket" ]; }
wait_for_socket weston "$session/weston.log" socket_found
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
run_script "$@"

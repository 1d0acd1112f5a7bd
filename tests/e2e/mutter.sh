#!/usr/bin/env bash
# Runs an end-to-end script as a native Wayland client of GNOME's compositor, mutter, which leaves
# title bars to its clients: mutter runs nested in an X server of its own (Xvfb), whose screen
# shows the Wayland session and is read back with ImageMagick's import:
#   mutter.sh SCRIPT ARGS...
# The script gets `screenshot FILE` (the X screen as raw RGB, SCREEN_WIDTH x SCREEN_HEIGHT pixels, and
# as FILE.png) and the X display in SCREEN_DISPLAY, for xdotool.
# Exit code 77 (skipped) when mutter, Xvfb, ImageMagick or Qt's Wayland platform is missing or
# mutter cannot start.
source "$(dirname "$0")/compositor.sh"
require_tools mutter Xvfb import stream python3
make_session
xvfb_pid=
end_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; }
after_compositor=end_xvfb
export SCREEN_WIDTH=800 SCREEN_HEIGHT=600
Xvfb -displayfd 3 -screen 0 ${SCREEN_WIDTH}x${SCREEN_HEIGHT}x24 -nolisten tcp 3>"$session/display" \
    >"$session/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$session/display" ] && break
    sleep 0.1
done
[ -s "$session/display" ] || skip "Xvfb did not start here"
export SCREEN_DISPLAY=:$(cat "$session/display")
start_compositor "$session/mutter.log" DISPLAY="$SCREEN_DISPLAY" -- \
    mutter --nested --wayland --no-x11 --wayland-display=wayland-mutter
socket=$session/compositor/wayland-mutter
socket_found() { [ -S "$socket" ]; }
wait_for_socket mutter "$session/mutter.log" socket_found
export WAYLAND_DISPLAY=$socket XDG_RUNTIME_DIR=$session/client
unset DISPLAY
screenshot() {
    import -display "$SCREEN_DISPLAY" -window root "PNG24:$1.png" 2>/dev/null &&
        stream -map rgb -storage-type char "$1.png" "$1"
}
export -f screenshot
run_script "$@"

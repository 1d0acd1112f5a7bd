#!/usr/bin/env bash
# Runs an end-to-end script as a native Wayland client of a headless sway of its own:
#   sway.sh SCRIPT ARGS...
# sway refuses to run as root, so under root it runs as "nobody", in a runtime directory of its
# own; the script reaches it through the socket's full path. Exit code 77 (skipped) when sway,
# wtype, grim or Qt's Wayland platform is missing or sway cannot start here.
source "$(dirname "$0")/compositor.sh"
require_tools sway swaymsg wtype grim python3
make_session
printf 'output HEADLESS-1 resolution 1280x1024\n' > "$session/sway.conf"
chmod 644 "$session/sway.conf"
start_compositor "$session/sway.log" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman -- \
    sway -c "$session/sway.conf"
sockets_found() {
    socket=$(find "$session/compositor" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
    ipc=$(find "$session/compositor" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
    [ -n "$socket" ] && [ -n "$ipc" ]
}
wait_for_socket sway "$session/sway.log" sockets_found
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR=$session/client
unset DISPLAY
run_script "$@"

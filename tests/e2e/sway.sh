#!/usr/bin/env bash
# Runs an end-to-end script as a native Wayland client of a headless sway of its own:
#   sway.sh SCRIPT ARGS...
# sway refuses to run as root, so under root it runs as "nobody", in a runtime directory of its
# own; the script reaches it through the socket's full path. Exit code 77 (skipped) when sway,
# wtype, grim or Qt's Wayland platform is missing or sway cannot start here.
set -euo pipefail
skip() {
    echo "SKIP: $*" >&2
    exit 77
}
for tool in sway swaymsg wtype grim python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || skip "Qt's Wayland platform (qt6-wayland) is not installed"

session=$(mktemp -d)
chmod 755 "$session"
mkdir -m 700 "$session/compositor" "$session/client"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown nobody "$session/compositor"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
printf 'output HEADLESS-1 resolution 1280x1024\n' > "$session/sway.conf"
chmod 644 "$session/sway.conf"
sway_pid=
cleanup() {
    [ -n "$sway_pid" ] && kill "$sway_pid" 2>/dev/null && wait "$sway_pid" 2>/dev/null
    rm -rf "$session"
}
trap cleanup EXIT
env -i PATH="$PATH" XDG_RUNTIME_DIR="$session/compositor" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman "${as_user[@]}" sway -c "$session/sway.conf" >"$session/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 100); do
    socket=$(find "$session/compositor" -maxdepth 1 -name 'wayland-*' -type s | head -n 1)
    ipc=$(find "$session/compositor" -maxdepth 1 -name 'sway-ipc.*' -type s | head -n 1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    kill -0 "$sway_pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "${socket:-}" ] || [ -z "${ipc:-}" ]; then
    sed 's/^/  sway: /' "$session/sway.log" >&2
    skip "sway did not start here"
fi
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc XDG_RUNTIME_DIR=$session/client
unset DISPLAY
bash "$@"

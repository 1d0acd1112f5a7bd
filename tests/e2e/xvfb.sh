#!/usr/bin/env bash
# Runs an end-to-end script on an X server of its own: xvfb.sh SCRIPT ARGS...
# The server picks a free display itself (-displayfd), so tests running side by side never race
# for the same one. -noreset: by default the server resets each time its last client leaves, and
# refuses connections while it does, which fails a Forkwise started just after the previous one ended.
# The script runs on a session bus of its own, as on a desktop: without one, D-Bus would start a bus
# for the display from inside Forkwise (autolaunch, a fork of the running program), and leave it
# behind.
# The bus has a runtime directory of its own (and no desktop, which a test that needs one names
# itself): a service that the bus starts on request, such as the desktop's portal, keeps nothing in
# the user's.
set -euo pipefail
source "$(dirname "$0")/runtime_dir.sh"
unset XDG_CURRENT_DESKTOP
display_file=$(mktemp)
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$display_file"; remove_runtime_dir "$XDG_RUNTIME_DIR"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    kill -0 "$server" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.1
done
[ -s "$display_file" ] || { echo "Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"
# A gvfs daemon that a script's GIO starts on the bus mounts no FUSE folder, which could stay
# behind, dead, once the bus ends; a script that needs one asks for it.
export GVFS_DISABLE_FUSE=1
dbus-run-session -- bash "$@"

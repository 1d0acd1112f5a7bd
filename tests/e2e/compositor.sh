# Shared by the scripts that run an end-to-end script under a compositor of its own (sway.sh,
# weston.sh, mutter.sh), which source it.
set -euo pipefail
source "$(dirname "$0")/runtime_dir.sh"

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# require_tools TOOL...: skips unless each tool and Qt's Wayland platform are installed.
require_tools() {
    local tool qt_plugins
    for tool in dbus-run-session setsid "$@"; do
        command -v "$tool" >/dev/null || skip "$tool is not installed"
    done
    qt_plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
    ls "$qt_plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 ||
        skip "Qt's Wayland platform (qt6-wayland) is not installed"
}

# make_session: a private directory in session, with runtime directories for the compositor and
# for the client. Compositors that refuse root run as "nobody" through as_user; the client reaches
# them through their socket's full path. The directory goes when the script ends, after the
# compositor, whose pid the caller puts into compositor_pid.
make_session() {
    session=$(mktemp -d)
    chmod 755 "$session"
    mkdir -m 700 "$session/compositor" "$session/client"
    as_user=()
    if [ "$(id -u)" -eq 0 ]; then
        chown nobody "$session/compositor"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    fi
    compositor_pid=
    trap end_session EXIT
}

end_session() {
    if [ -n "$compositor_pid" ]; then
        kill -- "-$compositor_pid" 2>/dev/null
        wait "$compositor_pid" 2>/dev/null || true
    fi
    [ -n "${after_compositor:-}" ] && $after_compositor
    remove_runtime_dir "$session"
}

# wait_for_socket NAME LOG FOUND: runs FOUND every tenth of a second until it succeeds; skips with
# the compositor's log once 10 s are up or the compositor NAME has ended.
wait_for_socket() {
    for _ in $(seq 100); do
        "$3" && return 0
        kill -0 "$compositor_pid" 2>/dev/null || break
        sleep 0.1
    done
    sed "s/^/  $1: /" "$2" >&2
    skip "$1 did not start here"
}

# start_compositor LOG [NAME=VALUE...] -- COMMAND...: starts the compositor with nothing of this
# environment but PATH, its runtime directory, GVFS_DISABLE_FUSE (no gvfs FUSE folder: see
# xvfb.sh) and the given variables, as as_user, in a process group of its own (so that the bus
# and the compositor end together) and on a session bus of its own, never one found or
# autolaunched: mutter aborts without one. Sets compositor_pid.
start_compositor() {
    compositor_log=$1
    shift
    local variables=()
    while [ "$1" != -- ]; do
        variables+=("$1")
        shift
    done
    shift
    setsid env -i PATH="$PATH" XDG_RUNTIME_DIR="$session/compositor" GVFS_DISABLE_FUSE=1 "${variables[@]}" "${as_user[@]}" \
        dbus-run-session -- "$@" >"$compositor_log" 2>&1 &
    compositor_pid=$!
}

# run_script SCRIPT ARGS...: runs the end-to-end script, on a session bus of its own as a desktop
# gives its programs, with no gvfs FUSE folder, in the client's runtime directory (which the caller
# sets) and with no desktop (a test that needs one names it): a service that the bus starts on
# request, such as the desktop's portal, keeps nothing outside the session. A script that failed
# once the compositor had ended is skipped with the compositor's log: the compositor, not
# Forkwise, is what did not run.
run_script() {
    local code=0
    GVFS_DISABLE_FUSE=1 dbus-run-session -- env -u XDG_CURRENT_DESKTOP bash "$@" || code=$?
    if [ "$code" -ne 0 ] && ! kill -0 "$compositor_pid" 2>/dev/null; then
        sed "s/^/  compositor: /" "$compositor_log" >&2
        skip "the compositor ended during the test"
    fi
    return "$code"
}

# Shared by the scripts that run an end-to-end script under a compositor of its own (sway.sh,
# weston.sh, mutter.sh), which source it.
set -euo pipefail

skip() {
    echo "SKIP: $*" >&2
    exit 77
}

# require_tools TOOL...: skips unless each tool and Qt's Wayland platform are installed.
require_tools() {
    local tool qt_plugins
    for tool in "$@"; do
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
    [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null && wait "$compositor_pid" 2>/dev/null
    [ -n "${after_compositor:-}" ] && $after_compositor
    rm -rf "$session"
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

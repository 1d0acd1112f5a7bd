# Shared by the end-to-end scripts, which source it with the forkwise binary as their argument.
# Each script gets a private temporary directory with its own XDG_CONFIG_HOME.
set -uo pipefail

forkwise=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config QT_QPA_PLATFORM=xcb LANG=C.UTF-8
mkdir -p "$XDG_CONFIG_HOME" "$work/calls" "$work/context" "$work/partial"
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# write_recorder NAME: an executable script that writes its working directory and
# $FORKWISE_TEST_MARKER to context/NAME.<pid>, then its arguments, each ended by a NUL byte, to
# calls/NAME.<pid>; prints its path. Each file is written in partial/ and renamed into place, so a
# call is seen only once it is whole.
write_recorder() {
    local path=$work/$1
    cat > "$path" <<RECORDER
#!/bin/sh
part=$work/partial/$1.\$\$
printf '%s\\0' "\$(pwd -P)" "\$FORKWISE_TEST_MARKER" > "\$part.context" && mv "\$part.context" "$work/context/$1.\$\$"
printf '%s\\0' "\$@" > "\$part" && mv "\$part" "$work/calls/$1.\$\$"
RECORDER
    chmod 755 "$path"
    echo "$path"
}

# poll SECONDS COMMAND...: runs COMMAND every tenth of a second until it succeeds or time is up.
poll() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# calls_made: true once a recorded program's call is whole (a call's environment, calls/*.env, is in
# place before its arguments).
calls_made() { [ -n "$(ls -A "$work/calls" | grep -v '\.env$')" ]; }
has_ended() { ! kill -0 "$1" 2>/dev/null; }

# visible_windows [TITLE]: the ids of the visible windows with that title (Forkwise if none is
# given), one a line. A search fails when a window closes while xdotool reads it, so callers poll.
visible_windows() { xdotool search --onlyvisible --name "^${1:-Forkwise}\$" 2>/dev/null; }
window_count_is() { [ "$(visible_windows "${2:-Forkwise}" | wc -l)" -eq "$1" ]; } # window_count_is COUNT [TITLE]
found_window() {
    window=$(visible_windows "$1" | head -n 1)
    [ -n "$window" ]
}

# wait_for_window TITLE: sets window to the id of the visible window with that title, once it is
# up, and gives it the focus.
wait_for_window() {
    poll 60 found_window "$1" || return 1
    timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || true
}

# type_into TITLE KEYS...: focuses the window with that title and presses the keys (xdotool's
# arguments).
type_into() {
    wait_for_window "$1" || return 1
    shift
    xdotool "$@"
}

# configure_in_programs: starts forkwise's configuration window (pid) in the directory programs,
# where the application dialog then opens, with the program "recorder" in it.
configure_in_programs() {
    programs=$work/programs
    mkdir -p "$programs"
    mv "$(write_recorder recorder)" "$programs/recorder"
    (cd "$programs" && exec "$forkwise") &
    pid=$!
}

# add_type_with_program EXTENSION NAME FILE: in the configuration window, adds a file type whose
# first program is FILE of the directory the application dialog opens on.
add_type_with_program() {
    type_into "Forkwise configuration" key alt+a || fail "no configuration window"
    type_into "Create file type" type "$1" || fail "no file-type dialog"
    xdotool key Return
    type_into "Application" type "$2" || fail "no application dialog"
    xdotool key Tab
    xdotool type "$3"
    xdotool key Return
}

# finish PID: waits for forkwise to end and checks that it ended with exit code 0.
finish() {
    if ! poll 60 has_ended "$1"; then
        fail "forkwise did not end"
        kill "$1"
    fi
    wait "$1"
    local code=$?
    [ "$code" -eq 0 ] || fail "forkwise ended with exit code $code"
}

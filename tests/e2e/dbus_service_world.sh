# A forwarded `forkwise FILE` runs in its caller's world, a file manager's request in the session's:
# the service starts the program of a forwarded request with the caller's working directory,
# environment and file mode creation mask, and that of a file manager's request in the home
# directory with the service's environment (the session bus's), both with the service's /dev/null
# as descriptors 0 to 2. A caller whose display, association file or language is not the
# service's opens the window itself, as does one whose session bus is gone. A URI that names no
# local file is never forwarded, and a `forkwise FILE` with no service running starts none.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

# write_world_recorder NAME: a program that writes its working directory, file mode creation mask,
# descriptors 0 to 2, $FORKWISE_TEST_MARKER and $PATH, one a line, to context/NAME.<pid>, then its
# arguments to calls/NAME.<pid>; prints its path.
write_world_recorder() {
    local path=$work/$1
    cat > "$path" <<RECORDER
#!/bin/sh
part=$work/partial/$1.\$\$
descriptors=\$(readlink /proc/\$\$/fd/0 /proc/\$\$/fd/1 /proc/\$\$/fd/2)
{ pwd -P; umask; echo "\$descriptors"; echo "\$FORKWISE_TEST_MARKER"; echo "\$PATH"; } \\
    > "\$part.context" && mv "\$part.context" "$work/context/$1.\$\$"
printf '%s\\0' "\$@" > "\$part" && mv "\$part" "$work/calls/$1.\$\$"
RECORDER
    chmod 755 "$path"
    echo "$path"
}
# world_of NAME: what the last call of the recorder NAME recorded of its world.
world_of() {
    local context=("$work/context/$1".*)
    cat "${context[-1]}"
}
world=$(write_world_recorder world)
other=$(write_world_recorder other)
printf '[TXT]\nWorld=%s\n' "$world" > "$XDG_CONFIG_HOME/Forkwise.INI"
mkdir -p "$work/docs" "$work/other-config" "$work/home"
printf '[TXT]\nOther=%s\n' "$other" > "$work/other-config/Forkwise.INI"
file=$work/docs/notes.txt
touch "$file"
# The session's world, which the bus gives the service it starts.
export HOME=$work/home FORKWISE_TEST_MARKER="of the session"
umask 022
start_private_bus 60

# one_window_owner: sets owner to the process of the one launch window shown.
one_window_owner() {
    window_count_is 1 || return 1
    owner=$(xdotool getwindowpid "$(visible_windows)")
}
# opens_its_own_window WHAT RECORDER [VARIABLE=VALUE...]: forkwise FILE, with the variables, opens
# the window itself, and Return there starts RECORDER with the file.
opens_its_own_window() {
    local what=$1 recorder=$2
    shift 2
    rm -f "$work/calls/"*
    env "$@" "$forkwise" "$file" &
    pid=$!
    poll 60 one_window_owner || fail "no window $what"
    [ "$owner" = "$pid" ] || fail "the window $what belongs to $owner, not to forkwise $pid"
    press_return_in_each
    finish "$pid"
    poll 60 received "$recorder" "$file" || fail "nothing started $what"
}

# With no service running, forkwise FILE opens its own window and starts no service.
opens_its_own_window "without a service" world
service_is_gone || fail "forkwise FILE started a service"

# A file manager's request starts the service; the program gets the session's world.
rm -f "$work/calls/"* "$work/context/"*
open_files '{}' "$file" || fail "Open was refused"
poll 60 one_window_owner || fail "no window for the file manager's request"
current_service || fail "no service for the file manager's request"
[ "$owner" = "$service_pid" ] || fail "the file manager's window belongs to $owner, not to the service"
press_return_in_each
poll 60 received world "$file" || fail "nothing started for the file manager's request"
expected=$(printf '%s\n0022\n/dev/null\n/dev/null\n/dev/null\nof the session\n%s' "$(cd "$HOME" && pwd -P)" "$PATH")
[ "$(world_of world)" = "$expected" ] || fail "the file manager's program had the world: $(world_of world)"

# forkwise FILE, forwarded: the program gets the caller's world, and forkwise ends at once, holding
# nothing of its caller (its output is read to the end).
rm -f "$work/calls/"* "$work/context/"*
(cd "$work/docs" && umask 077 && FORKWISE_TEST_MARKER="of the caller" PATH=$work/bin:$PATH \
    "$forkwise" notes.txt > "$work/out" 2>&1; echo "$?" > "$work/status") &
poll 60 test -s "$work/status" || fail "forwarded forkwise FILE did not end"
[ "$(cat "$work/status")" = 0 ] || fail "forwarded forkwise FILE ended with $(cat "$work/status"): $(cat "$work/out")"
poll 60 one_window_owner || fail "no window for the forwarded request"
[ "$owner" = "$service_pid" ] || fail "the forwarded window belongs to $owner, not to the service"
press_return_in_each
poll 60 received world notes.txt || fail "nothing started for the forwarded request"
expected=$(printf '%s\n0077\n/dev/null\n/dev/null\n/dev/null\nof the caller\n%s' "$(cd "$work/docs" && pwd -P)" "$work/bin:$PATH")
[ "$(world_of world)" = "$expected" ] || fail "the forwarded program had the world: $(world_of world)"

# Another association file, another language: forkwise FILE opens the window itself.
opens_its_own_window "for another association file" other XDG_CONFIG_HOME="$work/other-config"
opens_its_own_window "for another language" world LANG=de_DE.UTF-8

# A session bus that is gone: forkwise FILE opens its own window.
opens_its_own_window "with no session bus" world DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus"

# Another display: the window opens there, in a process of its own.
display_file=$work/other-display
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp -noreset 3> "$display_file" 2>/dev/null &
other_server=$!
service_pids+=("$other_server")
poll 10 test -s "$display_file" || fail "no second X server"
other_display=:$(head -n 1 "$display_file")
DISPLAY=$other_display "$forkwise" "$file" &
pid=$!
on_other_display() { [ -n "$(DISPLAY=$other_display xdotool search --onlyvisible --name '^Forkwise$' 2>/dev/null)" ]; }
poll 60 on_other_display || fail "no window on the other display"
window_count_is 0 || fail "the service opened a window on its own display"
kill "$pid"
kill "$other_server"

# A URI that names no local file is never forwarded: forkwise says so itself, and the service
# opens nothing.
"$forkwise" "https://example.com/notes.txt" &
pid=$!
poll 60 one_window_owner || fail "no box for a web address"
[ "$owner" = "$pid" ] || fail "the box for a web address belongs to $owner, not to forkwise $pid"
xdotool windowfocus --sync "$(visible_windows)" key Return
poll 60 has_ended "$pid" || fail "forkwise did not end after the box"
wait "$pid"
[ "$?" -eq 1 ] || fail "forkwise did not end with exit code 1 for a web address"
[ "$failures" -eq 0 ]

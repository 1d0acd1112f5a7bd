# The launch window as a native Wayland client: Down and Enter start the second program with the
# file's exact path, and with an activation token of its own in its environment (not the one
# Forkwise was started with, nor its start-up id); Escape starts nothing; a type without programs
# gives the message box, which Enter answers; a program that cannot start gives the error box, and
# the window stays for another choice. Forkwise ends with exit code 0 each time.
source "$(dirname "$0")/wayland_common.sh"

other=$(write_environment_recorder other)
recorder=$(write_environment_recorder recorder)
printf '[TXT]\nOther=%s\nRecorder=%s\n[DOC]\nGone=%s/no such program\nRecorder=%s\n' \
    "$other" "$recorder" "$work" "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
cp "$XDG_CONFIG_HOME/Forkwise.INI" "$work/expected.ini"
file="$work/my docs/it's \"a\" report.txt"

# The second program, with the file's path and an activation token.
XDG_ACTIVATION_TOKEN=forkwise-own-token DESKTOP_STARTUP_ID=forkwise-own-id "$forkwise" "$file" &
pid=$!
wait_for_wayland_window Forkwise || fail "no launch window"
[ "$(forkwise_windows Forkwise app_id)" = io.github.forkwise.Forkwise.Open ] ||
    fail "the launch window belongs to $(forkwise_windows Forkwise app_id), not to the file entry"
keys -k Down -k Return
finish "$pid"
poll 60 calls_made || fail "nothing was started"
calls=("$work/calls/"*)
if [ "${#calls[@]}" -ne 2 ] || [ ! -e "$work/calls/recorder.${calls[0]##*.}" ]; then
    fail "the calls were: ${calls[*]}"
else
    call=${calls[0]%.env}
    printf '%s\0' "$file" | cmp -s - "$call" || fail "the file arrived as: $(od -c "$call" | head -n 5)"
    token=$(sed -n 's/^XDG_ACTIVATION_TOKEN=//p' "$call.env")
    [ -n "$token" ] || fail "the program got no activation token"
    [ "$token" != forkwise-own-token ] || fail "the program got Forkwise's own activation token"
    grep -q '^DESKTOP_STARTUP_ID=' "$call.env" && fail "the program got Forkwise's start-up id"
    grep -q '^QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=' "$call.env" && fail "the program got Forkwise's buffer choice"
fi

# Escape: nothing started.
rm -f "$work/calls/"*
"$forkwise" "$file" &
pid=$!
wait_for_wayland_window Forkwise || fail "no launch window for the Escape case"
keys -k Escape
finish "$pid"
calls_made && fail "Escape started a program: $(ls "$work/calls")"

# No programs for the type: the message box over the launch window; Enter ends Forkwise.
"$forkwise" "$work/notes.pdf" &
pid=$!
poll 60 wayland_window_count_is 2 || fail "no message box over the launch window"
message=$(forkwise_windows | grep -v ' 398x158$' | head -n 1 | cut -d' ' -f1)
swaymsg "[con_id=$message] focus" >/dev/null
keys -k Return
finish "$pid"

# A program that cannot start: the error box; after it the window stays and Escape ends it.
"$forkwise" "$work/letter.doc" &
pid=$!
wait_for_wayland_window Forkwise || fail "no launch window for the failed start"
keys -k Return
poll 60 wayland_window_count_is 2 || fail "no error box for the failed start"
error=$(forkwise_windows | grep -v ' 398x158$' | head -n 1 | cut -d' ' -f1)
swaymsg "[con_id=$error] focus" >/dev/null
keys -k Return
poll 60 wayland_window_count_is 1 || fail "the error box stayed"
has_ended "$pid" && fail "the launch window closed after the failed start"
wait_for_wayland_window Forkwise
keys -k Escape
finish "$pid"
calls_made && fail "a program was started: $(ls "$work/calls")"

cmp -s "$work/expected.ini" "$XDG_CONFIG_HOME/Forkwise.INI" || fail "the association file changed"
[ "$failures" -eq 0 ]

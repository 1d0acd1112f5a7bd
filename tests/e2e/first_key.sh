# The first key pressed acts, on X without a window manager, where no window is given the keyboard
# by anyone: the launch window takes Down then Return as the choice of the second program, and the
# configuration window started after it takes Alt+A, with no click and no focus given by the test.
source "$(dirname "$0")/common.sh"

first=$(write_recorder first)
second=$(write_recorder second)
printf '[FileTypes]\nTypes=TXT\n[TXT]\nFirst=%s\nSecond=%s\n' "$first" "$second" >"$XDG_CONFIG_HOME/Forkwise.INI"

# Keys pressed before the window is on the screen go elsewhere: the script waits for it, never
# gives it the focus itself.
"$forkwise" "$work/notes.txt" &
pid=$!
poll 60 found_window Forkwise || fail "no launch window"
xdotool key --delay 100 Down Return
poll 20 calls_made || fail "Down, Return started nothing"
calls=$(ls "$work/calls")
[[ "$calls" == second.* ]] || fail "Down, Return started $calls, not the second program"
poll 20 has_ended "$pid" || fail "the launch window did not end"

# The launch window has gone, and with it the keyboard, to the root window.
"$forkwise" &
pid=$!
poll 60 found_window "Forkwise configuration" || fail "no configuration window"
xdotool key alt+a
poll 20 found_window "Create file type" || fail "Alt+A opened no file-type dialog"
xdotool key Escape
poll 20 eval '! found_window "Create file type"' || fail "Escape did not reach the file-type dialog"
xdotool key alt+f
poll 20 has_ended "$pid" || fail "Alt+F did not end the configuration window"
[ "$failures" -eq 0 ]

# The first key pressed acts on Wayland too, with no focus given by the test: the launch window
# takes Down then Return as the choice of the second program, the configuration window Alt+A.
source "$(dirname "$0")/wayland_common.sh"

first=$(write_recorder first)
second=$(write_recorder second)
printf '[FileTypes]\nTypes=TXT\n[TXT]\nFirst=%s\nSecond=%s\n' "$first" "$second" >"$XDG_CONFIG_HOME/Forkwise.INI"

"$forkwise" "$work/notes.txt" &
pid=$!
poll 60 found_wayland_window Forkwise || fail "no launch window"
keys -k Down -k Return
poll 20 calls_made || fail "Down, Return started nothing"
calls=$(ls "$work/calls")
[[ "$calls" == second.* ]] || fail "Down, Return started $calls, not the second program"
poll 20 has_ended "$pid" || fail "the launch window did not end"

"$forkwise" &
pid=$!
poll 60 found_wayland_window "Forkwise configuration" || fail "no configuration window"
keys -M alt -k a -m alt
poll 20 found_wayland_window "Create file type" || fail "Alt+A opened no file-type dialog"
keys -k Escape
keys -M alt -k f -m alt
poll 20 has_ended "$pid" || fail "Alt+F did not end the configuration window"
[ "$failures" -eq 0 ]

# The configuration window reorders a type's programs: Ctrl+Down moves the selected one down and
# dragging moves another to the top, each written at once; the launch window then offers them in
# the new order, which its number keys show: 1 starts the first, 3 the third.
source "$(dirname "$0")/common.sh"

first=$(write_recorder first)
second=$(write_recorder second)
third=$(write_recorder third)
ini=$XDG_CONFIG_HOME/Forkwise.INI
printf '[FileTypes]\nTypes=TXT\n[TXT]\nFirst=%s\nSecond=%s\nThird=%s\n' "$first" "$second" "$third" > "$ini"
file_reads() { [ "$(cat "$ini")" = "$1" ]; }

"$forkwise" &
pid=$!
wait_for_window "Forkwise configuration" || fail "no configuration window"
# From the type list past the three type buttons to the programs; Down selects the first.
xdotool key Tab Tab Tab Tab Down ctrl+Down
expected=$(printf '[FileTypes]\nTypes=TXT\n[TXT]\nSecond=%s\nFirst=%s\nThird=%s\n' "$second" "$first" "$third")
poll 30 file_reads "$expected" || fail "after Ctrl+Down the file reads: $(cat "$ini")"

# The applications list stands at 92, 28 in the window, one program every 17 pixels: the third
# is dragged onto the upper half of the first.
row_y() { echo $((28 + 2 + 17 * $1 + $2)); }
xdotool mousemove --window "$window" 150 "$(row_y 2 8)" mousedown 1
for step in 6 4 2 0; do
    xdotool mousemove --window "$window" 152 "$(row_y "$step" 4)"
    sleep 0.1
done
xdotool mouseup 1
expected=$(printf '[FileTypes]\nTypes=TXT\n[TXT]\nThird=%s\nSecond=%s\nFirst=%s\n' "$third" "$second" "$first")
poll 30 file_reads "$expected" || fail "after the drag the file reads: $(cat "$ini")"
xdotool key alt+f
finish "$pid"

# launch_with KEY RECORDER: opens a file in the launch window, presses KEY, and checks that
# RECORDER alone was started.
launch_with() {
    rm -f "$work/calls/"*
    "$forkwise" "$work/notes.txt" &
    pid=$!
    wait_for_window "Forkwise" || fail "no launch window"
    xdotool key "$1"
    finish "$pid"
    poll 60 calls_made || fail "key $1 started nothing"
    local calls
    calls=$(ls "$work/calls")
    [[ $calls == "$2".* && $(wc -l <<<"$calls") -eq 1 ]] || fail "key $1 started: $calls"
}
launch_with 1 third
launch_with Return third
launch_with 2 second
launch_with 3 first
[ "$failures" -eq 0 ]

# Keys only: the configuration window adds a type with its first program, picked in the
# application dialog's file list; finishing ends Forkwise; the launch window then offers that
# program for a file of the new type and starts it with the file.
source "$(dirname "$0")/common.sh"

configure_in_programs
add_type_with_program txt Recorder recorder
expected=$(printf '[TXT]\nRecorder=%s\n[FileTypes]\nTypes=TXT\n' "$programs/recorder")
poll 60 test -s "$XDG_CONFIG_HOME/Forkwise.INI" || fail "nothing was written"
poll 10 grep -qs Types "$XDG_CONFIG_HOME/Forkwise.INI" || fail "the type list was not written"
[ "$(cat "$XDG_CONFIG_HOME/Forkwise.INI")" = "$expected" ] ||
    fail "the file reads: $(cat "$XDG_CONFIG_HOME/Forkwise.INI")"
type_into "Forkwise configuration" key alt+f
finish "$pid"

file="$work/my notes.txt"
"$forkwise" "$file" &
pid=$!
type_into "Forkwise" key Return || fail "no launch window"
finish "$pid"
poll 60 calls_made || fail "the program was not started"
printf '%s\0' "$file" | cmp -s - "$work/calls/"recorder.* || fail "the program received: $(od -c "$work/calls/"* | head)"
[ "$failures" -eq 0 ]

# A file whose type has no programs: the message box stands over the launch window, Enter answers
# it, Forkwise ends with exit code 0 and starts nothing.
source "$(dirname "$0")/common.sh"
forkwise=$(realpath "$forkwise")   # started from another directory below

recorder=$(write_recorder recorder)
printf '[DOC]\nRecorder=%s\n[REA]\nRecorder=%s\n' "$recorder" "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
cp "$XDG_CONFIG_HOME/Forkwise.INI" "$work/expected.ini"

# "-reverse" is also a toolkit option: an existing file of that name must still be taken as the
# file, a name with no extension, and so give the message rather than the configuration window.
touch -- "$work/-reverse"
for name in "$work/notes.txt" "-reverse" "$work/README"; do
    (cd "$work" && exec "$forkwise" "$name") &
    pid=$!
    if ! poll 60 window_count_is 2; then
        fail "no message over the launch window for $name"
        kill "$pid"
        wait "$pid"
        continue
    fi
    for window in $(visible_windows); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        [ "$WIDTH" -eq 398 ] && [ "$HEIGHT" -eq 158 ] || message=$window
    done
    xdotool windowfocus --sync "$message" 2>/dev/null
    xdotool key Return
    finish "$pid"
done

calls_made && fail "a program was started: $(ls "$work/calls")"
cmp -s "$work/expected.ini" "$XDG_CONFIG_HOME/Forkwise.INI" || fail "the association file changed"
[ "$failures" -eq 0 ]

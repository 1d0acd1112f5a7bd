# A file whose type has no programs: the message box stands over the launch window, Enter answers
# it, Forkwise ends with exit code 0 and starts nothing.
source "$(dirname "$0")/common.sh"
forkwise=$(realpath "$forkwise")   # started from another directory below

recorder=$(write_recorder recorder)
printf '[DOC]\nRecorder=%s\n[REA]\nRecorder=%s\n' "$recorder" "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
cp "$XDG_CONFIG_HOME/Forkwise.INI" "$work/expected.ini"

# "-x" names an existing file, with no extension: it is the file, and gives the message rather than
# the configuration window. "-reverse" is Qt's option, as in every Qt program: after "--" a file of
# that name is the file, and Qt's option before it is Qt's.
touch -- "$work/-x" "$work/-reverse"
for name in "$work/notes.txt" "-x" "-reverse" "$work/README"; do
    if [ "$name" = -reverse ]; then
        (cd "$work" && exec "$forkwise" -reverse -- "$name") &
    else
        (cd "$work" && exec "$forkwise" "$name") &
    fi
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

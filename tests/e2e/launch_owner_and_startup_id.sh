# On X: the message box for a type without programs belongs to the launch window (it is transient
# for it, so window managers keep it over the window), and a started program gets no start-up
# notification id, though Forkwise itself was started with one.
source "$(dirname "$0")/common.sh"

recorder=$work/recorder
printf '#!/bin/sh\nenv > %s/partial/recorder.env && mv %s/partial/recorder.env %s/calls/\n' "$work" "$work" "$work" > "$recorder"
chmod 755 "$recorder"
printf '[TXT]\nRecorder=%s\n' "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"

"$forkwise" "$work/notes.pdf" &
pid=$!
if poll 60 window_count_is 2; then
    launch= message=
    for window in $(visible_windows); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        if [ "$WIDTH" -eq 398 ] && [ "$HEIGHT" -eq 158 ]; then launch=$window; else message=$window; fi
    done
    owner=$(xprop -id "$message" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$launch" ] && [ "$((owner))" -eq "$launch" ] ||
        fail "the message box is transient for '$owner', not the launch window $launch"
    xdotool windowfocus --sync "$message" 2>/dev/null
    xdotool key Return
else
    fail "no message box over the launch window"
    kill "$pid"
fi
finish "$pid"

DESKTOP_STARTUP_ID=forkwise-own-id "$forkwise" "$work/notes.txt" &
pid=$!
wait_for_window Forkwise || fail "no launch window"
xdotool key Return
finish "$pid"
poll 60 test -s "$work/calls/recorder.env" || fail "the program was not started"
grep -q '^DESKTOP_STARTUP_ID=' "$work/calls/recorder.env" && fail "the program got Forkwise's start-up id"
[ "$failures" -eq 0 ]

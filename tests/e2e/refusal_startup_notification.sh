# On X, a URI that names no local file is refused with the error box, and that box answers the
# requester's start-up notification: the X server carries the "remove:" message for the
# requester's start-up id, which ends the launcher's busy cursor (the file manager's, the
# desktop's), both for `DESKTOP_STARTUP_ID=... forkwise URI` and for the service's Open with the
# id in its platform data. A listener of the script's own (startup_messages.py) reads the
# broadcast messages as launchers do. Skipped (exit code 77) without python3-xlib.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

/usr/bin/python3 -c 'import Xlib' 2>/dev/null || { echo "SKIP: no python3-xlib"; exit 77; }
# GIO's own local files only: the refused URIs need no gvfs daemon.
export GIO_USE_VFS=local
write_recorder text >/dev/null
printf '[TXT]\nText=%s/text\n' "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
start_private_bus 60
/usr/bin/python3 "$(dirname "$0")/startup_messages.py" "$work/startup" 240 &
listener=$!
trap 'kill "$listener" 2>/dev/null; end_private_bus' EXIT
poll 60 test -e "$work/startup.ready" || fail "the start-up message listener did not start"

removed() { grep -qxF "remove: ID=$1" "$work/startup" 2>/dev/null; }
uri=sftp://forkwise-test.invalid/home/ann/x.txt
now=$(python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000) % 2**32)')

DESKTOP_STARTUP_ID=forkwise-cold_TIME$now "$forkwise" "$uri" 2>/dev/null &
pid=$!
wait_for_window Forkwise || fail "no error box for forkwise $uri"
poll 10 removed "forkwise-cold_TIME$now" ||
    fail "the error box did not end the start-up notification; messages: $(cat "$work/startup" 2>/dev/null)"
xdotool key Return
poll 60 has_ended "$pid" || fail "forkwise $uri did not end"

open_uris "{'desktop-startup-id': <'forkwise-service_TIME$now'>}" "$uri" || fail "Open of $uri was refused"
wait_for_window Forkwise || fail "no error box for Open of $uri"
poll 10 removed "forkwise-service_TIME$now" ||
    fail "the service's error box did not end the start-up notification; messages: $(cat "$work/startup" 2>/dev/null)"
xdotool key Return
poll 60 window_count_is 0 || fail "the service's error box stayed"
! calls_made || fail "a program was started for $uri"
[ "$failures" -eq 0 ]

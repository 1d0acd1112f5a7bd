# The D-Bus service's lifetime: started by the first request, it stays while its window is open,
# past its idle period too, and once the window has closed it releases its name and ends after its
# idle period; the next request starts a fresh one. A service with no idle period (--service=0)
# waits for its first request however late it comes, and ends as soon as its window has closed. A
# service whose bus has gone ends once its windows have closed. The period is set to 1 s here
# through the service file's Exec line.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

write_recorder text >/dev/null
printf '[TXT]\nText=%s/text\n' "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
file="$work/notes.txt"
start_private_bus 1
has_ended_and_left() { has_ended "$1" && service_is_gone; }
has_name() { bus_call NameHasOwner "$service_name" | grep -q true; }

for round in first second; do
    open_files '{}' "$file" || fail "the $round Open was refused"
    wait_for_window Forkwise || fail "no window for the $round request"
    current_service || fail "no service for the $round request"
    if [ "$round" = first ]; then
        # Three times the idle period: a service that gave its name up with its window open has
        # done so by then. Passing never depends on the wait.
        sleep 3
        has_name || fail "the service gave its name up while its window was open"
        wait_for_window Forkwise
    fi
    xdotool key Return
    poll 60 received text "$file" || fail "nothing was started in the $round round"
    poll 10 has_ended_and_left "$service_pid" || fail "the service of the $round round did not end after its idle period"
done

# --service=0, whose first request comes later than a request that starts it would: it is served
# by that service, which then ends with its window.
rm -f "$work/calls/"*
"$forkwise" --service=0 &
late=$!
poll 60 has_name || fail "the service without an idle period took no name"
sleep 2
open_files '{}' "$file" || fail "the late Open was refused"
wait_for_window Forkwise || fail "no window for the late request"
[ "$(xdotool getwindowpid "$window")" = "$late" ] || fail "the late request was served by $(xdotool getwindowpid "$window"), not by $late"
xdotool key Return
poll 60 received text "$file" || fail "nothing was started for the late request"
poll 10 has_ended "$late" || fail "the service without an idle period stayed after its window"

# The bus goes while a window is open: the service keeps the window and ends once it has closed,
# though its idle period is a minute. On a bus of its own, which it is started on by hand.
rm -f "$work/calls/"*
answer=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>>"$work/bus.log") || fail "no second bus"
second_bus=${answer##*$'\n'}
DBUS_SESSION_BUS_ADDRESS=${answer%%$'\n'*} "$forkwise" --service=60 &
doomed=$!
service_pids+=("$doomed" "$second_bus")
DBUS_SESSION_BUS_ADDRESS=${answer%%$'\n'*} poll 60 has_name || fail "the service took no name on the second bus"
DBUS_SESSION_BUS_ADDRESS=${answer%%$'\n'*} open_files '{}' "$file" || fail "the Open before the bus went was refused"
wait_for_window Forkwise || fail "no window before the bus went"
kill "$second_bus"
poll 10 has_ended "$second_bus"
kill -0 "$doomed" 2>/dev/null || fail "the service ended with its window open when the bus went"
wait_for_window Forkwise && xdotool key Return
poll 60 received text "$file" || fail "the window did not start its program after the bus went"
poll 10 has_ended "$doomed" || fail "the service stayed after its window, with its bus gone"
[ "$failures" -eq 0 ]

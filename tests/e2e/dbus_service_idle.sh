# The D-Bus service ends after its idle period: started by the first request, it stays while its
# window is open, and once the window has closed it releases its name and ends; the next request
# starts a fresh one. The period is set to 1 s here through the service file's Exec line.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

write_recorder text >/dev/null
printf '[TXT]\nText=%s/text\n' "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
file="$work/notes.txt"
start_private_bus 1
has_ended_and_left() { has_ended "$1" && service_is_gone; }

for round in first second; do
    open_files '{}' "$file" || fail "the $round Open was refused"
    wait_for_window Forkwise || fail "no window for the $round request"
    current_service || fail "no service for the $round request"
    xdotool key Return
    poll 60 received text "$file" || fail "nothing was started in the $round round"
    poll 10 has_ended_and_left "$service_pid" || fail "the service of the $round round did not end after its idle period"
done
[ "$failures" -eq 0 ]

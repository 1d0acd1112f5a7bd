# The D-Bus service of the launch windows on X, started by a session bus of the script's own that
# finds it through XDG_DATA_DIRS: three files opened at once give three windows of one process,
# each starting its own type's program with the file's exact path; `gio open`, as file managers
# open a file, reaches the running service through the D-Bus activatable file entry; a change of the association file
# between two requests is seen; `forkwise FILE` hands a relative file, and a file:// URI, to the
# running service, whose program then starts in the requester's directory; a key held down in one
# window acts in no other; a request's start-up id gives its window the user's action time; a service killed with SIGKILL is replaced by the next
# request; one stopped with SIGSTOP does not keep `forkwise FILE` from opening the file in a window
# of its own, which hands the name to a fresh service for the requests that follow, and ends once
# resumed and its window closed; Activate opens the configuration window inside the service, one
# at a time; every interface Introspect lists answers GetAll, and ActivateAction is refused.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

for name in text document paper other; do write_recorder "$name" >/dev/null; done
printf '[TXT]\nText=%s/text\n[DOC]\nDocument=%s/document\n[PDF]\nPaper=%s/paper\n' "$work" "$work" "$work" \
    > "$XDG_CONFIG_HOME/Forkwise.INI"
mkdir -p "$work/files"
text="$work/files/my notes.txt"
document="$work/files/it's \"a\" report.doc"
paper="$work/files/"$'caf\xe9 -x.pdf' # not UTF-8
touch "$text" "$document" "$paper"
start_private_bus 60

# Three files at once: three windows of the one service process.
open_files '{}' "$text" "$document" "$paper" || fail "Open was refused"
poll 60 window_count_is 3 || fail "not three launch windows but $(visible_windows | wc -l)"
current_service || fail "nobody holds $service_name"
first_service=$service_pid
[ "$(window_pids | sort -u)" = "$service_pid" ] || fail "the windows belong to $(window_pids | sort -u | xargs), not to the service $service_pid"
press_return_in_each
poll 60 received text "$text" || fail "the text program did not get $text"
poll 60 received document "$document" || fail "the document program did not get $document"
poll 60 received paper "$paper" || fail "the paper program did not get $paper"
poll 60 window_count_is 0 || fail "the windows stayed"

# GIO, as file managers use it, sends the file to the running service: the file entry, found
# through XDG_DATA_DIRS, is D-Bus activatable, and the user's mimeapps.list makes it the default.
mkdir -p "$work/data/applications"
cp "$(dirname "$service_file")/../../$service_name.desktop" "$work/data/applications/"
printf '[Default Applications]\ntext/plain=%s.desktop\n' "$service_name" > "$XDG_CONFIG_HOME/mimeapps.list"
rm -f "$work/calls/"*
PATH=$(dirname "$forkwise"):$PATH gio open "$text" || fail "gio open failed"
poll 60 window_count_is 1 || fail "no window for gio open"
[ "$(window_pids)" = "$first_service" ] || fail "gio's window belongs to $(window_pids), not to the service $first_service"
press_return_in_each
poll 60 received text "$text" || fail "the text program did not get $text from gio open"
poll 60 window_count_is 0 || fail "gio's window stayed"

# A change of the file between two requests: the second window reads it afresh.
open_files '{}' "$text"
poll 60 window_count_is 1 || fail "no window for the first request"
printf '[TXT]\nOther=%s/other\n' "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
open_files '{}' "$text"
poll 60 window_count_is 2 || fail "no window for the second request"
current_service && [ "$service_pid" = "$first_service" ] || fail "the service changed from $first_service to $service_pid"
rm -f "$work/calls/"*
press_return_in_each
poll 60 received other "$text" || fail "the changed file was not read: calls $(ls "$work/calls")"
poll 60 received text "$text" || fail "the first window did not start what it showed"

# forkwise FILE hands a relative file to the running service, which starts the program in the
# requester's directory with the file as given.
rm -f "$work/calls/"* "$work/context/"*
(cd "$work/files" && exec "$forkwise" "my notes.txt") &
pid=$!
finish "$pid"
poll 60 window_count_is 1 || fail "no window for forkwise FILE"
[ "$(window_pids)" = "$first_service" ] || fail "forkwise FILE opened its window in $(window_pids), not in the service"
press_return_in_each
poll 60 received other "my notes.txt" || fail "the program did not get the relative file as given"
context=("$work/context/"other.*)
directory=$(tr '\0' '\n' < "${context[0]}" | head -n 1)
[ "$directory" = "$(cd "$work/files" && pwd -P)" ] || fail "the program started in $directory, not in the requester's directory"

# A file:// URI on the command line goes to the service as given, which reads it as the command
# line would.
rm -f "$work/calls/"*
"$forkwise" "$(file_uri "$text")" &
pid=$!
finish "$pid"
poll 60 window_count_is 1 || fail "no window for forkwise with a file:// URI"
[ "$(window_pids)" = "$first_service" ] || fail "forkwise with a file:// URI opened its window in $(window_pids), not in the service"
press_return_in_each
poll 60 received other "$text" || fail "the program did not get $text from its file:// URI"

# A key acts only in the window it was pressed in. Return held down in one window starts its
# program; the X server repeats the key while it is down (xdotool's keydown is a real press), and
# the window that has the keyboard next, the service's other one, must take neither the repeats nor
# the release for keys of its own. Escape in that window, once the key is up, comes after all of
# them: then its program has not been started.
rm -f "$work/calls/"*
open_files '{}' "$text"
poll 60 window_count_is 1 || fail "no first window for the held key"
held_in=$(visible_windows)
open_files '{}' "$text"
poll 60 window_count_is 2 || fail "no second window for the held key"
xdotool windowfocus --sync "$held_in" && xdotool keydown Return
poll 60 received other "$text" || fail "the held key started nothing"
# Long enough for the server to repeat the key: held, as a user holds it.
sleep 1.5
xdotool keyup Return
poll 60 window_count_is 1 || fail "the window the key was pressed in stayed"
wait_for_window Forkwise && xdotool key Escape
poll 60 window_count_is 0 || fail "the other window stayed"
[ "$(ls "$work/calls" | wc -l)" -eq 1 ] || fail "a key held in one window started $(ls "$work/calls" | wc -l) programs"

# The start-up id of the request's platform data gives its window the time of the user's action in
# it (the id's "_TIME" part) as the window's user time, by which window managers let it take the
# focus. The time is a real one of the X server's: its clock is the system's monotonic one.
user_time_of() { xprop -id "$1" _NET_WM_USER_TIME 2>/dev/null | sed -n 's/^_NET_WM_USER_TIME(CARDINAL) = //p'; }
now=$(python3 -c 'import time; print(int(time.clock_gettime(time.CLOCK_MONOTONIC) * 1000) % 2**32)')
open_files "{'desktop-startup-id': <'forkwise-test_TIME$now'>}" "$text"
poll 60 window_count_is 1 || fail "no window for the request with a start-up id"
[ "$(user_time_of "$(visible_windows)")" = "$now" ] ||
    fail "the window's user time is '$(user_time_of "$(visible_windows)")', not the start-up id's $now"
rm -f "$work/calls/"*
press_return_in_each
poll 60 window_count_is 0 || fail "the window with a start-up id stayed"

# A service killed with SIGKILL: the next request starts a fresh one.
kill -KILL "$first_service"
poll 60 service_is_gone || fail "the killed service kept its name"
rm -f "$work/calls/"*
open_files '{}' "$text" || fail "Open after the kill was refused"
poll 60 window_count_is 1 || fail "no window after the kill"
current_service && [ "$service_pid" != "$first_service" ] || fail "no fresh service after the kill"
press_return_in_each
poll 60 received other "$text" || fail "nothing was started after the kill"

# A service stopped with SIGSTOP while one of its windows is open: forkwise FILE gets no answer in
# time, opens the window itself and hands the name to a fresh service, which then answers a file
# manager's request. The stopped service, once resumed, keeps its window and ends when it closes;
# it opens no window for the request it missed and does not take the name back. The fresh service
# holds nothing of the forkwise that started it: once forkwise has ended, the pipe it wrote to (its
# standard output and error, and a descriptor 3) has no writer left, as `x=$(forkwise FILE)` needs.
printf '[TXT]\nOther=%s/other\n[DOC]\nDocument=%s/document\n[PDF]\nPaper=%s/paper\n' "$work" "$work" "$work" \
    > "$XDG_CONFIG_HOME/Forkwise.INI"
stopped=$service_pid
open_files '{}' "$document"
poll 60 window_count_is 1 || fail "no window before the stop"
stopped_window=$(visible_windows)
kill -STOP "$stopped"
rm -f "$work/calls/"* "$work/pipe-closed"
mkfifo "$work/pipe"
(cat "$work/pipe" > /dev/null; touch "$work/pipe-closed") &
"$forkwise" "$text" > "$work/pipe" 2> "$work/pipe" 3> "$work/pipe" &
pid=$!
poll 60 window_count_is 2 || fail "no window of its own for forkwise FILE while the service is stopped"
press_return_in_each "$pid"
finish "$pid"
poll 60 received other "$text" || fail "nothing was started while the service was stopped"
replaced() { current_service && [ "$service_pid" != "$stopped" ]; }
poll 60 replaced || fail "the stopped service kept its name"
poll 10 test -e "$work/pipe-closed" || fail "the fresh service holds forkwise's output"
fresh=$service_pid
open_files '{}' "$paper" || fail "Open after the stop was refused"
poll 60 window_count_is 2 || fail "no window from the fresh service"
press_return_in_each "$fresh"
poll 60 received paper "$paper" || fail "the fresh service did not start the program"
kill -CONT "$stopped"
xdotool windowfocus --sync "$stopped_window" && xdotool key Return
poll 60 received document "$document" || fail "the resumed service's window did not start its program"
poll 60 has_ended "$stopped" || fail "the resumed service did not end once its window closed"
current_service && [ "$service_pid" = "$fresh" ] || fail "the name went from the fresh service $fresh to $service_pid"
window_count_is 0 || fail "windows stayed: $(window_pids | xargs)"

# Activate, as the menu entry asks for it through its own name: the configuration window, inside
# the service, one at a time; a second Activate, through the file entry's name, brings it to the
# front instead of opening another. A request that follows, answered in order, shows that none
# came.
activate() { gdbus call --session --dest "$1" --object-path "$2" --method org.freedesktop.Application.Activate '{}' >/dev/null; }
activate "$menu_name" "$menu_path" || fail "Activate was refused"
if wait_for_window "Forkwise configuration"; then
    current_service
    [ "$(xdotool getwindowpid "$window")" = "$service_pid" ] ||
        fail "the configuration window opened in $(xdotool getwindowpid "$window"), not in the service $service_pid"
    activate "$service_name" "$service_path" || fail "the second Activate was refused"
    open_files '{}' "$paper"
    poll 60 window_count_is 1 || fail "no launch window after the second Activate"
    [ "$(visible_windows "Forkwise configuration" | wc -l)" -eq 1 ] ||
        fail "$(visible_windows "Forkwise configuration" | wc -l) configuration windows"
    press_return_in_each
    xdotool windowfocus --sync "$window" && xdotool key alt+f
    poll 60 window_count_is 0 "Forkwise configuration" || fail "the configuration window stayed"
else
    fail "Activate opened no configuration window"
fi
# forkwise without a file, while the service runs, asks it for the configuration window.
(cd "$work/files" && exec "$forkwise") &
finish "$!"
if wait_for_window "Forkwise configuration"; then
    [ "$(xdotool getwindowpid "$window")" = "$service_pid" ] ||
        fail "forkwise's configuration window opened in $(xdotool getwindowpid "$window"), not in the service"
    xdotool key alt+f
    poll 60 window_count_is 0 "Forkwise configuration" || fail "the configuration window stayed"
else
    fail "forkwise without a file opened no configuration window"
fi
# Every interface that Introspect lists answers Properties.GetAll, on both objects.
for path in "$service_path" "$menu_path"; do
    interfaces=$(gdbus introspect --session --dest "$service_name" --object-path "$path" --xml |
        sed -n 's/.*<interface name="\([^"]*\)".*/\1/p')
    [ "$(echo "$interfaces" | wc -l)" -eq 4 ] || fail "$path lists the interfaces $(echo $interfaces)"
    for interface in $interfaces; do
        gdbus call --session --dest "$service_name" --object-path "$path" \
            --method org.freedesktop.DBus.Properties.GetAll "$interface" >/dev/null 2>&1 ||
            fail "GetAll of $interface on $path was refused"
    done
done
answer=$(gdbus call --session --dest "$service_name" --object-path "$service_path" \
    --method org.freedesktop.Application.ActivateAction 'none' '[]' '{}' 2>&1)
case $answer in
    *InvalidArgs*'no action named "none"'*) ;;
    *) fail "ActivateAction of an action the entry does not have was answered: $answer" ;;
esac
[ "$failures" -eq 0 ]

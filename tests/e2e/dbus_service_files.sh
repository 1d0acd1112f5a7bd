# Several files in one request, on the command line and from a file manager: one launch window for
# each file type among them, whose chosen program gets all of that type's files in one start; the
# files of types without programs get one window, whose message says so. However many files a
# request holds: 10,000 of one type give one window and one start, more than one start can pass
# are refused with a message and start nothing. A request of no file, one of many URIs that name no
# local file (one box says so), and one whose platform data cannot be read leave the service serving.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

for name in text document; do write_recorder "$name" >/dev/null; done
printf '[TXT]\nText=%s/text\n[DOC]\nDocument=%s/document\n' "$work" "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
mkdir -p "$work/files"
a=$work/files/a.txt b=$work/files/b.doc c=$work/files/c.TXT d=$work/files/d.pdf

# received_all NAME FILE...: whether one call of the recorder NAME got the files, in that order.
received_all() {
    local name=$1 call
    shift
    for call in "$work/calls/$name".*; do
        [ -e "$call" ] && printf '%s\0' "$@" | cmp -s - "$call" && return 0
    done
    return 1
}
# boxes_answered: presses Return in every visible window that is not a launch window (a box).
boxes_answered() {
    local window
    for window in $(visible_windows); do
        eval "$(xdotool getwindowgeometry --shell "$window")"
        if [ "$WIDTH" -ne 398 ] || [ "$HEIGHT" -ne 158 ]; then
            xdotool windowfocus --sync "$window" 2>/dev/null && xdotool key Return
        fi
    done
}
# open_many NAME PATH < URIS: Open with the URIs of the lines read, in one request, as GIO sends it.
open_many() {
    /usr/bin/python3 -c '
import sys
from gi.repository import Gio, GLib
uris = sys.stdin.read().split("\n")[:-1]
Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(sys.argv[1], sys.argv[2], "org.freedesktop.Application",
    "Open", GLib.Variant("(asa{sv})", (uris, {})), None, Gio.DBusCallFlags.NONE, 60000, None)' "$@"
}

# four_files WHERE: the files a, b, c and d, of three types, give three windows (one with
# the message for the type without programs), each type's program started once with its files.
four_files() {
    rm -f "$work/calls/"*
    poll 60 window_count_is 4 || fail "$1: not three windows and a message but $(visible_windows | wc -l)"
    boxes_answered
    poll 60 window_count_is 2 || fail "$1: the message, or its window, stayed"
    press_return_in_each
    poll 60 received_all text "$a" "$c" || fail "$1: the text program did not get both text files: $(ls "$work/calls")"
    poll 60 received_all document "$b" || fail "$1: the document program did not get its file"
    poll 60 window_count_is 0 || fail "$1: windows stayed"
    [ "$(ls "$work/calls" | wc -l)" -eq 2 ] || fail "$1: the calls were $(ls "$work/calls" | xargs)"
}

# On the command line, with no service: the windows of one process.
"$forkwise" "$a" "$b" "$c" "$d" &
pid=$!
four_files "on the command line"
finish "$pid"

start_private_bus 60
open_files '{}' "$a" "$b" "$c" "$d" || fail "Open was refused"
four_files "from a file manager"

# 10,000 files of one type: one window, and one start with all of them.
rm -f "$work/calls/"*
for i in $(seq -w 1 10000); do echo "file://$work/files/f$i.txt"; done | open_many "$service_name" "$service_path" ||
    fail "Open of 10,000 files was refused"
poll 60 window_count_is 1 || fail "not one window for 10,000 files of one type but $(visible_windows | wc -l)"
press_return_in_each
poll 60 calls_made || fail "nothing was started for 10,000 files"
calls=("$work/calls/"*)
[ "${#calls[@]}" -eq 1 ] && [ "$(tr -cd '\0' < "${calls[0]}" | wc -c)" -eq 10000 ] ||
    fail "10,000 files gave the calls ${calls[*]}"
poll 60 window_count_is 0 || fail "the window for 10,000 files stayed"

# More than one start can pass: a message says so, the window stays, nothing is started. The names
# of more than 200 bytes each add up to more than the limit of a start's arguments, which the
# service has from the bus, and the bus from this script (a quarter of the stack's limit).
rm -f "$work/calls/"*
long=$(printf 'l%.0s' $(seq 200))
count=$(($(getconf ARG_MAX) / 200 + 1))
for i in $(seq -w 1 "$count"); do echo "file://$work/files/$long$i.txt"; done | open_many "$service_name" "$service_path" ||
    fail "Open of $count long names was refused"
poll 60 window_count_is 1 || fail "no window for $count long names"
press_return_in_each
poll 60 window_count_is 2 || fail "no message for more files than one start can pass"
boxes_answered
poll 60 window_count_is 1 || fail "the window did not stay after the message"
wait_for_window Forkwise && xdotool key Escape
poll 60 window_count_is 0 || fail "the window for $count long names stayed"
calls_made && fail "something was started for more files than one start can pass"

# No file; 1,000 addresses that name no local file, in one box (GIO is asked about each, and so
# takes its time); platform data that cannot be read, refused as such. A request that follows is
# served, and none of these left a window or a box.
open_files '{}' || fail "Open of no file was refused"
for i in $(seq 1 1000); do echo "https://example.com/$i.txt"; done | open_many "$service_name" "$service_path" ||
    fail "Open of 1,000 web addresses was refused"
poll 60 window_count_is 1 || fail "not one box for 1,000 web addresses but $(visible_windows | wc -l)"
boxes_answered
answer=$(gdbus call --session --dest "$service_name" --object-path "$service_path" \
    --method org.freedesktop.Application.Open "['file://$a']" "{'cwd': <'$work'>}" 2>&1)
case $answer in
    *InvalidArgs*cwd*) ;;
    *) fail "a directory given as text was answered: $answer" ;;
esac
rm -f "$work/calls/"*
open_files '{}' "$a" || fail "the Open after them was refused"
poll 60 window_count_is 1 || fail "not one window after them but $(visible_windows | wc -l)"
press_return_in_each
poll 60 received_all text "$a" || fail "the request after them was not served"
[ "$failures" -eq 0 ]

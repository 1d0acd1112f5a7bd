# A message box in one of the service's launch windows belongs to that window (transient for it)
# and is modal to it alone: the service's other windows stay usable while it is open. Both kinds
# of box a launch window shows: one of an action ("Unable to start"), and one of the window's first
# show (a type without programs), opened while another window of the service is the active one;
# and two boxes open at once, answered in the order they came, whose windows then start their
# programs one after the other. The configuration window's dialogs, in the service, are modal to it
# alone too.
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

write_recorder text >/dev/null
printf '[TXT]\nText=%s/text\n[DOC]\nBroken=%s/missing\n' "$work" "$work" > "$XDG_CONFIG_HOME/Forkwise.INI"
text=$work/notes.txt document=$work/report.doc letter=$work/letter.doc paper=$work/plain.pdf
touch "$text" "$document" "$letter" "$paper"
start_private_bus 60

# new_window KNOWN...: sets window to a visible window that is none of KNOWN.
new_window() {
    local id known
    for id in $(visible_windows); do
        for known; do [ "$id" = "$known" ] && continue 2; done
        window=$id
        return 0
    done
    return 1
}
transient_for() { xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p'; }
press_in() { xdotool windowfocus --sync "$1" 2>/dev/null && xdotool key "$2"; }

# "Unable to start" over one window; the other window starts its program meanwhile.
open_files '{}' "$document" || fail "Open was refused"
poll 60 new_window || fail "no window for $document"
broken=$window
open_files '{}' "$text" || fail "the second Open was refused"
poll 60 new_window "$broken" || fail "no window for $text"
working=$window
current_service || fail "nobody holds $service_name"
[ "$(xdotool getwindowpid "$working")" = "$service_pid" ] || fail "the windows are not the service's"
press_in "$broken" Return
if poll 60 new_window "$broken" "$working"; then
    box=$window
    [ "$(($(transient_for "$box")))" -eq "$broken" ] || fail "the box is transient for '$(transient_for "$box")', not its window $broken"
    press_in "$working" Return
    poll 60 received text "$text" || fail "the other window was blocked while the box was open"
    press_in "$box" Return
    poll 60 window_count_is 1 || fail "the box stayed"
    press_in "$broken" Escape
else
    fail "no box for the program that cannot start"
fi
poll 60 window_count_is 0 || fail "windows stayed"

# Two boxes, the second opened while the first is open, answered first to last: the first box's
# window then starts its program (now there) and closes while the second box is still open, and
# the service goes on.
open_files '{}' "$document"
poll 60 new_window || fail "no window for $document"
first=$window
open_files '{}' "$letter"
poll 60 new_window "$first" || fail "no window for $letter"
second=$window
press_in "$first" Return
poll 60 new_window "$first" "$second" || fail "no box for the first window"
first_box=$window
press_in "$second" Return
poll 60 new_window "$first" "$second" "$first_box" || fail "no box for the second window"
second_box=$window
write_recorder missing >/dev/null
press_in "$first_box" Return
poll 60 window_count_is 3 || fail "the first box stayed"
press_in "$first" Return
poll 60 received missing "$document" || fail "the first window did not start its program after its box"
poll 60 window_count_is 2 || fail "the first window stayed"
press_in "$second_box" Return
poll 60 window_count_is 1 || fail "the second box stayed"
press_in "$second" Return
poll 60 received missing "$letter" || fail "the second window did not start its program after its box"
poll 60 window_count_is 0 || fail "the second window stayed"
kill -0 "$service_pid" 2>/dev/null || fail "the service ended with the boxes"

# The box of a window's first show, while another window is the active one.
rm -f "$work/calls/"*
open_files '{}' "$text"
poll 60 new_window || fail "no window for $text"
working=$window
xdotool windowfocus --sync "$working"
open_files '{}' "$paper"
poll 60 window_count_is 3 || fail "no window and box for $paper"
box= owner=
for id in $(visible_windows); do
    for other in $(visible_windows); do
        [ "$(($(transient_for "$id") + 0))" -eq "$other" ] && box=$id owner=$other
    done
done
[ -n "$box" ] && [ "$owner" != "$working" ] || fail "the first show's box is transient for '$owner', not for its own window"
press_in "$working" Return
poll 60 received text "$text" || fail "the other window was blocked by the first show's box"
[ -z "$box" ] || press_in "$box" Return
poll 60 window_count_is 0 || fail "windows stayed after the first show's box"
# The configuration window opened in the service: its dialog is modal to it alone, so that a launch
# window the service opens meanwhile starts its program; the dialog, answered afterwards, closes.
gdbus call --session --dest "$menu_name" --object-path "$menu_path" --method org.freedesktop.Application.Activate \
    '{}' >/dev/null || fail "Activate was refused"
if wait_for_window "Forkwise configuration" && [ "$(xdotool getwindowpid "$window")" = "$service_pid" ]; then
    configuration=$window
    xdotool key alt+a
    wait_for_window "Create file type" || fail "no file-type dialog"
    dialog=$window
    rm -f "$work/calls/"*
    open_files '{}' "$text"
    poll 60 window_count_is 1 || fail "no launch window beside the configuration window's dialog"
    press_return_in_each
    poll 60 received text "$text" || fail "the launch window was blocked by the configuration window's dialog"
    press_in "$dialog" Escape
    poll 60 window_count_is 0 "Create file type" || fail "the dialog stayed"
    press_in "$configuration" alt+f
    poll 60 window_count_is 0 "Forkwise configuration" || fail "the configuration window stayed"
else
    fail "no configuration window in the service $service_pid"
fi
[ "$failures" -eq 0 ]

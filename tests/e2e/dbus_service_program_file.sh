# The D-Bus service gives way once its program file is removed or replaced, as uninstalling or
# upgrading Forkwise does: it gives up its name at once, keeps its open window and ends as soon as
# that has closed, or once the box of a request it refused is answered, though its idle period is
# long; the next file goes to a service of the program
# file that is there now. The service runs from a copy of the binary, which the script removes and
# replaces as dpkg does (a new file renamed over the old).
source "$(dirname "$0")/common.sh"
source "$(dirname "$0")/service_common.sh"

printf '[TXT]\nText=/bin/true\n' > "$XDG_CONFIG_HOME/Forkwise.INI"
file="$work/notes.txt"
built=$forkwise
mkdir "$work/bin"
forkwise=$work/bin/forkwise
start_private_bus 300

# serve_one_file: opens the file through the bus; sets service_pid to the service that shows it.
serve_one_file() {
    open_files '{}' "$file" || { fail "the Open was refused"; return 1; }
    wait_for_window Forkwise || { fail "no window for the file"; return 1; }
    current_service || { fail "no service holds the name"; return 1; }
}
install_copy() { cp "$built" "$forkwise.new" && mv -f "$forkwise.new" "$forkwise"; }

# Removed while a window is open: the window stays, the name goes, the process ends with the window.
install_copy
if serve_one_file; then
    removed=$service_pid
    rm "$forkwise"
    poll 10 service_is_gone || fail "the service kept its name after its program file was removed"
    window_count_is 1 || fail "the window closed with the program file"
    press_return_in_each "$removed"
    poll 10 has_ended "$removed" || fail "the service ran on after its last window, its program file removed"
fi

# Removed while the service waits for the next file.
install_copy
if serve_one_file; then
    waiting=$service_pid
    press_return_in_each "$waiting"
    poll 10 window_count_is 0 || fail "the window did not close"
    rm "$forkwise"
    poll 10 has_ended "$waiting" || fail "the waiting service ran on after its program file was removed"
fi

# Replaced while a window is open: the next file is served by the new program file.
install_copy
if serve_one_file; then
    old=$service_pid
    install_copy
    poll 10 service_is_gone || fail "the service kept its name after its program file was replaced"
    if serve_one_file; then
        [ "$service_pid" != "$old" ] && [ "/proc/$service_pid/exe" -ef "$forkwise" ] ||
            fail "the file after the upgrade was not served by the new program file"
    fi
    poll 10 window_count_is 2 || fail "the old service's window did not stay"
    press_return_in_each "$old"
    poll 10 has_ended "$old" || fail "the replaced service ran on after its last window"
fi
# Removed while the box of a request none of whose files is local is open: the service ends once
# the box is answered, not under it. The service of the case before ends first, its window closed
# and its program file replaced.
press_return_in_each
poll 10 window_count_is 0 || fail "the upgraded service's window did not close"
install_copy
poll 10 service_is_gone || fail "the upgraded service kept its name after its program file was replaced"
if open_uris '{}' "http://example.invalid/notes.txt" && wait_for_window Forkwise && current_service; then
    boxed=$service_pid
    box=$window
    rm "$forkwise"
    poll 10 service_is_gone || fail "the service kept its name after its program file was removed"
    # Long enough for a service that ends at once to have ended.
    sleep 1
    has_ended "$boxed" && fail "the service ended under the box of a refused request"
    xdotool windowfocus --sync "$box" 2>/dev/null && xdotool key Return
    poll 10 has_ended "$boxed" || fail "the service ran on after the box, its program file removed"
else
    fail "no box for a web address"
fi
[ "$failures" -eq 0 ]

# One configuration round as a native Wayland client, by keys: the configuration window adds a
# type with its first program, picked in the application dialog's file list; a name the file
# cannot hold is refused first and corrected in the same dialog. Finishing ends Forkwise with
# exit code 0 and the association file holds the type and its program. Forkwise's own dialogs
# never get one of its windows marked urgent (sampled for the whole sequence: a window that asks
# for activation after the next dialog took the focus is a race), and the configuration window
# has the focus again once the sequence ends.
source "$(dirname "$0")/wayland_common.sh"

configure_in_programs
wait_for_wayland_window "Forkwise configuration" || fail "no configuration window"
(while :; do
    forkwise_windows "" urgent
    sleep 0.1
done) >"$work/urgent" &
sampler=$!
keys -M alt -k a -m alt
wait_for_wayland_window "Create file type" || fail "no file-type dialog"
keys txt -k Return
wait_for_wayland_window "Application" || fail "no application dialog"
keys Re=corder -k Tab recorder -k Return
wait_for_wayland_window "Forkwise Configuration" || fail "no refusal of the name"
keys -k Return
poll 60 found_wayland_window "Application" || fail "the application dialog is gone"
poll 60 eval '! found_wayland_window "Forkwise Configuration"' || fail "the refusal stays"
keys -M ctrl -k a -m ctrl Recorder -k Return
expected=$(printf '[TXT]\nRecorder=%s\n[FileTypes]\nTypes=TXT\n' "$programs/recorder")
poll 60 grep -qs Types "$XDG_CONFIG_HOME/Forkwise.INI" || fail "the type list was not written"
[ "$(cat "$XDG_CONFIG_HOME/Forkwise.INI" 2>/dev/null)" = "$expected" ] ||
    fail "the file reads: $(cat "$XDG_CONFIG_HOME/Forkwise.INI" 2>/dev/null)"
poll 60 eval '! found_wayland_window "Application"' || fail "the application dialog stays"
kill "$sampler"
wait "$sampler" 2>/dev/null
grep -q . "$work/urgent" || fail "the urgent flag was never read"
! grep -q True "$work/urgent" || fail "a window was marked urgent"
poll 10 eval '[ "$(forkwise_windows "Forkwise configuration" focused)" = True ]' ||
    fail "the configuration window did not get the focus back"
wait_for_wayland_window "Forkwise configuration" || fail "the configuration window is gone"
keys -M alt -k f -m alt
finish "$pid"
[ "$failures" -eq 0 ]

# One configuration round as a native Wayland client, by keys: the configuration window adds a
# type with its first program, picked in the application dialog's file list; finishing ends
# Forkwise with exit code 0 and the association file holds the type and its program.
source "$(dirname "$0")/wayland_common.sh"

configure_in_programs
wait_for_wayland_window "Forkwise configuration" || fail "no configuration window"
keys -M alt -k a -m alt
wait_for_wayland_window "Create file type" || fail "no file-type dialog"
keys txt -k Return
wait_for_wayland_window "Application" || fail "no application dialog"
keys Recorder -k Tab recorder -k Return
expected=$(printf '[TXT]\nRecorder=%s\n[FileTypes]\nTypes=TXT\n' "$programs/recorder")
poll 60 grep -qs Types "$XDG_CONFIG_HOME/Forkwise.INI" || fail "the type list was not written"
[ "$(cat "$XDG_CONFIG_HOME/Forkwise.INI" 2>/dev/null)" = "$expected" ] ||
    fail "the file reads: $(cat "$XDG_CONFIG_HOME/Forkwise.INI" 2>/dev/null)"
wait_for_wayland_window "Forkwise configuration" || fail "the configuration window is gone"
keys -M alt -k f -m alt
finish "$pid"
[ "$failures" -eq 0 ]

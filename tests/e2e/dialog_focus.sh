# The keyboard follows Forkwise's dialogs on X without anyone giving it a window: each dialog and
# box has it when it opens, the application dialog again once its refusal is answered, and the
# configuration window once the last dialog is gone. Run without a window manager, where Forkwise
# alone moves the focus, and again under openbox.
source "$(dirname "$0")/common.sh"

focused_is() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# xdotool matches titles regardless of letter case: "Forkwise Configuration" (a refusal's caption)
# would match the configuration window too. Sets window to the one whose title is exactly TITLE.
found_exact_window() {
    local id
    for id in $(visible_windows "$1"); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && window=$id && return 0
    done
    return 1
}

# expect_focus TITLE: waits until the window with that title has the keyboard.
expect_focus() {
    poll 60 found_exact_window "$1" && poll 10 focused_is "$window" || fail "$round: $1 does not have the keyboard"
}

one_round() {
    round=$1
    rm -f "$XDG_CONFIG_HOME/Forkwise.INI"
    configure_in_programs
    type_into "Forkwise configuration" key alt+a || fail "$round: no configuration window"
    expect_focus "Create file type"
    xdotool type txt
    xdotool key Return
    expect_focus "Application"
    xdotool type Re=corder
    xdotool key Tab
    xdotool type recorder
    xdotool key Return
    expect_focus "Forkwise Configuration"
    xdotool key Return
    expect_focus "Application"
    xdotool key ctrl+a
    xdotool type Recorder
    xdotool key Return
    poll 60 grep -qs Types "$XDG_CONFIG_HOME/Forkwise.INI" || fail "$round: the type list was not written"
    grep -qx "Recorder=$programs/recorder" "$XDG_CONFIG_HOME/Forkwise.INI" ||
        fail "$round: the file reads: $(cat "$XDG_CONFIG_HOME/Forkwise.INI")"
    expect_focus "Forkwise configuration"
    xdotool key alt+f
    finish "$pid"
}

one_round "no window manager"
openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null; rm -rf "$work"' EXIT
poll 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
one_round openbox
[ "$failures" -eq 0 ]

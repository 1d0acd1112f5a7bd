# The keyboard follows Forkwise's dialogs and boxes on X without anyone giving it a window: each
# dialog and box has it when it opens, and the window a box came from has it again once the box
# is answered (every refusal, both answers of a Confirmation box, the launch window's "Unable to
# start"), the configuration window once the last dialog is gone. Run without a window manager,
# where Forkwise alone moves the focus, and again under openbox.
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

# Each step: what is pressed or typed, and the window that must have the keyboard after it. Every
# box the configuration window and its dialogs show is answered, and each time the keyboard must
# go back to the window the box came from.
configuration_steps=(
    "key alt+a|Create file type"
    "key Return|Forkwise Configuration"  # You must specify a file extension.
    "key Return|Create file type"
    "type txt|Create file type"
    "key Return|Application"
    "key Return|Forkwise Configuration"  # You must give the name of the application.
    "key Return|Application"
    "type Re=corder|Application"
    "key Return|Forkwise Configuration"  # You must choose an application path and filename.
    "key Return|Application"
    "key Tab|Application"
    "type recorder|Application"
    "key Return|Forkwise Configuration"  # a name with "=" refused
    "key Return|Application"
    "key ctrl+a|Application"
    "type Recorder|Application"
    "key Return|Forkwise configuration"
    "key Tab Tab Tab Tab Down|Forkwise configuration"
    "key alt+e|Confirmation"             # Do you really want to remove ... ? No
    "key alt+n|Forkwise configuration"
    "key alt+e|Confirmation"             # Yes
    "key alt+y|Forkwise configuration"
)

# run_steps STEP...: presses or types each step's keys and waits for its window to have the keyboard.
run_steps() {
    local step action keys title
    for step in "$@"; do
        action=${step%%|*}
        title=${step#*|}
        keys=${action#* }
        case $action in
            key\ *) xdotool key $keys ;;
            type\ *) xdotool type "$keys" ;;
        esac
        expect_focus "$title"
    done
}

one_round() {
    round=$1
    rm -f "$XDG_CONFIG_HOME/Forkwise.INI"
    configure_in_programs
    wait_for_window "Forkwise configuration" || fail "$round: no configuration window"
    expect_focus "Forkwise configuration"
    run_steps "${configuration_steps[@]}"
    grep -qs "Types=TXT" "$XDG_CONFIG_HOME/Forkwise.INI" || fail "$round: the type list was not written"
    grep -q "Recorder=" "$XDG_CONFIG_HOME/Forkwise.INI" &&
        fail "$round: the program was not removed: $(cat "$XDG_CONFIG_HOME/Forkwise.INI")"
    xdotool key alt+f
    finish "$pid"

    # The launch window's "Unable to start" box, answered: the launch window has the keyboard again.
    printf '[TXT]\nGone=%s/no-such-program\nRecorder=%s\n' "$work" "$programs/recorder" \
        >"$XDG_CONFIG_HOME/Forkwise.INI"
    "$forkwise" "$work/notes.txt" &
    pid=$!
    wait_for_window "Forkwise" || fail "$round: no launch window"
    local launch=$window
    expect_focus "Forkwise"
    # The error box is captioned "Forkwise" too: the windows are told apart by their ids.
    xdotool key Return
    poll 60 eval '[ "$(xdotool getwindowfocus 2>/dev/null)" != "$launch" ] &&
        [ "$(xdotool getwindowfocus getwindowname 2>/dev/null)" = Forkwise ]' ||
        fail "$round: the Unable to start box does not have the keyboard"
    xdotool key Return
    poll 10 focused_is "$launch" || fail "$round: the launch window does not have the keyboard after the box"
    xdotool key Escape
    finish "$pid"
}

one_round "no window manager"
openbox --sm-disable >/dev/null 2>&1 &
window_manager=$!
trap 'kill "$window_manager" 2>/dev/null; rm -rf "$work"' EXIT
poll 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
one_round openbox
[ "$failures" -eq 0 ]

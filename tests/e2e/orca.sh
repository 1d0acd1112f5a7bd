# What Orca, the screen reader, says as the windows are used with the keyboard: Orca runs on the
# session's accessibility bus with a speech server that says nothing and writes every utterance to
# a file, which the script reads. A session bus of its own, openbox, and a HOME of its own for
# Orca's settings. Skipped (exit code 77) where Orca or the buses cannot start. The session's
# settings stay in memory: the accessibility bus, once enabled, stores that in GNOME's settings,
# which would otherwise be written to the user's own, after the test has ended.
if [ "${2:-}" != --in-session ]; then
    command -v orca >/dev/null || { echo "SKIP: orca is missing"; exit 77; }
    GSETTINGS_BACKEND=memory exec dbus-run-session -- bash "$0" "$(realpath "$1")" --in-session
fi
source "$(dirname "$0")/common.sh"

source "$(dirname "$0")/accessibility.sh"
enable_accessibility_bus

pids=()
# Orca is waited for, so that the next Orca of the user does not find this one still ending.
trap 'for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done; rm -rf "$work"' EXIT
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
poll 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"

# Orca speaks through a server that says nothing and writes each utterance to a file.
log=$work/speech
: >"$log"
mkdir -p "$work/home/.local/share/orca"
cat >"$work/home/.local/share/orca/user-settings.conf" <<'EOF'
{"general": {"speechServerFactory": "orca_silent_speech", "speechServerInfo": null},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"], "speechServerFactory": "orca_silent_speech",
                          "speechServerInfo": null}}}
EOF
# Never --replace: Orca would kill every process named orca of the user on the machine. Where
# another Orca of the user runs, this one refuses to start, and the test is skipped.
HOME=$work/home XDG_DATA_HOME=$work/home/.local/share FORKWISE_ORCA_SPEECH=$log \
    PYTHONPATH=$(cd "$(dirname "$0")" && pwd) orca >"$work/orca.out" 2>&1 &
orca=$!
pids+=("$orca")
said() { grep -F "$1" "$log" >/dev/null 2>&1; }
# started: whether Orca has said it is on, has ended, or has refused to run beside another Orca
# (it then names --replace, and stays until it is ended).
started() { said "Screen reader on" || has_ended "$orca" || grep -F -- --replace "$work/orca.out" >/dev/null; }
if ! poll 60 started || ! said "Screen reader on"; then
    echo "SKIP: orca did not start: $(tail -n 5 "$work/orca.out")"
    exit 77
fi

# Everything Orca said from line FROM of its speech on, one utterance a line.
speech_since() { tail -n +"$1" "$log"; }
mark() { echo $(($(wc -l <"$log") + 1)); }
# hears FROM TEXT: whether Orca has said TEXT (within an utterance) since line FROM.
hears() { speech_since "$1" | grep -F -- "$2" >/dev/null; }
# says_in_order FROM LINE...: whether Orca has said each LINE as one whole utterance since line
# FROM, in this order (other utterances between them).
says_in_order() {
    local from=$1 said
    shift
    while IFS= read -r said; do
        [ "$said" = "$1" ] && shift
        [ $# -eq 0 ] && return 0
    done < <(speech_since "$from")
    return 1
}
# expect_in_order WHAT LINE...: fails, naming WHAT, unless Orca says each LINE as one whole
# utterance since line $from, in this order.
expect_in_order() {
    local what=$1
    shift
    poll 20 says_in_order "$from" "$@" || fail "$what: Orca said $(speech_since "$from" | tr '\n' '|')"
}
expect_said() {
    poll 20 hears "$1" "$2" || fail "$3: Orca did not say '$2'; it said: $(speech_since "$1" | tr '\n' '|')"
}
# press KEYS...: presses the keys, with room between them for Orca to follow.
press() { xdotool key --delay 150 "$@"; }

programs=$work/programs
mkdir -p "$programs/tools"
printf '#!/bin/sh\nexit 0\n' >"$programs/recorder"
chmod 755 "$programs/recorder"
cd "$programs"

# The launch window: its caption once and whole, as the list's label, then the selected program.
printf '[TXT]\nText editor=/usr/bin/true\nWriter=/usr/bin/true\n' >"$XDG_CONFIG_HOME/Forkwise.INI"
from=$(mark)
"$forkwise" "$work/report.txt" &
pid=$!
expect_said "$from" "Text editor" "the launch window"
count=$(speech_since "$from" | grep -c "Choose an application for")
[ "$count" -eq 1 ] || fail "the caption was said $count times: $(speech_since "$from" | tr '\n' '|')"
hears "$from" "Choose an application for report.txt" || fail "the caption was not said whole"
from=$(mark)
press Down
expect_said "$from" "Writer" "Down in the launch list"
press Escape
poll 20 has_ended "$pid" || fail "the launch window did not end"

# The configuration window: the programs list by its type; each dialog opened from it heard as
# the dialog, then its field by its label, then the field's whole text, nothing before the dialog;
# the directory list's new folder after Enter; the drive list by its name.
printf '[FileTypes]\nTypes=TXT\n[TXT]\nKate Editor=%s\nWriter=%s\n' "$programs/recorder" "$programs/recorder" \
    >"$XDG_CONFIG_HOME/Forkwise.INI"
# The user's place of installed applications, and no system's: the drive list's last choice.
mkdir -p "$work/data/applications"
from=$(mark)
XDG_DATA_HOME=$work/data XDG_DATA_DIRS=$work/system "$forkwise" &
pid=$!
expect_said "$from" "TXT" "the configuration window"
from=$(mark)
press Tab Tab Tab Tab
expect_said "$from" "Applications for .TXT" "Tab into the programs list"
from=$(mark)
press Down
expect_said "$from" "Kate Editor." "Down in the programs list"
# A move says the program with its new place.
from=$(mark)
press ctrl+Down
expect_in_order "Ctrl+Down" "Kate Editor." "2 of 2."
from=$(mark)
press ctrl+Up
expect_in_order "Ctrl+Up" "Kate Editor." "1 of 2."

# keys | what Orca says of the dialog, of its field, of the field's text (none when empty)
dialogs=(
    "alt+t|Application dialog.|Application name: text.|Kate Editor selected."
    "alt+d|Application dialog.|Application name: text.|"
    "alt+a|Create file type dialog.|Enter extension of new file type to create: text.|"
)
for row in "${dialogs[@]}"; do
    IFS='|' read -r keys dialog field text <<<"$row"
    expected=("$dialog" "$field")
    [ -n "$text" ] && expected+=("$text")
    from=$(mark)
    press "$keys"
    if ! poll 20 says_in_order "$from" "${expected[@]}"; then
        fail "$keys: Orca did not say '${expected[*]}' in this order; it said: $(speech_since "$from" | tr '\n' '|')"
    elif [ "$(speech_since "$from" | head -n 1)" != "$dialog" ]; then
        fail "$keys: Orca spoke before the dialog: $(speech_since "$from" | tr '\n' '|')"
    fi
    from=$(mark)
    press Escape
    expect_said "$from" "Kate Editor." "$keys, then Escape"
done

# The edit dialog again, on to its pickers once Orca has said its field.
from=$(mark)
press alt+t
expect_in_order "the edit dialog's name field" "Application name: text." "Kate Editor selected."
# Back into the field with Shift+Tab: the field, then its text, once each.
from=$(mark)
press Tab
expect_said "$from" "Application filename and path" "Tab into the file list"
from=$(mark)
press shift+Tab
expect_in_order "Shift+Tab into the name field" "Application name: text." "Kate Editor selected."
[ "$(speech_since "$from" | head -n 1)" = "Application name: text." ] &&
    [ "$(speech_since "$from" | grep -c "Kate Editor")" -eq 1 ] ||
    fail "Shift+Tab into the name field was heard twice: $(speech_since "$from" | tr '\n' '|')"
from=$(mark)
press Tab Tab
expect_said "$from" "programs" "Tab into the directory list"
from=$(mark)
press Down Return
expect_said "$from" "tools." "Enter in the directory list"
expect_said "$from" "current folder, level" "Enter in the directory list"
# The dialog and the list are where they were: only the new folder is said.
if hears "$from" "Application dialog" || hears "$from" "List with"; then
    fail "Enter in the directory list said the dialog again: $(speech_since "$from" | tr '\n' '|')"
fi
from=$(mark)
press Tab
expect_said "$from" "Drive combo box" "Tab to the drive list"
# The closed drive list says each choice that a key gives it, and its choice when it is entered.
from=$(mark)
press End
expect_said "$from" "My applications." "End in the drive list"
from=$(mark)
press Home
expect_in_order "Home in the drive list" "/"
from=$(mark)
press shift+Tab Tab
expect_in_order "the drive list with its choice" "Drive combo box." "/"
press Escape
sleep 1
press alt+f
poll 20 has_ended "$pid" || fail "the configuration window did not end"
[ -n "${ORCA_SPEECH:-}" ] && speech_since 1 >"$ORCA_SPEECH" # what Orca said, kept for a reader
[ "$failures" -eq 0 ]

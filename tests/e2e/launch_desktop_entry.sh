# Desktop entries as programs: the real binary is started on a file with spaces in its name, Enter
# starts the one program offered, a desktop entry, and its Exec line decides the argv the recorder
# receives, as GIO has it: the path for %f and for %u (a local file), the path appended when there
# is no field code, and quoting undone by the shell's rules, a field code in quotes among them.
source "$(dirname "$0")/common.sh"

recorder=$(write_recorder recorder)
docs="$work/my docs"
mkdir -p "$docs" "$work/apps"

# case_of EXTENSION EXEC-ARGUMENTS EXPECTED...: one entry configured for the extension, started on
# "report one.EXTENSION"; the recorder must receive exactly the EXPECTED arguments.
case_of() {
    local extension=$1 exec=$2
    shift 2
    local entry="$work/apps/Recorder $extension.desktop"
    printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec="%s" %s\n' "$recorder" "$exec" > "$entry"
    printf '[%s]\nRecorder=%s\n' "$extension" "$entry" > "$XDG_CONFIG_HOME/Forkwise.INI"

    rm -f "$work/calls/"*
    "$forkwise" "$docs/report one.$extension" &
    local pid=$!
    if ! wait_for_window Forkwise; then
        fail "no launch window for Exec=$exec"
        kill "$pid"
        return
    fi
    xdotool key Return
    finish "$pid"

    if ! poll 60 calls_made; then
        fail "nothing started for Exec=$exec"
        return
    fi
    local calls=("$work/calls/"*)
    if [ "${#calls[@]}" -ne 1 ]; then
        fail "for Exec=$exec the calls were: ${calls[*]}"
    elif ! printf '%s\0' "$@" | cmp -s - "${calls[0]}"; then
        fail "Exec=$exec gave: $(od -c "${calls[0]}" | head -n 5)"
    fi
}

case_of TXT '--flag %f' --flag "$docs/report one.TXT"
case_of DOC '--flag %u' --flag "$docs/report one.DOC"
case_of ODT '--flag' --flag "$docs/report one.ODT"
case_of RTF '--opt="a b" "%f"' --opt="a b" "$docs/report one.RTF"

[ "$failures" -eq 0 ]

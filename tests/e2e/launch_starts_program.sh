# The real binary is started on a file, Down and Enter pick the second program, which must
# receive the file's path exactly (a relative name that begins with "-" as ./-name), as its only
# argument, in Forkwise's working directory and with its environment, while nothing else runs; two
# files of one type give one window whose program gets both; Escape starts nothing. Forkwise ends
# with exit code 0 each time.
source "$(dirname "$0")/common.sh"
mkdir -p "$work/cwd"
export FORKWISE_TEST_MARKER="passed on"
expected_context=$(printf '%s\0%s\0' "$(cd "$work/cwd" && pwd -P)" "$FORKWISE_TEST_MARKER" | od -c)

other=$(write_recorder other)
recorder=$(write_recorder recorder)
printf '[TXT]\nOther=%s\nRecorder=%s\n' "$other" "$recorder" > "$XDG_CONFIG_HOME/Forkwise.INI"
cp "$XDG_CONFIG_HOME/Forkwise.INI" "$work/expected.ini"

docs="$work/my docs"
marker=$work/marker
long=$docs
while [ ${#long} -lt 3990 ]; do long+=/d123456789; done
names=(
    "$docs/report.txt"
    "$docs/it's \"quoted\" .txt"
    "$docs/a;b&c|d>e<f.txt"
    "$docs/\$(touch $marker).txt"
    "$docs/\`touch $marker\`.txt"
    "$docs/\$HOME *?[a]~ \\.txt"
    "$docs/line"$'\n'"break"$'\t'"tab.txt"
    "-leading dash.txt"
    "--reverse.txt"
    "$docs/caf"$'\xe9'" "$'\xff\xfe'".txt"
    "$long/x.txt"
)

# Names that begin with a dash are files only where they exist; elsewhere they are unknown options.
touch -- "$work/cwd/-leading dash.txt" "$work/cwd/--reverse.txt"

# start_forkwise ARGUMENTS...: starts it in the background from its own working directory.
start_forkwise() {
    (cd "$work/cwd" && exec "$forkwise" "$@") &
    pid=$!
}

for name in "${names[@]}"; do
    rm -f "$work/calls/"* "$work/context/"*
    start_forkwise "$name"
    if ! wait_for_window Forkwise; then
        fail "no launch window for $(printf '%q' "$name")"
        kill "$pid"
        continue
    fi
    xdotool key Down Return
    finish "$pid"

    poll 60 calls_made || fail "nothing started for $(printf '%q' "$name")"
    calls=("$work/calls/"*)
    if [ "${#calls[@]}" -ne 1 ] || [[ "${calls[0]}" != "$work/calls/recorder."* ]]; then
        fail "for $(printf '%q' "$name") the calls were: ${calls[*]}"
        continue
    fi
    # A name that begins with "-" arrives so that it names the same file and is no option.
    expected=$name
    [[ $name != -* ]] || expected=./$name
    if ! printf '%s\0' "$expected" | cmp -s - "${calls[0]}"; then
        fail "$(printf '%q' "$name") arrived as: $(od -c "${calls[0]}" | head -n 5)"
    fi
    context=$(od -c "$work/context/${calls[0]#"$work/calls/"}")
    [ "$context" = "$expected_context" ] || fail "the program ran with directory and marker: $context"
done

# Two files of one type: one window, whose program gets both in one start, in their order.
rm -f "$work/calls/"*
start_forkwise "$docs/second.txt" "$docs/first.TXT"
if wait_for_window Forkwise; then
    window_count_is 1 || fail "not one window for two files of one type but $(visible_windows | wc -l)"
    xdotool key Down Return
    finish "$pid"
    poll 60 calls_made || fail "nothing started for two files"
    calls=("$work/calls/"*)
    [ "${#calls[@]}" -eq 1 ] || fail "two files of one type gave the calls ${calls[*]}"
    printf '%s\0' "$docs/second.txt" "$docs/first.TXT" | cmp -s - "${calls[0]}" ||
        fail "with two files the program got: $(od -c "${calls[0]}" | head -n 3)"
else
    fail "no launch window for two files"
    kill "$pid"
fi

# Escape ends Forkwise with nothing started.
rm -f "$work/calls/"*
start_forkwise "$docs/report.txt"
wait_for_window Forkwise || fail "no launch window for the Escape case"
xdotool key Escape
finish "$pid"
# A program started wrongly has written by the time a witness started now has.
witness=$(write_recorder witness)
"$witness"
poll 60 calls_made || fail "the witness did not run"
calls=("$work/calls/"*)
[ "${#calls[@]}" -eq 1 ] && [[ "${calls[0]}" == "$work/calls/witness."* ]] ||
    fail "Escape started a program: $(ls "$work/calls")"

[ ! -e "$marker" ] || fail "a shell ran a command taken from a file name"
cmp -s "$work/expected.ini" "$XDG_CONFIG_HOME/Forkwise.INI" || fail "the association file changed"
[ "$failures" -eq 0 ]

# On a compositor that draws no title bars (run through weston.sh or mutter.sh): the launch window
# shows the title bar Forkwise draws itself, with the whole window below it, not Qt's title bar;
# Forkwise prints nothing on stderr and loads no OpenGL driver.
source "$(dirname "$0")/common.sh"
export QT_QPA_PLATFORM=wayland
checker=$(dirname "$0")/launch_window_bar.py

printf '[TXT]\nEditor=/usr/bin/editor\n' > "$XDG_CONFIG_HOME/Forkwise.INI"
touch "$work/report.txt"

# Each try takes a screenshot and reads it: a limit in time, not in tries.
until_seconds() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

# The session before the window: two screenshots alike and not black, once the compositor has drawn.
settled() {
    screenshot "$work/empty.rgb" && sleep 0.3 && screenshot "$work/again.rgb" &&
        cmp -s "$work/empty.rgb" "$work/again.rgb" &&
        ! cmp -s -n "$(stat -c %s "$work/empty.rgb")" "$work/empty.rgb" /dev/zero
}
until_seconds 30 settled || fail "the compositor's screen did not settle"

"$forkwise" "$work/report.txt" 2>"$work/stderr" &
pid=$!
echo "not on the screen" >"$work/verdict"
shows_own_bar() {
    screenshot "$work/shot.rgb" || return 1
    python3 "$checker" "$work/empty.rgb" "$work/shot.rgb" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" >"$work/verdict"
}
if until_seconds 30 shows_own_bar; then
    cat "$work/verdict"
else
    fail "the launch window: $(cat "$work/verdict")"
fi
drivers=$(grep -oE '[^/]*(_dri\.so|libEGL_mesa|libGLX_mesa)[^ ]*' "/proc/$pid/maps" | sort -u | tr '\n' ' ')
[ -n "$drivers" ] && fail "Forkwise loaded OpenGL drivers: $drivers"
kill "$pid"
wait "$pid" 2>/dev/null
[ -s "$work/stderr" ] && fail "Forkwise printed: $(cat "$work/stderr")"
[ "$failures" -eq 0 ]

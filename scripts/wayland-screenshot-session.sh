# Run by scripts/wayland-screenshots.sh inside tests/e2e/weston.sh or mutter.sh:
#   wayland-screenshot-session.sh FORKWISE OUT.png
# Shows Forkwise's windows, waits until the screen has settled and saves the part of it that they
# cover, with a margin, to OUT.png.
source "$(dirname "$0")/../tests/e2e/common.sh"
export QT_QPA_PLATFORM=wayland
result=$2

printf '[TXT]\nText editor=/usr/bin/editor\nViewer=/usr/bin/viewer\n' > "$XDG_CONFIG_HOME/Forkwise.INI"
touch "$work/report.pdf"

# settled FILE: two screenshots half a second apart alike, the last one in FILE.
settled() {
    screenshot "$work/before.rgb" && sleep 0.5 && screenshot "$1" && cmp -s "$work/before.rgb" "$1" &&
        ! cmp -s -n "$(stat -c %s "$1")" "$1" /dev/zero
}
wait_until_settled() {
    local deadline=$((SECONDS + 30))
    until settled "$1"; do
        [ "$SECONDS" -lt "$deadline" ] || { echo "the screen did not settle" >&2; exit 1; }
    done
}

wait_until_settled "$work/empty.rgb"
if [ -n "${SCREEN_DISPLAY:-}" ]; then
    "$forkwise" &
    pid=$!
    sleep 1
    wait_until_settled "$work/shot.rgb"
    DISPLAY=$SCREEN_DISPLAY xdotool key alt+a
else
    "$forkwise" "$work/report.pdf" &
    pid=$!
fi
sleep 1
wait_until_settled "$work/shot.rgb"
kill "$pid"

crop=$(python3 - "$work/empty.rgb" "$work/shot.rgb" "$SCREEN_WIDTH" "$SCREEN_HEIGHT" <<'PYTHON'
import sys
width, height = int(sys.argv[3]), int(sys.argv[4])
empty, shot = (open(path, "rb").read() for path in sys.argv[1:3])
changed = {i // 3 for i, (a, b) in enumerate(zip(shot, empty)) if abs(a - b) > 16}
xs, ys = [p % width for p in changed], [p // width for p in changed]
margin = 12
left, top = max(min(xs) - margin, 0), max(min(ys) - margin, 0)
right, bottom = min(max(xs) + margin, width - 1), min(max(ys) + margin, height - 1)
print(f"{right - left + 1}x{bottom - top + 1}+{left}+{top}")
PYTHON
)
cp "$work/shot.rgb.png" "$result"
mogrify -crop "$crop" +repage -strip -colors 256 "PNG8:$result"
echo "$result: $crop"

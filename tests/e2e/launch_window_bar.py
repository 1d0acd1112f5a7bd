#!/usr/bin/env python3
"""Finds Forkwise's launch window in a screenshot of a Wayland session and checks the title bar that
Forkwise draws there itself: launch_window_bar.py EMPTY.rgb SHOT.rgb WIDTH HEIGHT

Both pictures are raw RGB, WIDTH x HEIGHT pixels. EMPTY is the session before the window was shown;
the window is where SHOT differs from it. Checked, in pixels: a width of the window's 398
and a frame of 1 on each side (Qt's own title bars are wider), a bar above the content with no
buttons on it (Qt's draws minimize, maximize and close), and the launch window's backdrop below it,
from black on the left to blue on the right. Exit code 0 when all
holds; 1 with the reason otherwise, so that a caller can poll until the window has settled."""
import sys


class Picture:
    """A raw picture, 3 bytes a pixel (ImageMagick's `stream -map rgb`)."""

    def __init__(self, path, width, height):
        with open(path, "rb") as f:
            self.data = f.read()
        self.width = width
        if len(self.data) != width * height * 3:
            raise ValueError(f"{path} does not hold {width}x{height} pixels")

    def __call__(self, x, y):
        start = (y * self.width + x) * 3
        return tuple(self.data[start:start + 3])


def check(empty_path, shot_path, width, height):
    empty = Picture(empty_path, width, height)
    shot = Picture(shot_path, width, height)
    # More than a compositor's dithering of its background, which it may draw anew.
    changed = {i // 3 for i, (a, b) in enumerate(zip(shot.data, empty.data)) if abs(a - b) > 16}
    changed = [(p % width, p // width) for p in changed]
    if not changed:
        return "no window on the screen"
    left, right = min(x for x, _ in changed), max(x for x, _ in changed)
    top, bottom = min(y for _, y in changed), max(y for _, y in changed)
    w, h = right - left + 1, bottom - top + 1
    frame = 1
    content_width, content_height = 398, 158
    if w != content_width + 2 * frame:
        return f"the window is {w} pixels wide, not {content_width} and the frame"
    bar = h - content_height - 2 * frame
    if not 14 <= bar <= 64:
        return f"the window is {h} pixels high: no bar of its own above its {content_height} pixels"
    # Right of the centred title, the bar is one colour: no button.
    bar_top, bar_bottom = top + frame, top + frame + bar
    area = {shot(x, y) for y in range(bar_top, bar_bottom) for x in range(right - frame - 60, right - frame)}
    if len(area) != 1:
        return f"the bar's right end is not plain ({len(area)} colours): a button is drawn there"
    middle = bar_bottom + content_height // 2
    dark = shot(left + frame + 1, middle)
    blue = shot(right - frame - 1, middle)
    if max(dark) > 60:
        return f"the backdrop's left edge below the bar is {dark}, not black"
    if blue[2] < 150 or blue[0] > 80 or blue[1] > 80:
        return f"the backdrop's right edge below the bar is {blue}, not blue"
    print(f"launch window at {left},{top}: {w}x{h}, bar {bar} pixels high")
    return None


if __name__ == "__main__":
    reason = check(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    if reason:
        print(reason)
        sys.exit(1)

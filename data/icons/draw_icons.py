#!/usr/bin/env python3
"""Draws the application icons as 16-colour XPM files beside this script.

MAINICON: a document at top left with arrows leading to three program windows (text, picture,
a large letter A). FILEICON: a document page with arrows leading to two program windows.
Each at 32 x 32 and 16 x 16. Run it again after changing a drawing."""

from pathlib import Path

# The 16-colour VGA palette, with one XPM character each; " " is transparent.
PALETTE = {
    "k": "#000000", "m": "#800000", "g": "#008000", "o": "#808000",
    "n": "#000080", "p": "#800080", "t": "#008080", "s": "#C0C0C0",
    "d": "#808080", "r": "#FF0000", "l": "#00FF00", "y": "#FFFF00",
    "b": "#0000FF", "f": "#FF00FF", "a": "#00FFFF", "w": "#FFFFFF",
}


class Canvas:
    def __init__(self, size):
        self.size = size
        self.pixels = [[" "] * size for _ in range(size)]

    def set(self, x, y, colour):
        if 0 <= x < self.size and 0 <= y < self.size:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with both corners included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.rect(x0, y0, x1, y0, colour)
        self.rect(x0, y1, x1, y1, colour)
        self.rect(x0, y0, x0, y1, colour)
        self.rect(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
        error = dx + dy
        while True:
            self.set(x0, y0, colour)
            if (x0, y0) == (x1, y1):
                return
            doubled = 2 * error
            if doubled >= dy:
                error += dy
                x0 += sx
            if doubled <= dx:
                error += dx
                y0 += sy

    def arrow(self, x0, y0, x1, y1, head, width, colour):
        """A shaft `width` pixels thick from (x0, y0) to the tip (x1, y1), straight or diagonal,
        with a filled head; a thick shaft grows to the right of (or below) the line."""
        sx = (x1 > x0) - (x1 < x0)
        sy = (y1 > y0) - (y1 < y0)
        px, py = (0, 1) if sx and not sy else (1, 0)
        for w in range(width):
            self.line(x0 + w * px, y0 + w * py, x1 - head * sx + w * px, y1 - head * sy + w * py, colour)
        if sx and sy:
            for i in range(head + width):
                for j in range(head + width - i):
                    self.set(x1 - i * sx, y1 - j * sy, colour)
        else:
            for k in range(head + 1):
                for j in range(-k, k + width):
                    self.set(x1 - k * sx + j * px, y1 - k * sy + j * py, colour)

    def xpm(self, name):
        used = sorted({c for row in self.pixels for c in row if c != " "})
        lines = ["/* XPM */", f"static const char* const {name}[] = {{",
                 f'"{self.size} {self.size} {len(used) + 1} 1",', '"  c None",']
        lines += [f'"{c} c {PALETTE[c]}",' for c in used]
        lines += [f'"{"".join(row)}",' for row in self.pixels]
        lines[-1] = lines[-1].rstrip(",")
        lines.append("};")
        return "\n".join(lines) + "\n"


def document(c, x0, y0, x1, y1, fold, lines_from, line_step):
    """A white page with a folded top right corner and grey lines of text."""
    c.rect(x0, y0, x1, y1, "w")
    c.frame(x0, y0, x1, y1, "k")
    for i in range(fold + 1):                     # cut the corner away, then draw the fold
        for x in range(x1 - fold + i, x1 + 1):
            c.set(x, y0 + i, " ")
    c.line(x1 - fold, y0, x1, y0 + fold, "k")
    if fold >= 3:                                 # room for the turned-down flap
        c.rect(x1 - fold, y0 + 1, x1 - fold, y0 + fold, "k")
        c.rect(x1 - fold, y0 + fold, x1 - 1, y0 + fold, "k")
        for i in range(2, fold):
            c.rect(x1 - fold + 1, y0 + i, x1 - fold + i - 1, y0 + i, "s")
    for n, y in enumerate(range(lines_from, y1 - 1, line_step)):
        right = x1 - 2 if y > y0 + fold else x1 - fold - 2
        if n % 3 == 2:
            right -= 2
        c.rect(x0 + 2, y, right, y, "d")


def window(c, x0, y0, x1, y1, title_height):
    """A program window: black border, navy title bar with its system menu box, white client."""
    c.rect(x0, y0, x1, y1, "w")
    c.frame(x0, y0, x1, y1, "k")
    c.rect(x0 + 1, y0 + 1, x1 - 1, y0 + title_height, "n")
    if title_height > 1:
        c.rect(x0 + 1, y0 + 1, x0 + title_height, y0 + title_height, "s")
    return x0 + 1, y0 + title_height + 1, x1 - 1, y1 - 1   # the client area


def text_client(c, x0, y0, x1, y1, step):
    for n, y in enumerate(range(y0 + 1, y1, step)):
        c.rect(x0 + 1, y, x1 - 1 - (n % 2) * 2, y, "k")


def picture_client(c, x0, y0, x1, y1, sun):
    c.rect(x0, y0, x1, y1, "a")
    mid = (y0 + y1) // 2 + 1
    for x in range(x0, x1 + 1):                   # two green hills
        hill = max(mid - abs(x - (x0 + 2)) // 2, mid + 1 - abs(x - (x1 - 2)) // 2)
        c.rect(x, min(hill + 1, y1), x, y1, "g")
    sx, sy = x1 - sun - 1, y0 + 1
    c.rect(sx, sy, sx + sun, sy + sun, "y")
    if sun > 1:
        for x, y in ((sx, sy), (sx + sun, sy), (sx, sy + sun), (sx + sun, sy + sun)):
            c.set(x, y, "a")


GLYPHS_A = {
    32: ["....XX....",
         "...XXXX...",
         "..XX..XX..",
         "..XX..XX..",
         ".XXXXXXXX.",
         ".XXXXXXXX.",
         "XX......XX",
         "XX......XX"],
    16: [".X.",
         "X.X",
         "XXX",
         "X.X"],
}


def letter_a(c, x0, y0, x1, y1, size):
    """A large capital A in the middle of the box."""
    glyph = GLYPHS_A[size]
    left = x0 + (x1 - x0 + 1 - len(glyph[0])) // 2
    top = y0 + (y1 - y0 + 1 - len(glyph)) // 2
    for dy, row in enumerate(glyph):
        for dx, bit in enumerate(row):
            if bit == "X":
                c.set(left + dx, top + dy, "k")


def main_icon_32():
    c = Canvas(32)
    document(c, 0, 0, 11, 12, 3, 5, 2)
    text_client(c, *window(c, 18, 0, 31, 12, 2), 2)
    picture_client(c, *window(c, 0, 19, 13, 31, 2), 3)
    letter_a(c, *window(c, 18, 19, 31, 31, 2), 32)
    c.arrow(12, 5, 17, 5, 2, 2, "r")
    c.arrow(5, 13, 5, 18, 2, 2, "r")
    c.arrow(12, 13, 17, 18, 2, 2, "r")
    return c


def main_icon_16():
    c = Canvas(16)
    document(c, 0, 0, 5, 6, 2, 3, 2)
    text_client(c, *window(c, 9, 0, 15, 6, 1), 2)
    picture_client(c, *window(c, 0, 9, 6, 15, 1), 1)
    letter_a(c, *window(c, 8, 8, 15, 15, 1), 16)
    c.arrow(6, 3, 8, 3, 1, 1, "r")
    c.arrow(2, 7, 2, 8, 1, 1, "r")
    for x, y in ((7, 7), (6, 7), (7, 6)):           # no room for a shaft: the head alone
        c.set(x, y, "r")
    return c


def file_icon_32():
    c = Canvas(32)
    document(c, 0, 5, 12, 26, 4, 12, 2)
    text_client(c, *window(c, 18, 1, 31, 13, 2), 2)
    picture_client(c, *window(c, 18, 18, 31, 30, 2), 3)
    c.arrow(13, 7, 17, 7, 2, 2, "r")
    c.arrow(13, 23, 17, 23, 2, 2, "r")
    return c


def file_icon_16():
    c = Canvas(16)
    document(c, 0, 2, 6, 13, 2, 6, 2)
    text_client(c, *window(c, 9, 0, 15, 6, 1), 2)
    picture_client(c, *window(c, 9, 9, 15, 15, 1), 1)
    c.arrow(7, 3, 8, 3, 1, 1, "r")
    c.arrow(7, 12, 8, 12, 1, 1, "r")
    return c


if __name__ == "__main__":
    here = Path(__file__).resolve().parent
    for name, draw in (("mainicon-32", main_icon_32), ("mainicon-16", main_icon_16),
                       ("fileicon-32", file_icon_32), ("fileicon-16", file_icon_16)):
        (here / f"{name}.xpm").write_text(draw().xpm(name.replace("-", "_")))

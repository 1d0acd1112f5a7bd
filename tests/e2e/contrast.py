#!/usr/bin/env python3
"""Contrast in screenshots of a window, as WCAG computes it (1.4.3 for texts, 1.4.11 for focus
indicators). The pictures are binary PPMs of 8 bits a channel (ImageMagick's
`import -window ID -depth 8 ppm:FILE`); an area is X Y WIDTH HEIGHT in the window's pixels.

  contrast.py ground PICTURE X Y W H
      the area's ground (its most common colour) and that colour's relative luminance
  contrast.py text PICTURE X Y W H
      what the area's fullest pixels reach against its ground: a text's contrast
  contrast.py indicator FOCUSED UNFOCUSED X Y W H
      what a control's focus indicator reaches: of the pixels that differ between the control with
      the focus and without it, the contrast against the unfocused area's ground that as many of
      them as half the area's outline reach, so that a thin ring counts and a tinted face does not;
      1 where the focus changed too few pixels

Each prints its figure (ratios as N.NN) and exits 0; 2 for a picture it cannot read."""
import sys
from collections import Counter


class Picture:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        fields, position = [], 0
        while len(fields) < 4:
            while data[position : position + 1].isspace():
                position += 1
            if data[position : position + 1] == b"#":
                position = data.index(b"\n", position)
                continue
            start = position
            while not data[position : position + 1].isspace():
                position += 1
            fields.append(data[start:position])
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError(f"{path}: not a PPM of 8 bits a channel")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = data[position + 1 : position + 1 + 3 * self.width * self.height]
        if len(self.pixels) != 3 * self.width * self.height:
            raise ValueError(f"{path}: cut short")

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset : offset + 3])

    def area(self, x, y, width, height):
        """The area's pixels, row by row; the area must lie inside the picture."""
        if x < 0 or y < 0 or x + width > self.width or y + height > self.height:
            raise ValueError(f"area {x},{y} {width}x{height} outside the {self.width}x{self.height} picture")
        return [self.pixel(column, row) for row in range(y, y + height) for column in range(x, x + width)]


def channel(value):
    c = value / 255
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4


def luminance(colour):
    red, green, blue = colour
    return 0.2126 * channel(red) + 0.7152 * channel(green) + 0.0722 * channel(blue)


def contrast(one, other):
    a, b = luminance(one), luminance(other)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


def ground(pixels):
    return Counter(pixels).most_common(1)[0][0]


def main(arguments):
    command, paths = arguments[0], arguments[1:-4]
    area = [int(value) for value in arguments[-4:]]
    pictures = [Picture(path).area(*area) for path in paths]
    if command == "ground" and len(pictures) == 1:
        colour = ground(pictures[0])
        print("#%02x%02x%02x %.4f" % (*colour, luminance(colour)))
    elif command == "text" and len(pictures) == 1:
        under = ground(pictures[0])
        print("%.2f" % max(contrast(pixel, under) for pixel in pictures[0]))
    elif command == "indicator" and len(pictures) == 2:
        focused, unfocused = pictures
        under = ground(unfocused)
        changed = sorted(
            (contrast(lit, under) for lit, plain in zip(focused, unfocused) if lit != plain), reverse=True
        )
        half_outline = area[2] + area[3]
        print("%.2f" % (changed[half_outline - 1] if len(changed) >= half_outline else 1))
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except (OSError, ValueError, IndexError) as error:
        print(f"contrast.py: {error}", file=sys.stderr)
        sys.exit(2)

#!/usr/bin/env python3
"""Draws the game's two pictures as 16-colour Windows bitmaps: the splash (96 x 128) and the
title banner (200 x 80). Run it again after changing a drawing; the bitmaps are committed."""
import math
import struct
import sys
from pathlib import Path

# The 16 colours of the classic VGA palette.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
    (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GREY, RED, LIME, YELLOW, BLUE, \
    FUCHSIA, AQUA, WHITE = range(16)


class Canvas:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(int(round(a)), int(round(b))):
                    self.put(x, y, colour)

    def write_bmp(self, path):
        row_bytes = (self.width + 1) // 2
        padded = (row_bytes + 3) & ~3
        image = bytearray()
        for y in reversed(range(self.height)):  # bottom-up rows
            row = bytearray(padded)
            for x in range(self.width):
                nibble = self.pixels[y][x]
                row[x // 2] |= nibble << 4 if x % 2 == 0 else nibble
            image += row
        offset = 14 + 40 + 16 * 4
        header = struct.pack('<2sIHHI', b'BM', offset + len(image), 0, 0, offset)
        info = struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 4, 0, len(image),
                           3780, 3780, 16, 16)
        palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
        Path(path).write_bytes(header + info + palette + bytes(image))


# A 5 x 7 pixel font for the banner's letters.
GLYPHS = {
    'K': ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    'O': [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    'R': ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    'V': ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    'A': [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    'N': ["X...X", "XX..X", "X.X.X", "X.X.X", "X..XX", "X...X", "X...X"],
    'E': ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
}


def text(canvas, x, y, word, scale, colour, shadow):
    for letter in word:
        for row, line in enumerate(GLYPHS[letter]):
            for col, mark in enumerate(line):
                if mark == 'X':
                    for c, dx in ((shadow, 1), (colour, 0)):
                        canvas.rect(x + col * scale + dx, y + row * scale + dx,
                                    x + (col + 1) * scale + dx, y + (row + 1) * scale + dx, c)
        x += 6 * scale


def ball(canvas, cx, cy, r):
    canvas.disc(cx, cy, r + 1, BLACK)
    canvas.disc(cx, cy, r, WHITE)
    canvas.disc(cx + r * 0.25, cy + r * 0.25, r * 0.8, WHITE)
    # Two seams curving in from either side, with their stitches.
    for side in (-1, 1):
        for step in range(-9, 10):
            t = step / 10
            x = cx + side * (r * 0.95 - r * 0.45 * (1 - t * t))
            y = cy + t * r * 0.85
            canvas.put(int(round(x)), int(round(y)), RED)
            if step % 3 == 0:
                canvas.put(int(round(x)) - side, int(round(y)), RED)
                canvas.put(int(round(x)) + side, int(round(y)), RED)


def splash():
    c = Canvas(96, 128, NAVY)
    for (x, y) in ((10, 8), (30, 20), (70, 6), (84, 24), (52, 12), (20, 34), (76, 40)):
        c.put(x, y, WHITE)
    # The lights on their towers.
    for x in (12, 84):
        c.rect(x - 1, 16, x + 2, 58, GREY)
        c.rect(x - 6, 10, x + 7, 17, SILVER)
        for lx in range(x - 5, x + 6, 3):
            c.rect(lx, 11, lx + 2, 13, YELLOW)
            c.rect(lx, 14, lx + 2, 16, YELLOW)
    # The stands and the outfield.
    c.rect(0, 50, 96, 64, MAROON)
    for y in range(52, 64, 3):
        for x in range((y // 3) % 2, 96, 2):
            c.put(x, y, RED if (x // 2) % 3 else YELLOW)
    c.rect(0, 62, 96, 128, GREEN)
    for x in range(0, 96, 12):  # mowing stripes
        c.rect(x, 64, x + 6, 128, TEAL)
    # The infield dirt and the grass diamond inside it.
    c.polygon([(48, 68), (86, 102), (48, 128), (10, 102)], OLIVE)
    c.polygon([(48, 78), (74, 102), (48, 124), (22, 102)], GREEN)
    for (x, y) in ((48, 72), (80, 102), (16, 102)):
        c.rect(x - 2, y - 2, x + 2, y + 2, WHITE)
    c.polygon([(48, 120), (51, 123), (48, 126), (45, 123)], WHITE)
    ball(c, 48, 36, 15)
    return c


def banner():
    c = Canvas(200, 80, NAVY)
    for y in range(0, 80, 4):
        c.rect(0, y, 200, y + 2, BLUE if y < 16 else NAVY)
    c.rect(0, 62, 200, 80, GREEN)
    c.rect(0, 60, 200, 62, WHITE)
    text(c, 8, 20, "KORVANNE", 4, YELLOW, MAROON)
    ball(c, 184, 14, 10)
    for x in range(0, 200, 10):
        c.rect(x, 70, x + 5, 72, LIME)
    return c


if __name__ == '__main__':
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    splash().write_bmp(out / 'splash.bmp')
    banner().write_bmp(out / 'banner.bmp')

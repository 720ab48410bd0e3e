#!/usr/bin/env python3
"""Draws the game's desktop icon, a ball with red seams on a field-green tile, as PNG files in the
sizes of the hicolor theme and as a scalable SVG of the same shapes. Run it again after changing
the drawing; the icons are committed."""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = (16, 22, 32, 48, 64, 128, 256)
SUPERSAMPLE = 4  # samples per pixel along each axis, for smooth edges

GREEN = (34, 120, 58)
DARK_GREEN = (20, 80, 38)
CHALK = (236, 232, 214)
BALL = (250, 250, 246)
SHADE = (214, 214, 206)
SEAM = (200, 30, 36)


def colour_at(x, y):
    """The colour of the point (x, y) of the unit square, or None outside the tile."""
    # A tile with rounded corners.
    r = 0.16
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    # The ball.
    bx, by, br = 0.5, 0.5, 0.36
    dx, dy = x - bx, y - by
    d = math.hypot(dx, dy)
    if d <= br:
        # Two seams: arcs of circles centred outside the ball on either side.
        for sx in (-1, 1):
            ox = bx + sx * 0.53
            seam = abs(math.hypot(x - ox, y - by) - 0.40)
            if seam < 0.018:
                return SEAM
            # Stitches across each seam.
            if seam < 0.05:
                angle = math.atan2(y - by, x - ox)
                if abs(math.sin(angle * 22)) < 0.28:
                    return SEAM
        # A little shade at the lower right.
        return SHADE if dx + dy > br * 1.05 else BALL
    if d <= br + 0.03:
        return DARK_GREEN
    # Chalk lines of the diamond behind the ball.
    for (ax, ay), (ex, ey) in (((0.5, 0.08), (0.92, 0.5)), ((0.92, 0.5), (0.5, 0.92)),
                               ((0.5, 0.92), (0.08, 0.5)), ((0.08, 0.5), (0.5, 0.08))):
        t = max(0.0, min(1.0, ((x - ax) * (ex - ax) + (y - ay) * (ey - ay)) /
                         ((ex - ax) ** 2 + (ey - ay) ** 2)))
        if math.hypot(x - (ax + t * (ex - ax)), y - (ay + t * (ey - ay))) < 0.02:
            return CHALK
    return GREEN


def render(size):
    rows = []
    n = SUPERSAMPLE
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(n):
                for sx in range(n):
                    c = colour_at((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size)
                    if c is not None:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // (n * n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def write_png(path, size, rows):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    raw = b''.join(b'\x00' + row for row in rows)
    header = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    Path(path).write_bytes(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                           chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def hex_colour(c):
    return '#%02x%02x%02x' % c


def write_svg(path):
    """The shapes of colour_at, painted bottom to top, on a 256-unit square."""
    u = 256

    def n(v):
        return f'{v * u:.2f}'.rstrip('0').rstrip('.')

    bx, by, br = 0.5, 0.5, 0.36
    diamond = ' '.join(f'{n(x)},{n(y)}' for x, y in ((0.5, 0.08), (0.92, 0.5), (0.5, 0.92), (0.08, 0.5)))
    seams = []
    for sx in (-1, 1):
        ox = bx + sx * 0.53
        seams.append(f'<circle cx="{n(ox)}" cy="{n(by)}" r="{n(0.40)}" fill="none" '
                     f'stroke="{hex_colour(SEAM)}" stroke-width="{n(0.036)}"/>')
        # Stitches where sin(22 angle) is near 0, across the seam.
        for k in range(44):
            a = k * math.pi / 22
            x1, y1 = ox + 0.35 * math.cos(a), by + 0.35 * math.sin(a)
            x2, y2 = ox + 0.45 * math.cos(a), by + 0.45 * math.sin(a)
            seams.append(f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" '
                         f'stroke="{hex_colour(SEAM)}" stroke-width="{n(0.0103)}"/>')
    shade_from = bx + by + br * 1.05 - 1
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{u}" height="{u}" viewBox="0 0 {u} {u}">',
        f'<defs><clipPath id="ball"><circle cx="{n(bx)}" cy="{n(by)}" r="{n(br)}"/></clipPath></defs>',
        f'<rect width="{u}" height="{u}" rx="{n(0.16)}" fill="{hex_colour(GREEN)}"/>',
        f'<polygon points="{diamond}" fill="none" stroke="{hex_colour(CHALK)}" '
        f'stroke-width="{n(0.04)}"/>',
        f'<circle cx="{n(bx)}" cy="{n(by)}" r="{n(br + 0.03)}" fill="{hex_colour(DARK_GREEN)}"/>',
        f'<circle cx="{n(bx)}" cy="{n(by)}" r="{n(br)}" fill="{hex_colour(BALL)}"/>',
        '<g clip-path="url(#ball)">',
        f'<polygon points="{n(1)},{n(shade_from)} {n(1)},{n(1)} {n(shade_from)},{n(1)}" '
        f'fill="{hex_colour(SHADE)}"/>',
        *seams,
        '</g>',
        '</svg>',
    ]
    Path(path).write_text('\n'.join(lines) + '\n')


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent / 'icons'
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        write_png(out / f'korvanne-{size}.png', size, render(size))
    write_svg(out / 'korvanne.svg')


if __name__ == '__main__':
    main()

#!/usr/bin/python3
"""Packs the game's icon pictures into one Windows icon file, each size kept as PNG (which
Windows reads in icons since Vista).
    make_ico.py OUT.ico PNG..."""
import struct
import sys


def png_size(data):
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    return struct.unpack('>II', data[16:24])


def main(out, pngs):
    images = [open(path, 'rb').read() for path in pngs]
    header = struct.pack('<HHH', 0, 1, len(images))  # reserved, type 1 (icon), count
    offset = len(header) + 16 * len(images)
    entries, blobs = b'', b''
    for data in images:
        width, height = png_size(data)
        if width > 256 or height > 256:
            raise ValueError('an icon picture is at most 256 pixels wide')
        # 256 is written as 0; planes 1, 32 bits a pixel.
        entries += struct.pack('<BBBBHHII', width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset + len(blobs))
        blobs += data
    with open(out, 'wb') as ico:
        ico.write(header + entries + blobs)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2:])

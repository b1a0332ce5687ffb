#!/usr/bin/env python3
"""Writes the runtime's own digit strip: a 16-colour BMP of 156 x 17 pixels, twelve cells of
13 x 17 (the digits 0 to 9, a blank, a minus sign) drawn as lit and unlit LED segments."""
import struct
import sys

CELL_W, CELL_H, CELLS = 13, 17, 12
BLACK, LIT, UNLIT = 0, 1, 2
PALETTE = [(0, 0, 0), (255, 40, 40), (70, 0, 0)] + [(0, 0, 0)] * 13

# Segments as (x0, x1, y0, y1), inclusive.
SEGMENTS = {
    'a': (4, 8, 1, 2), 'b': (9, 10, 3, 7), 'c': (9, 10, 9, 13), 'd': (4, 8, 14, 15),
    'e': (2, 3, 9, 13), 'f': (2, 3, 3, 7), 'g': (4, 8, 8, 8),
}
LIT_SEGMENTS = ['abcdef', 'bc', 'abdeg', 'abcdg', 'bcfg', 'acdfg', 'acdefg', 'abc', 'abcdefg',
                'abcdfg', '', 'g']


def pixels():
    rows = [[BLACK] * (CELL_W * CELLS) for _ in range(CELL_H)]
    for cell, lit in enumerate(LIT_SEGMENTS):
        for name, (x0, x1, y0, y1) in SEGMENTS.items():
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    rows[y][cell * CELL_W + x] = LIT if name in lit else UNLIT
    return rows


def bmp(rows):
    width, height = len(rows[0]), len(rows)
    row_bytes = ((width * 4 + 31) // 32) * 4
    bits = b''
    for row in reversed(rows):
        packed = bytes((row[x] << 4) | (row[x + 1] if x + 1 < width else 0) for x in range(0, width, 2))
        bits += packed.ljust(row_bytes, b'\0')
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(bits), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(bits), 2835, 2835, 16, 0)
    return header + info + palette + bits


if __name__ == '__main__':
    with open(sys.argv[1], 'wb') as out:
        out.write(bmp(pixels()))

#!/usr/bin/env python3
"""Draws the pictures of the two small programs beside the authoring program, with the drawing
helpers of the authoring program's pictures, and writes a resource script that lists them.

    make_program_images.py help OUTPUT_FOLDER     the help viewer: icon and tree images
    make_program_images.py sample OUTPUT_FOLDER   the sample program: its icon
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_shell_images import (BLUE, BROWN, MAGENTA, NAVY, PAPER, SKY, WHITE, YELLOW,  # noqa: E402
                               Canvas, bmp_bytes, emblem, ico_bytes, page)


def closed_book():
    c = Canvas(16, 16, WHITE)
    c.box(2, 1, 13, 14, BLUE, NAVY)
    c.fill(3, 2, 4, 13, NAVY)
    c.fill(6, 4, 11, 5, YELLOW)
    return c


def open_book():
    c = Canvas(16, 16, WHITE)
    c.box(0, 3, 7, 13, PAPER, NAVY)
    c.box(8, 3, 15, 13, PAPER, NAVY)
    for y in (6, 8, 10):
        c.fill(2, y, 5, y, SKY)
        c.fill(10, y, 13, y, SKY)
    return c


def help_page():
    c = Canvas(16, 16, WHITE)
    page(c)
    c.fill(5, 6, 10, 6, SKY)
    c.fill(5, 9, 10, 9, SKY)
    c.fill(5, 12, 8, 12, SKY)
    return c


def help_icon(size):
    c = Canvas(size, size, MAGENTA)
    emblem(c, size // 2, size // 2, size // 2 - 1)
    scale = max(1, size // 16)
    c.text(size - 6 * scale - 1, size - 8 * scale, '?', YELLOW, scale)
    return c


def sample_icon(size):
    c = Canvas(size, size, MAGENTA)
    c.box(1, 1, size - 2, size - 2, PAPER, BROWN)
    c.fill(3, 3, size - 4, size // 4, BLUE)
    return c


def write(out, name, data):
    with open(os.path.join(out, name), 'wb') as f:
        f.write(data)
    return os.path.join(out, name).replace('\\', '/')


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ('help', 'sample'):
        sys.exit(__doc__)
    program, out = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(out, exist_ok=True)
    lines = ['/* Made by tools/make_program_images.py. */']
    if program == 'help':
        # Tree images 0 (a book), 1 (a page) and 2 come from bitmaps 134, 136 and 135.
        for number, canvas in ((134, closed_book()), (135, open_book()), (136, help_page())):
            path = write(out, 'bitmap%d.bmp' % number, bmp_bytes(canvas))
            lines.append('%d BITMAP "%s"' % (number, path))
        icon = ico_bytes([help_icon(32), help_icon(16)], MAGENTA)
    else:
        icon = ico_bytes([sample_icon(32), sample_icon(16)], MAGENTA)
    lines.append('128 ICON "%s"' % write(out, program + '.ico', icon))
    with open(os.path.join(out, program + '_images.rc'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Draws the authoring program's pictures: toolbar strips, menu and tree images, the tab
images, the background tile, the template and about pictures, the default setup picture, the
splash picture and the program icon. Writes them into the output folder with a resource script
(shell_images.rc) that lists them under their resource numbers.

    make_shell_images.py OUTPUT_FOLDER
"""
import math
import os
import struct
import sys
import zlib

MAGENTA = (255, 0, 255)
TOOLBAR_GREY = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
NAVY = (20, 40, 120)
BLUE = (40, 90, 200)
SKY = (150, 190, 240)
GREEN = (30, 150, 60)
RED = (200, 40, 40)
YELLOW = (240, 200, 40)
ORANGE = (230, 130, 30)
GREY = (128, 128, 128)
DARK = (64, 64, 64)
PAPER = (250, 250, 240)
BROWN = (150, 100, 40)


class Canvas:
    def __init__(self, width, height, background):
        self.w, self.h = width, height
        self.px = [list(background) for _ in range(width * height)]

    def put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(colour)

    def fill(self, x0, y0, x1, y1, colour):   # inclusive corners
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.px[y * self.w + x] = list(colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def box(self, x0, y0, x1, y1, inside, edge=BLACK):
        self.fill(x0, y0, x1, y1, inside)
        self.frame(x0, y0, x1, y1, edge)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def polygon(self, points, colour):
        ys = [p[1] for p in points]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            xs = []
            for i in range(len(points)):
                (xa, ya), (xb, yb) = points[i], points[(i + 1) % len(points)]
                if (ya <= y < yb) or (yb <= y < ya):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i])), int(math.floor(xs[i + 1])) + 1):
                    self.put(x, y, colour)

    def gradient(self, top, bottom):
        for y in range(self.h):
            t = y / max(1, self.h - 1)
            c = [int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)]
            for x in range(self.w):
                self.px[y * self.w + x] = list(c)

    def text(self, x, y, text, colour, scale=1):
        for ch in text:
            rows = FONT.get(ch.upper(), FONT[' '])
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit == '#':
                        self.fill(x + rx * scale, y + ry * scale,
                                  x + rx * scale + scale - 1, y + ry * scale + scale - 1, colour)
            x += 6 * scale

    def paste(self, other, x, y, transparent=None):
        for oy in range(other.h):
            for ox in range(other.w):
                c = other.px[oy * other.w + ox]
                if transparent is None or tuple(c) != transparent:
                    self.put(x + ox, y + oy, c)


FONT_ROWS = {
    'A': [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    'B': ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    'C': [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    'D': ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    'E': ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    'G': [" ####", "#    ", "#    ", "# ###", "#   #", "#   #", " ### "],
    'H': ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    'I': ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    'L': ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    'M': ["#   #", "## ##", "# # #", "#   #", "#   #", "#   #", "#   #"],
    'N': ["#   #", "##  #", "# # #", "#  ##", "#   #", "#   #", "#   #"],
    'O': [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'P': ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    'R': ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    'S': [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    'T': ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    'U': ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    'V': ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    'X': ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    'Z': ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    '1': ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    '0': [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    '.': ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    '?': [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    ' ': ["     "] * 7,
}
FONT = FONT_ROWS


# --- file writers ------------------------------------------------------------------------

def bmp_bytes(c):
    row_size = (c.w * 3 + 3) & ~3
    rows = []
    for y in range(c.h - 1, -1, -1):
        row = bytearray()
        for x in range(c.w):
            r, g, b = c.px[y * c.w + x]
            row += bytes((b, g, r))
        row += b'\0' * (row_size - len(row))
        rows.append(bytes(row))
    data = b''.join(rows)
    header = struct.pack('<IiiHHIIiiII', 40, c.w, c.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b'BM' + struct.pack('<IHHI', 14 + 40 + len(data), 0, 0, 54) + header + data


def png_bytes(c):
    raw = bytearray()
    for y in range(c.h):
        raw.append(0)
        for x in range(c.w):
            raw += bytes(c.px[y * c.w + x])

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', c.w, c.h, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def ico_bytes(canvases, transparent):
    images = []
    for c in canvases:
        xor = bytearray()
        mask_row = ((c.w + 31) // 32) * 4
        mask = bytearray()
        for y in range(c.h - 1, -1, -1):
            bits = 0
            row = bytearray(mask_row)
            for x in range(c.w):
                r, g, b = c.px[y * c.w + x]
                see_through = (r, g, b) == transparent
                xor += bytes((b, g, r, 0 if see_through else 255))
                if see_through:
                    row[x // 8] |= 0x80 >> (x % 8)
            mask += row
            del bits
        header = struct.pack('<IiiHHIIiiII', 40, c.w, c.h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append(header + bytes(xor) + bytes(mask))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack('<BBBBHHII', c.w % 256, c.h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return out + b''.join(images)


def cur_bytes(c, hot_x, hot_y):
    """A two-colour cursor: black and white pixels are drawn, every other colour is see-through."""
    row_bytes = ((c.w + 31) // 32) * 4
    xor, mask = bytearray(), bytearray()
    for y in range(c.h - 1, -1, -1):
        xrow, mrow = bytearray(row_bytes), bytearray(row_bytes)
        for x in range(c.w):
            colour = tuple(c.px[y * c.w + x])
            if colour == WHITE:
                xrow[x // 8] |= 0x80 >> (x % 8)
            elif colour != BLACK:
                mrow[x // 8] |= 0x80 >> (x % 8)
        xor += xrow
        mask += mrow
    header = struct.pack('<IiiHHIIiiII', 40, c.w, c.h * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image = header + bytes((0, 0, 0, 0, 255, 255, 255, 0)) + bytes(xor) + bytes(mask)
    return struct.pack('<HHHBBBBHHII', 0, 2, 1, c.w, c.h, 0, 0, hot_x, hot_y, len(image), 22) + image


def zoom_cursor():
    """The image viewer's magnifying glass; its hot spot is the middle of the lens (14, 13)."""
    c = Canvas(32, 32, MAGENTA)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 14, y - 13)
            if d <= 8.5:
                c.put(x, y, BLACK if d > 6.5 else (WHITE if d > 5.5 else MAGENTA))
    for k in range(8):
        for w in range(-1, 2):
            c.put(20 + k + w, 19 + k, BLACK)
    c.fill(11, 13, 17, 13, BLACK)
    c.fill(14, 10, 14, 16, BLACK)
    return c


# --- the small images (16 x 16 or 16 x 15) ----------------------------------------------------

def page(c, fold=True):
    c.box(3, 1, 12, 14, PAPER)
    if fold:
        c.fill(10, 1, 12, 3, c.px[0])
        c.line(9, 1, 12, 4, BLACK)


def glyph(name, c):
    """Draws the picture called name on a 16-wide canvas."""
    if name == 'new':
        page(c)
        c.fill(5, 6, 9, 6, SKY); c.fill(5, 9, 10, 9, SKY)
    elif name == 'open':
        c.box(1, 4, 11, 13, YELLOW, BROWN)
        c.polygon([(3, 8), (15, 8), (12, 13), (1, 13)], ORANGE)
        c.line(3, 8, 15, 8, BROWN); c.line(15, 8, 12, 13, BROWN)
    elif name == 'save':
        c.box(1, 1, 14, 14, BLUE, NAVY)
        c.fill(4, 2, 11, 6, WHITE)
        c.fill(5, 10, 10, 14, GREY)
    elif name == 'cut':
        c.line(4, 1, 10, 9, DARK); c.line(11, 1, 5, 9, DARK)
        c.frame(2, 10, 6, 14, RED); c.frame(9, 10, 13, 14, RED)
    elif name == 'copy':
        c.box(1, 1, 9, 10, PAPER); c.box(6, 5, 14, 14, PAPER)
        c.fill(8, 8, 12, 8, SKY); c.fill(8, 11, 12, 11, SKY)
    elif name == 'paste':
        c.box(2, 2, 12, 14, BROWN, DARK)
        c.fill(5, 1, 9, 3, GREY)
        c.box(6, 6, 14, 14, PAPER)
    elif name == 'print':
        c.box(4, 1, 11, 6, PAPER)
        c.box(1, 6, 14, 11, GREY, DARK)
        c.box(4, 10, 11, 14, PAPER)
        c.put(12, 8, GREEN)
    elif name == 'build':
        c.box(1, 9, 14, 14, GREY, DARK)
        c.polygon([(3, 1), (12, 1), (12, 4), (9, 4), (9, 9), (6, 9), (6, 4), (3, 4)], ORANGE)
    elif name == 'run':
        c.polygon([(4, 2), (13, 8), (4, 14)], GREEN)
        c.line(4, 2, 13, 8, DARK); c.line(4, 14, 13, 8, DARK); c.line(4, 2, 4, 14, DARK)
    elif name == 'help':
        c.disc(7.5, 7.5, 7, BLUE)
        c.text(5, 4, '?', WHITE)
    elif name == 'newobject':
        c.box(1, 4, 11, 14, WHITE, BLUE)
        c.fill(11, 0, 11, 6, YELLOW); c.fill(8, 3, 14, 3, YELLOW)
        c.line(9, 1, 13, 5, YELLOW); c.line(13, 1, 9, 5, YELLOW)
    elif name.startswith('align'):
        side = name[5:]
        if side == 'left':
            c.fill(1, 1, 1, 14, BLACK); c.box(2, 3, 9, 6, SKY, BLUE); c.box(2, 9, 13, 12, SKY, BLUE)
        elif side == 'right':
            c.fill(14, 1, 14, 14, BLACK); c.box(6, 3, 13, 6, SKY, BLUE); c.box(2, 9, 13, 12, SKY, BLUE)
        elif side == 'top':
            c.fill(1, 1, 14, 1, BLACK); c.box(3, 2, 6, 9, SKY, BLUE); c.box(9, 2, 12, 13, SKY, BLUE)
        elif side == 'bottom':
            c.fill(1, 14, 14, 14, BLACK); c.box(3, 6, 6, 13, SKY, BLUE); c.box(9, 2, 12, 13, SKY, BLUE)
        elif side == 'vcenter':
            c.fill(1, 7, 14, 7, RED); c.box(3, 4, 6, 10, SKY, BLUE); c.box(9, 1, 12, 13, SKY, BLUE)
        elif side == 'hcenter':
            c.fill(7, 1, 7, 14, RED); c.box(4, 2, 10, 5, SKY, BLUE); c.box(1, 9, 13, 12, SKY, BLUE)
    elif name == 'hspace':
        for x in (1, 6, 11):
            c.box(x, 4, x + 3, 11, SKY, BLUE)
        c.line(0, 14, 15, 14, RED)
    elif name == 'vspace':
        for y in (1, 6, 11):
            c.box(4, y, 11, y + 3, SKY, BLUE)
        c.line(14, 0, 14, 15, RED)
    elif name == 'samewidth':
        c.box(2, 2, 13, 5, SKY, BLUE); c.box(2, 9, 13, 12, SKY, BLUE)
        c.line(1, 14, 14, 14, RED)
    elif name == 'sameheight':
        c.box(2, 2, 5, 13, SKY, BLUE); c.box(9, 2, 12, 13, SKY, BLUE)
        c.line(14, 1, 14, 14, RED)
    elif name == 'samesize':
        c.box(1, 1, 6, 6, SKY, BLUE); c.box(8, 8, 13, 13, SKY, BLUE)
        c.line(1, 14, 14, 14, RED); c.line(14, 1, 14, 14, RED)
    elif name in ('tofront', 'toback', 'forward', 'backward'):
        back, front = (GREY, ORANGE) if name in ('tofront', 'forward') else (ORANGE, GREY)
        if name in ('tofront', 'toback'):
            c.box(1, 1, 9, 9, back, DARK); c.box(6, 6, 14, 14, front, DARK)
        else:
            c.box(1, 1, 8, 8, back, DARK); c.box(4, 4, 11, 11, front, DARK); c.box(7, 7, 14, 14, GREY if name == 'forward' else ORANGE, DARK)
    elif name == 'recent':
        page(c)
        c.disc(10, 10, 4, WHITE); c.frame(6, 6, 14, 14, BLUE); c.line(10, 10, 10, 7, BLACK); c.line(10, 10, 12, 10, BLACK)
    elif name == 'html':
        page(c)
        c.line(5, 8, 7, 6, BLUE); c.line(5, 8, 7, 10, BLUE); c.line(10, 6, 12, 8, BLUE); c.line(12, 8, 10, 10, BLUE)
    elif name == 'settings':
        c.disc(7.5, 7.5, 6, GREY); c.disc(7.5, 7.5, 2.5, c.px[0])
        for dx, dy in ((0, -7), (0, 7), (-7, 0), (7, 0)):
            c.fill(7 + dx // 2 * 2 - (1 if dx else 0), 7 + dy, 8 + dx, 8 + dy, GREY) if False else c.disc(7.5 + dx, 7.5 + dy, 1.5, GREY)
    elif name == 'undo':
        c.line(3, 6, 10, 6, BLUE); c.line(3, 6, 6, 3, BLUE); c.line(3, 6, 6, 9, BLUE)
        c.line(10, 6, 13, 9, BLUE); c.line(13, 9, 10, 13, BLUE); c.line(10, 13, 6, 13, BLUE)
    elif name == 'setup':
        c.box(1, 5, 14, 14, BROWN, DARK)
        c.polygon([(7, 0), (12, 5), (2, 5)], GREEN)
    elif name == 'preferences':
        c.box(1, 2, 14, 13, WHITE, DARK)
        for y, x in ((5, 5), (8, 10), (11, 7)):
            c.fill(3, y, 12, y, GREY); c.fill(x - 1, y - 1, x + 1, y + 1, BLUE)
    elif name == 'remove':
        c.line(3, 3, 12, 12, RED); c.line(3, 4, 11, 12, RED); c.line(12, 3, 3, 12, RED); c.line(12, 4, 4, 12, RED)
    elif name == 'edit':
        c.polygon([(2, 13), (4, 9), (12, 1), (14, 3), (6, 11)], YELLOW)
        c.line(2, 13, 4, 9, BLACK); c.line(2, 13, 6, 11, BLACK)
    elif name == 'refresh':
        for a in range(40, 320, 12):
            c.put(int(7.5 + 5.5 * math.cos(math.radians(a))), int(7.5 - 5.5 * math.sin(math.radians(a))), GREEN)
        c.polygon([(12, 2), (14, 7), (9, 6)], GREEN)
    elif name == 'comment':
        c.box(1, 2, 14, 11, WHITE, DARK); c.polygon([(4, 11), (8, 11), (3, 15)], DARK)
        c.fill(3, 5, 12, 5, GREEN); c.fill(3, 8, 9, 8, GREEN)
    elif name == 'uncomment':
        glyph('comment', c); c.line(1, 14, 14, 1, RED)
    elif name == 'events':
        c.polygon([(8, 1), (4, 8), (8, 8), (6, 15), (12, 6), (8, 6), (10, 1)], YELLOW)
    elif name == 'folder':
        c.box(1, 4, 14, 13, YELLOW, BROWN); c.fill(1, 2, 6, 4, YELLOW); c.frame(1, 2, 6, 4, BROWN)
    elif name == 'file':
        page(c)
    elif name == 'objcode':
        c.box(1, 4, 14, 13, YELLOW, BROWN); c.fill(1, 2, 6, 4, YELLOW); c.frame(1, 2, 6, 4, BROWN)
        c.disc(11, 11, 3, GREEN)
    elif name == 'debug':
        c.disc(7.5, 8.5, 5, RED); c.fill(6, 1, 9, 3, DARK); c.line(1, 6, 4, 8, DARK); c.line(14, 6, 11, 8, DARK)
    elif name == 'eventcode':
        page(c, False); c.fill(5, 4, 10, 4, BLUE); c.fill(5, 7, 11, 7, BLUE); c.fill(5, 10, 9, 10, BLUE)
    elif name == 'resource':
        c.box(2, 2, 13, 13, SKY, BLUE); c.disc(7.5, 7.5, 3, YELLOW)
    elif name in ('lock', 'unlock'):
        c.box(3, 7, 12, 14, YELLOW, BROWN); c.fill(7, 10, 8, 12, BROWN)
        if name == 'lock':
            c.frame(5, 2, 10, 7, DARK)
        else:
            c.frame(8, 1, 13, 7, DARK); c.fill(8, 7, 10, 7, YELLOW)
    elif name == 'tabres':
        glyph('folder', c)
    elif name == 'tabevent':
        glyph('events', c)
    elif name == 'tabobject':
        c.box(1, 3, 14, 12, WHITE, BLUE); c.fill(2, 4, 13, 5, BLUE); c.box(4, 8, 11, 10, GREY, DARK)
    else:
        raise ValueError(name)


def strip(names, height, background):
    c = Canvas(16 * len(names), height, background)
    for i, name in enumerate(names):
        one = Canvas(16, 16, background)
        glyph(name, one)
        for y in range(height):
            for x in range(16):
                c.px[y * c.w + 16 * i + x] = one.px[y * 16 + x]
    return c


def single(name, background):
    c = Canvas(16, 16, background)
    glyph(name, c)
    return c


# --- the large pictures --------------------------------------------------------------------

def tile():
    c = Canvas(337, 337, (96, 110, 140))
    for y in range(337):
        for x in range(337):
            v = int(12 * math.sin(x / 337 * 2 * math.pi * 3) * math.cos(y / 337 * 2 * math.pi * 3))
            c.px[y * 337 + x] = [96 + v, 110 + v, 140 + v]
    for k in range(0, 337, 48):
        c.line(k, 0, k, 336, (106, 120, 152)); c.line(0, k, 336, k, (106, 120, 152))
    return c


def emblem(c, cx, cy, size):
    """The product's emblem: a blue square holding a white Z."""
    c.fill(cx - size, cy - size, cx + size, cy + size, NAVY)
    c.fill(cx - size + 3, cy - size + 3, cx + size - 3, cy + size - 3, BLUE)
    s = size * 6 // 10
    w = max(2, size // 5)
    c.fill(cx - s, cy - s, cx + s, cy - s + w, WHITE)
    c.fill(cx - s, cy + s - w, cx + s, cy + s, WHITE)
    for t in range(-w // 2, w // 2 + 1):
        c.line(cx + s + t, cy - s + w, cx - s + t, cy + s - w, WHITE)


def splash():
    c = Canvas(450, 450, BLACK)
    c.gradient((30, 50, 110), (140, 170, 230))
    emblem(c, 225, 150, 70)
    c.text(225 - 3 * 6 * 8, 255, 'ZENTRIX', WHITE, 8)
    c.text(225 - 4 * 6 * 3 - 9, 330, 'VELL 1.10', YELLOW, 3)
    c.text(225 - 16 * 6, 390, 'AUTHORING STUDIO', SKY, 2)
    c.frame(0, 0, 449, 449, WHITE)
    return c


def about():
    c = Canvas(303, 409, BLACK)
    c.gradient((30, 50, 110), (150, 180, 235))
    emblem(c, 151, 110, 60)
    c.text(151 - 3 * 6 * 6, 200, 'ZENTRIX', WHITE, 6)
    c.text(151 - 9 * 6 * 2 - 6, 260, 'VELL 1.10', YELLOW, 2)
    return c


def picture_placeholder():
    c = Canvas(32, 32, WHITE)
    c.box(1, 1, 30, 30, SKY, BLUE)
    c.polygon([(3, 28), (12, 14), (19, 23), (23, 18), (28, 28)], GREEN)
    c.disc(22, 8, 4, YELLOW)
    return c


def new_control_icon():
    c = Canvas(32, 32, WHITE)
    c.box(2, 6, 25, 29, TOOLBAR_GREY, DARK)
    c.box(5, 10, 22, 15, WHITE, BLUE)
    c.box(5, 19, 14, 25, TOOLBAR_GREY, DARK)
    c.fill(26, 1, 27, 10, YELLOW); c.fill(22, 5, 31, 6, YELLOW)
    return c


def template_icon():
    c = Canvas(32, 32, WHITE)
    c.box(4, 2, 25, 29, PAPER, DARK)
    c.fill(7, 6, 22, 11, BLUE)
    c.box(7, 14, 14, 20, SKY, BLUE); c.box(16, 14, 22, 20, SKY, BLUE)
    c.fill(7, 23, 22, 24, GREY)
    return c


def setup_picture():
    c = Canvas(140, 300, BLACK)
    c.gradient((20, 40, 110), (120, 160, 230))
    emblem(c, 70, 70, 40)
    c.text(70 - 3 * 6 * 3, 140, 'SETUP', WHITE, 3)
    return c


def chooser_icon(kind):
    """The 32-pixel pictures of the object and type choosers: a built-in object, a control, a
    non-visual object."""
    c = Canvas(32, 32, WHITE)
    if kind == 'builtin':
        c.box(3, 3, 28, 28, SKY, NAVY)
        emblem(c, 16, 16, 9)
    elif kind == 'control':
        c.box(2, 5, 29, 27, TOOLBAR_GREY, DARK)
        c.fill(3, 6, 28, 9, NAVY)
        c.box(6, 13, 25, 17, WHITE, BLUE)
        c.box(6, 20, 15, 24, TOOLBAR_GREY, DARK)
    else:
        c.disc(16, 16, 12, GREEN)
        c.disc(16, 16, 8, PAPER)
        c.fill(12, 15, 20, 17, GREEN)
        c.fill(15, 12, 17, 20, GREEN)
    return c


def button_image(kind):
    """The pictures of the wizard's OK, Cancel, Help and Call Function buttons; OK and Cancel
    stand on white, Help and Call Function on pure red, which the buttons leave out."""
    c = Canvas(16, 16, WHITE if kind in ('ok', 'cancel') else (255, 0, 0))
    if kind == 'ok':
        for t in range(3):
            c.line(2, 8 + t, 6, 12 + t, GREEN); c.line(6, 12 + t, 13, 3 + t, GREEN)
    elif kind == 'cancel':
        for t in range(3):
            c.line(3 + t, 3, 12 + t, 12, RED); c.line(12 + t, 3, 3 + t, 12, RED)
    elif kind == 'help':
        c.disc(7.5, 7.5, 7, BLUE)
        c.text(5, 4, '?', WHITE)
    else:
        c.box(1, 2, 14, 13, PAPER, DARK)
        c.fill(3, 5, 6, 5, NAVY); c.fill(3, 8, 6, 8, NAVY); c.fill(3, 11, 6, 11, NAVY)
        c.polygon([(9, 5), (13, 8), (9, 11)], GREEN)
    return c


def program_icon(size):
    c = Canvas(size, size, MAGENTA)
    emblem(c, size // 2, size // 2, size // 2 - 1)
    return c


def selection_marker():
    c = Canvas(12, 12, (240, 240, 240))
    c.frame(0, 0, 11, 11, GREY)
    c.polygon([(8, 2), (8, 9), (3, 5)], NAVY)
    return c


def return_kind(colour, letter):
    c = Canvas(17, 14, MAGENTA)
    c.box(1, 0, 15, 13, colour, DARK)
    c.text(6, 3, letter, WHITE)
    return c


# --- the resource numbers (authoring/shell/shell_resource_ids.h names them) ---------------------

MAIN_TOOLBAR = ['new', 'open', 'save', 'cut', 'copy', 'paste', 'print', 'build', 'run', 'help']
DIALOG_TOOLBAR = ['newobject', 'alignleft', 'alignright', 'aligntop', 'alignbottom', 'alignvcenter',
                  'alignhcenter', 'hspace', 'vspace', 'samewidth', 'sameheight', 'samesize',
                  'tofront', 'toback', 'forward', 'backward']
MENU_IMAGES = {231: 'remove', 232: 'events', 233: 'recent', 234: 'help', 235: 'copy', 236: 'new',
               237: 'html', 238: 'print', 239: 'settings', 240: 'edit', 241: 'save', 242: 'open',
               243: 'undo', 244: 'cut', 245: 'paste', 246: 'run', 247: 'build', 248: 'setup',
               250: 'preferences', 255: 'folder', 258: 'refresh', 259: 'lock', 260: 'unlock',
               261: 'uncomment', 262: 'comment'}
TREE_IMAGES = {132: 'folder', 134: 'file', 131: 'objcode', 176: 'debug', 177: 'eventcode',
               253: 'resource'}


def main():
    out = os.path.abspath(sys.argv[1])
    os.makedirs(out, exist_ok=True)

    def here(name):
        return os.path.join(out, name).replace('\\', '/')

    bitmaps = {128: strip(MAIN_TOOLBAR, 15, TOOLBAR_GREY), 163: strip(DIALOG_TOOLBAR, 15, TOOLBAR_GREY),
               197: strip(['tabres', 'tabevent', 'tabobject'], 16, MAGENTA), 186: tile(),
               217: template_icon(), 185: about(), 152: picture_placeholder(), 174: new_control_icon()}
    for number, name in MENU_IMAGES.items():
        bitmaps[number] = single(name, MAGENTA)
    # The event editor's selection marker and the icons of the four return kinds.
    bitmaps[141] = selection_marker()
    for number, colour, letter in ((142, RED, 'V'), (144, GREEN, 'S'), (146, YELLOW, 'N'),
                                   (251, BLUE, 'U')):
        bitmaps[number] = return_kind(colour, letter)
    # The wizard's choosers: objects by group, functions by return kind, and its buttons.
    for number, kind in ((148, 'builtin'), (173, 'control'), (172, 'object')):
        bitmaps[number] = chooser_icon(kind)
    for number, colour, letter in ((201, RED, 'V'), (200, GREEN, 'S'), (149, YELLOW, 'N'),
                                   (252, BLUE, 'U')):
        one = Canvas(16, 16, WHITE)
        one.box(0, 1, 15, 14, colour, DARK)
        one.text(5, 4, letter, WHITE)
        bitmaps[number] = one
    for number, kind in ((205, 'ok'), (204, 'cancel'), (206, 'help'), (207, 'call')):
        bitmaps[number] = button_image(kind)
    for number, name in TREE_IMAGES.items():
        bitmaps[number] = single(name, WHITE)
    lines = ['/* Made by tools/make_shell_images.py. */']
    for number, canvas in sorted(bitmaps.items()):
        name = 'bitmap%d.bmp' % number
        with open(os.path.join(out, name), 'wb') as f:
            f.write(bmp_bytes(canvas))
        lines.append('%d BITMAP "%s"' % (number, here(name)))
    with open(os.path.join(out, 'setup_picture.bmp'), 'wb') as f:
        f.write(bmp_bytes(setup_picture()))
    lines.append('192 BINARY "%s"' % here('setup_picture.bmp'))
    with open(os.path.join(out, 'splash.png'), 'wb') as f:
        f.write(png_bytes(splash()))
    lines.append('265 BINARY "%s"' % here('splash.png'))
    with open(os.path.join(out, 'ztx.ico'), 'wb') as f:
        f.write(ico_bytes([program_icon(32), program_icon(16)], MAGENTA))
    lines.append('128 ICON "%s"' % here('ztx.ico'))
    with open(os.path.join(out, 'zoom.cur'), 'wb') as f:
        f.write(cur_bytes(zoom_cursor(), 14, 13))
    lines.append('166 CURSOR "%s"' % here('zoom.cur'))
    with open(os.path.join(out, 'shell_images.rc'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Reads back the pictures test_images saved, with decoders that are none of ours.

ImageMagick decodes every file to raw RGB, compared with the pixels the test expected; PNG files
are also walked chunk by chunk with their checksums, and their image data inflated with zlib.
Usage: check_saved_images.py FOLDER (holding manifest.txt).
"""
import os
import struct
import subprocess
import sys
import zlib

CONVERT = "/usr/bin/convert"   # the real one: /usr/local/bin may hold a stand-in
IDENTIFY = "/usr/bin/identify"


def decode(path):
    fmt = subprocess.run([IDENTIFY, "-format", "%m %w %h", path], check=True,
                         capture_output=True, text=True).stdout.split()
    rgb = subprocess.run([CONVERT, path, "-depth", "8", "rgb:-"], check=True,
                         capture_output=True).stdout
    return fmt[0], int(fmt[1]), int(fmt[2]), rgb


def png_chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("no PNG signature")
    at, chunks = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        crc, = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad checksum in " + kind.decode())
        chunks.append((kind.decode(), body))
        at += 12 + length
    return chunks


def check_png(path, width, height):
    chunks = png_chunks(open(path, "rb").read())
    kinds = [k for k, _ in chunks]
    problems = []
    if kinds != ["IHDR", "gAMA", "sRGB", "IDAT", "tEXt", "IEND"]:
        problems.append("chunks %s" % kinds)
    ihdr = dict(chunks)["IHDR"]
    if struct.unpack(">II", ihdr[:8]) != (width, height):
        problems.append("IHDR size")
    if dict(chunks)["tEXt"] != b"Software\0ZTX":
        problems.append("software text")
    raw = zlib.decompress(b"".join(b for k, b in chunks if k == "IDAT"))
    if len(raw) != height * (1 + 3 * width):
        problems.append("inflated %d bytes" % len(raw))
    return problems


def main(folder):
    manifest = os.path.join(folder, "manifest.txt")
    if not os.path.exists(manifest):
        print("no manifest in %s: test_images did not write its files" % folder)
        return 1
    failures = 0
    lines = [l.split() for l in open(manifest) if l.strip()]
    for name, fmt, width, height, tolerance, raw_name, first_column in lines:
        width, height, tolerance, first_column = map(int, (width, height, tolerance, first_column))
        path = os.path.join(folder, name)
        problems = []
        try:
            got_fmt, got_w, got_h, rgb = decode(path)
            expected = open(os.path.join(folder, raw_name), "rb").read()
            if (got_fmt, got_w, got_h) != (fmt, width, height):
                problems.append("decoded as %s %dx%d" % (got_fmt, got_w, got_h))
            elif len(rgb) != len(expected):
                problems.append("%d bytes of pixels" % len(rgb))
            else:
                worst = max(abs(rgb[i] - expected[i])
                            for y in range(height) for x in range(first_column, width)
                            for i in range(3 * (y * width + x), 3 * (y * width + x) + 3))
                if worst > tolerance:
                    problems.append("pixels differ by %d" % worst)
            if fmt == "PNG":
                problems += check_png(path, width, height)
        except (subprocess.CalledProcessError, ValueError, OSError) as error:
            problems.append(str(error))
        print("%-12s %s" % (name, "; ".join(problems) if problems else "ok"))
        failures += bool(problems)
    print("%d passed, %d failed" % (len(lines) - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

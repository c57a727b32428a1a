#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Tintora developers
# SPDX-License-Identifier: MIT
"""Draws the Widget Box icons of the numeric edit, the hex edit and the status lamp, pixel by pixel at each size.

Writes <CLASS>.png (24 x 24, the palette image the registrations name) and <CLASS>-<size>.png for the sizes the
Widget Box and the property editor use, 16, 22 and 32 pixels, and their doubles for a screen scaled by 2 (32, 44,
48, 64), next to this script: RGBA, named after the class in capitals like the memo's palette image. Each size is
drawn for itself, so that strokes stay whole pixels: an edit is a field with a few large characters ("1,5" for the
numeric edit, "AF" for the hex edit) and, where there is room, a caret; the lamp is its on colour in a black
frame. The memo's own 24-pixel image gets a double. Only the standard library is used; run it after changing a
drawing and commit the pictures.
"""
import pathlib
import struct
import sys
import zlib

SIZES = (16, 22, 24, 32, 44, 48, 64)
# How many pixels wide and high one pixel of a character is at each size: at 22 and 24 the characters grow in
# height only, as a whole second pixel of width would not fit.
CHARACTER_SCALE = {16: (1, 1), 22: (1, 2), 24: (1, 2), 32: (2, 2), 44: (3, 3), 48: (3, 3), 64: (4, 4)}
COLOURS = {
    ".": (0, 0, 0, 0),  # transparent
    "K": (0, 0, 0, 255),  # frame, characters
    "G": (112, 112, 112, 255),  # edit border
    "W": (255, 255, 255, 255),  # edit field
    "A": (0, 255, 255, 255),  # the lamp's default on colour
    "B": (0, 0, 160, 255),  # caret
}

# 7 rows high; "," reaches one row below the others.
GLYPHS = {
    "1": [".K.", "KK.", ".K.", ".K.", ".K.", ".K.", "KKK"],
    ",": ["..", "..", "..", "..", "..", ".K", ".K", "K."],
    "5": ["KKKKK", "K....", "KKKK.", "....K", "....K", "K...K", ".KKK."],
    "A": [".KKK.", "K...K", "K...K", "KKKKK", "K...K", "K...K", "K...K"],
    "F": ["KKKKK", "K....", "K....", "KKKK.", "K....", "K....", "K...."],
}


def blank(size):
    return [["."] * size for _ in range(size)]


def fill(pixels, left, top, right, bottom, colour):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            pixels[y][x] = colour


def edit_field(size, text):
    """A single-line edit across the whole width: grey border, white field, the text, a caret where it fits."""
    wide, high = CHARACTER_SCALE[size]
    border = max(1, wide // 2)
    pad = wide
    height = 7 * high + 2 * pad + 2 * border
    top = (size - height) // 2
    pixels = blank(size)
    fill(pixels, 0, top, size - 1, top + height - 1, "G")
    fill(pixels, border, top + border, size - 1 - border, top + height - 1 - border, "W")
    x = border + pad
    y = top + border + pad
    for char in text:
        glyph = GLYPHS[char]
        for row, line in enumerate(glyph):
            for column, colour in enumerate(line):
                if colour != ".":
                    fill(pixels, x + column * wide, y + row * high, x + (column + 1) * wide - 1,
                         y + (row + 1) * high - 1, colour)
        x += (len(glyph[0]) + 1) * wide
    caret = max(1, wide // 2)
    if x + caret <= size - 1 - border - pad:
        fill(pixels, x, y - pad // 2, x + caret - 1, y + 7 * high - 1 + pad // 2, "B")
    return pixels


def lamp(size):
    """The status lamp switched on: the on colour inside a black frame, a twelfth of the size wide."""
    side = round(size * 0.75)
    start = (size - side) // 2
    frame = max(1, round(size / 12))
    pixels = blank(size)
    fill(pixels, start, start, start + side - 1, start + side - 1, "K")
    fill(pixels, start + frame, start + frame, start + side - 1 - frame, start + side - 1 - frame, "A")
    return pixels


def doubled(rows):
    """Each pixel of a drawing as 2 x 2 pixels."""
    return [[c for c in row for _ in range(2)] for row in rows for _ in range(2)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(pixels, colours):
    size = len(pixels)
    raw = b"".join(b"\x00" + b"".join(bytes(colours[c]) for c in row) for row in pixels)
    return (
        b"\x89PNG\r\n\x1a\n"
        + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
        + chunk(b"IDAT", zlib.compress(raw, 9))
        + chunk(b"IEND", b"")
    )


def main():
    here = pathlib.Path(__file__).resolve().parent
    drawings = {
        "TNUMERICEDIT": lambda size: edit_field(size, "1,5"),
        "THEXEDIT": lambda size: edit_field(size, "AF"),
        "TANZEIGE": lamp,
    }
    for name, draw in drawings.items():
        for size in SIZES:
            suffix = "" if size == 24 else f"-{size}"
            (here / f"{name}{suffix}.png").write_bytes(png(draw(size), COLOURS))

    sys.path.insert(0, str(here.parent.parent / "components" / "images"))
    sys.dont_write_bytecode = True
    import draw_tprintablememo as memo

    colours = {key: (*rgb, 0 if key == "." else 255) for key, rgb in memo.PALETTE.items()}
    (here / "TPRINTABLEMEMO-48.png").write_bytes(png(doubled(memo.PIXELS), colours))


if __name__ == "__main__":
    main()

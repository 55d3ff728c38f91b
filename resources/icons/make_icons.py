#!/usr/bin/env python3
"""Draws the program's icon, a small electronic keyboard, as an SVG and as 16-colour PNG
files at every size a desktop asks for at 100 % to 200 % (16 to 256 pixels) plus a Windows
.ico, all from the rectangle lists below. Run it from anywhere after changing a list; the
results are kept in the repository."""

import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Colours of the standard 16-colour palette that the icon uses.
BLACK, NAVY, RED, LIME, YELLOW, SILVER, WHITE = (
    "#000000", "#000080", "#ff0000", "#00ff00", "#ffff00", "#c0c0c0", "#ffffff")

# (x, y, width, height, colour) on a 32 x 32 grid, later rectangles on top.
GRID32 = [
    (1, 7, 30, 19, BLACK),      # case outline
    (2, 8, 28, 17, NAVY),       # case
    (4, 10, 2, 2, RED),         # power light
    (8, 10, 2, 2, YELLOW),
    (12, 9, 9, 3, LIME),        # display
    (23, 10, 2, 2, SILVER),     # knobs
    (26, 10, 2, 2, SILVER),
    (2, 14, 28, 11, BLACK),     # key bed
] + [(2 + 4 * k, 14, 3, 10, WHITE) for k in range(7)] + [
    (2 + 4 * k + 2, 14, 3, 6, BLACK) for k in (0, 1, 3, 4, 5)
]

# The 16-pixel picture is drawn on its own grid: halving the 32-pixel one loses the keys.
GRID16 = [
    (0, 3, 16, 10, BLACK),
    (1, 4, 14, 8, NAVY),
    (2, 5, 1, 1, RED),
    (5, 5, 5, 1, LIME),
    (12, 5, 1, 1, SILVER),
    (1, 7, 14, 5, BLACK),
] + [(1 + 3 * k, 7, 2, 5, WHITE) for k in range(5)] + [
    (gap, 7, 2, 3, BLACK) for gap in (3, 6, 12)
]


# Every size drawn: the hicolor theme's (16, 22, 24, 32, 48, 64, 96, 128, 256) and Windows'
# small and large icons at 125 %, 150 % and 200 % (20, 24, 32; 40, 48, 64).
SIZES = (16, 20, 22, 24, 32, 40, 48, 64, 96, 128, 256)
# The sizes the Windows .ico carries.
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def edge(position, scale):
    """The first pixel whose centre lies at or past `position` grid units: a pixel takes the
    colour of the rectangle its centre falls in, so every size stays sharp, with no blend."""
    return math.ceil(position * scale - 0.5)


def raster(rects, grid, size):
    scale = size / grid
    pixels = [[None] * size for _ in range(size)]
    for x, y, w, h, colour in rects:
        for row in range(edge(y, scale), edge(y + h, scale)):
            for col in range(edge(x, scale), edge(x + w, scale)):
                pixels[row][col] = colour
    return pixels


def picture(size):
    # Below 32 pixels the 16-pixel grid keeps the keys apart.
    return raster(GRID16, 16, size) if size < 32 else raster(GRID32, 32, size)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png_bytes(pixels):
    """An indexed 4-bit PNG: palette entry 0 is transparent, the others are the colours."""
    size = len(pixels)
    colours = sorted({p for row in pixels for p in row if p is not None})
    assert len(colours) < 16, "the icon keeps to 16 colours"
    index = {c: i + 1 for i, c in enumerate(colours)}
    palette = b"\0\0\0" + b"".join(bytes.fromhex(c[1:]) for c in colours)
    alpha = b"\0" + b"\xff" * len(colours)
    raw = b""
    for row in pixels:
        line = bytearray([0])
        values = [index.get(p, 0) for p in row] + [0]
        for i in range(0, size, 2):
            line.append((values[i] << 4) | values[i + 1])
        raw += bytes(line)
    header = struct.pack(">IIBBBBB", size, size, 4, 3, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette) +
            chunk(b"tRNS", alpha) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg_text(rects, grid):
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{grid}" height="{grid}" '
             f'viewBox="0 0 {grid} {grid}" shape-rendering="crispEdges">',
             "  <title>Lumeko</title>"]
    for x, y, w, h, colour in rects:
        lines.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{colour}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def ico_bytes(images):
    """A .ico holding PNG images (read by Windows Vista and later)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(png), offset)
        data += png
        offset += len(png)
    return header + entries + data


def main():
    images = {size: png_bytes(picture(size)) for size in SIZES}
    for size, png in images.items():
        with open(os.path.join(HERE, f"lumeko-{size}.png"), "wb") as f:
            f.write(png)
    with open(os.path.join(HERE, "lumeko.svg"), "w", encoding="utf-8") as f:
        f.write(svg_text(GRID32, 32))
    with open(os.path.join(HERE, "lumeko.ico"), "wb") as f:
        f.write(ico_bytes([(size, images[size]) for size in ICO_SIZES]))


if __name__ == "__main__":
    main()

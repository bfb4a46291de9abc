"""Writes the 8-bit palette bitmaps that the static control tests load as resources.

quadrants.bmp: 16 x 16, four 8 x 8 quadrants - top left the standard 3-D grey
(192, 192, 192), top right blue, bottom left the dark 3-D grey (128, 128, 128), bottom
right red. white.bmp: 16 x 16 white.
"""
import struct
import sys
from pathlib import Path


def write_bmp(path, width, height, palette, pixel):
    stride = (width + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):      # bottom-up
        row = bytes(pixel(x, y) for x in range(width))
        rows += row + bytes(stride - width)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    colours += bytes(4 * (256 - len(palette)))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    Path(path).write_bytes(header + info + colours + rows)


def main(out_dir):
    out = Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    quadrant_palette = [(192, 192, 192), (0, 0, 255), (128, 128, 128), (255, 0, 0)]
    write_bmp(out / "quadrants.bmp", 16, 16, quadrant_palette,
              lambda x, y: (1 if x >= 8 else 0) + (2 if y >= 8 else 0))
    write_bmp(out / "white.bmp", 16, 16, [(255, 255, 255)], lambda x, y: 0)


if __name__ == "__main__":
    main(sys.argv[1])

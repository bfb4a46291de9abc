"""Draws the gallery's bitmap picture: a small 8-bit palette map, 48 x 32 pixels.

The land is the standard 3-D grey (192, 192, 192), so that the control shows it in the
current button-face colour; roads are the dark 3-D grey; a river and a lake are blue,
woods green.
"""
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 48, 32
PALETTE = [(192, 192, 192), (128, 128, 128), (40, 110, 210), (60, 150, 70), (255, 255, 255)]
LAND, ROAD, WATER, WOOD, SNOW = range(5)


def colour_at(x, y):
    if (x - 36) ** 2 + ((y - 9) * 1.4) ** 2 < 40:
        return WATER                                  # lake
    if abs(y - (20 + (x - 24) ** 2 // 60)) <= 1 and x < 40:
        return WATER                                  # river
    if (x - 10) ** 2 + (y - 8) ** 2 < 30 or (x - 14) ** 2 + (y - 26) ** 2 < 20:
        return WOOD
    if x == 28 or y == 14:
        return ROAD
    return LAND


def main(path):
    stride = (WIDTH + 3) & ~3
    rows = bytearray()
    for y in range(HEIGHT - 1, -1, -1):               # bottom-up
        rows += bytes(colour_at(x, y) for x in range(WIDTH)) + bytes(stride - WIDTH)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    colours += bytes(4 * (256 - len(PALETTE)))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(rows), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(header + info + colours + rows)


if __name__ == "__main__":
    main(sys.argv[1])

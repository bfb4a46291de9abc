"""Writes a .cur file holding one 32 x 32 monochrome image."""

import struct

SIZE = 32
BLACK, WHITE, CLEAR = 'black', 'white', 'clear'


def mask_rows(pixels, wanted):
    """One bit per pixel, rows bottom-up, 4 bytes per row; bit set where wanted(pixel)."""
    out = bytearray()
    for row in reversed(pixels):
        bits = 0
        for x, p in enumerate(row):
            if wanted(p):
                bits |= 1 << (SIZE - 1 - x)
        out += struct.pack('>I', bits)
    return bytes(out)


def cursor_bytes(pixels, hot_spot):
    """pixels: SIZE rows of SIZE values out of BLACK, WHITE, CLEAR."""
    assert len(pixels) == SIZE and all(len(row) == SIZE for row in pixels)
    # Clear pixels keep the screen (AND 1, XOR 0); black and white replace it (AND 0).
    xor_mask = mask_rows(pixels, lambda p: p == WHITE)
    and_mask = mask_rows(pixels, lambda p: p == CLEAR)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, 2 * SIZE, 1, 1, 0,
                         len(xor_mask) + len(and_mask), 0, 0, 2, 0)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = header + colours + xor_mask + and_mask

    directory = struct.pack('<HHH', 0, 2, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 2, 0, hot_spot[0], hot_spot[1],
                        len(image), len(directory) + 16)
    return directory + entry + image


def write_cursor(path, pixels, hot_spot):
    with open(path, 'wb') as out:
        out.write(cursor_bytes(pixels, hot_spot))

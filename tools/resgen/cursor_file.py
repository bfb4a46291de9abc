"""Writes a .cur file holding one monochrome image per size: the 32 x 32 drawing, and the same
drawing enlarged for higher DPIs (48 at 144 DPI, 64 at 192 DPI)."""

import struct

SIZE = 32
SIZES = (32, 48, 64)
BLACK, WHITE, CLEAR = 'black', 'white', 'clear'


def scaled_pixels(pixels, size):
    """The drawing at size x size, each target pixel taking the drawn pixel it falls in."""
    return [[pixels[y * SIZE // size][x * SIZE // size] for x in range(size)] for y in range(size)]


def scaled_hot_spot(hot_spot, size):
    """The target pixel at the centre of the drawn hot-spot pixel."""
    return tuple((2 * h + 1) * size // (2 * SIZE) for h in hot_spot)


def mask_rows(pixels, wanted):
    """One bit per pixel, rows bottom-up, padded to 4 bytes; bit set where wanted(pixel)."""
    size = len(pixels)
    stride = (size + 31) // 32 * 4
    out = bytearray()
    for row in reversed(pixels):
        bits = 0
        for x, p in enumerate(row):
            if wanted(p):
                bits |= 1 << (stride * 8 - 1 - x)
        out += bits.to_bytes(stride, 'big')
    return bytes(out)


def image_bytes(pixels):
    size = len(pixels)
    # Clear pixels keep the screen (AND 1, XOR 0); black and white replace it (AND 0).
    xor_mask = mask_rows(pixels, lambda p: p == WHITE)
    and_mask = mask_rows(pixels, lambda p: p == CLEAR)
    header = struct.pack('<IiiHHIIiiII', 40, size, 2 * size, 1, 1, 0,
                         len(xor_mask) + len(and_mask), 0, 0, 2, 0)
    colours = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    return header + colours + xor_mask + and_mask


def cursor_bytes(pixels, hot_spot):
    """pixels: SIZE rows of SIZE values out of BLACK, WHITE, CLEAR."""
    assert len(pixels) == SIZE and all(len(row) == SIZE for row in pixels)
    images = [image_bytes(scaled_pixels(pixels, size)) for size in SIZES]
    directory = struct.pack('<HHH', 0, 2, len(SIZES))
    offset = len(directory) + 16 * len(SIZES)
    entries = b''
    for size, image in zip(SIZES, images):
        hx, hy = scaled_hot_spot(hot_spot, size)
        entries += struct.pack('<BBBBHHII', size, size, 2, 0, hx, hy, len(image), offset)
        offset += len(image)
    return directory + entries + b''.join(images)


def write_cursor(path, pixels, hot_spot):
    with open(path, 'wb') as out:
        out.write(cursor_bytes(pixels, hot_spot))

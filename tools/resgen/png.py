"""Writes truecolour PNG files for the previews."""

import struct
import zlib


def _png_chunk(kind, data):
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', crc)


def write_png(path, width, height, rgb_rows):
    """rgb_rows: height rows, each a list of width (r, g, b) tuples."""
    raw = bytearray()
    for row in rgb_rows:
        raw.append(0)  # filter type: none
        for r, g, b in row:
            raw += bytes((r, g, b))
    header = struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(_png_chunk(b'IHDR', header))
        out.write(_png_chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
        out.write(_png_chunk(b'IEND', b''))

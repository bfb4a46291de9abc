"""Writes a silent RIFF AVI of uncompressed bottom-up 8-bit palette frames."""

import struct

import palette

AVIF_HASINDEX = 0x10
AVIIF_KEYFRAME = 0x10
BI_RGB = 0


def chunk(fourcc, data):
    """A RIFF chunk, padded to an even length."""
    body = struct.pack('<4sI', fourcc, len(data)) + data
    return body + (b'\0' if len(data) % 2 else b'')


def riff_list(kind, fourcc, children):
    data = fourcc + b''.join(children)
    return struct.pack('<4sI', kind, len(data)) + data


def dib_rows(canvas):
    """The canvas as DIB bits: rows bottom-up, each padded to a multiple of four bytes."""
    stride = (canvas.width + 3) & ~3
    pad = b'\0' * (stride - canvas.width)
    rows = []
    for y in range(canvas.height - 1, -1, -1):
        start = y * canvas.width
        rows.append(bytes(canvas.pixels[start:start + canvas.width]) + pad)
    return b''.join(rows)


def avi_bytes(frames, fps):
    width, height = frames[0].width, frames[0].height
    frame_size = ((width + 3) & ~3) * height
    micro_per_frame = (1000000 + fps // 2) // fps

    avih = struct.pack('<14I', micro_per_frame, frame_size * fps, 0, AVIF_HASINDEX,
                       len(frames), 0, 1, frame_size, width, height, 0, 0, 0, 0)
    strh = struct.pack('<4s4sIHHIIIIIIIIhhhh', b'vids', b'DIB ', 0, 0, 0, 0,
                       1, fps, 0, len(frames), frame_size, 0xFFFFFFFF, 0,
                       0, 0, width, height)
    strf = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 8, BI_RGB, frame_size,
                       0, 0, palette.ENTRIES, 0) + palette.rgbquads()
    hdrl = riff_list(b'LIST', b'hdrl', [
        chunk(b'avih', avih),
        riff_list(b'LIST', b'strl', [chunk(b'strh', strh), chunk(b'strf', strf)]),
    ])

    # Index offsets count from the 'movi' list type, as most readers expect.
    frame_chunks, index, offset = [], [], 4
    for frame in frames:
        bits = dib_rows(frame)
        frame_chunks.append(chunk(b'00db', bits))
        index.append(struct.pack('<4sIII', b'00db', AVIIF_KEYFRAME, offset, len(bits)))
        offset += len(frame_chunks[-1])
    movi = riff_list(b'LIST', b'movi', frame_chunks)
    idx1 = chunk(b'idx1', b''.join(index))

    return riff_list(b'RIFF', b'AVI ', [hdrl, movi, idx1])


def write_avi(path, frames, fps):
    """Every frame must have the same size."""
    assert all((f.width, f.height) == (frames[0].width, frames[0].height) for f in frames)
    with open(path, 'wb') as out:
        out.write(avi_bytes(frames, fps))

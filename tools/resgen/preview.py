"""Contact sheets of the animations and enlarged cursors, as PNG, for looking at them."""

import os

import cursor_file
import palette
import png

# What a transparent animation shows through: the dialog face.
FACE = (0xF0, 0xF0, 0xF0)
GAP = (0x60, 0x60, 0x60)
HOT_SPOT = (0xFF, 0x00, 0x00)
GAP_WIDTH = 4


def _frame_colour(index):
    return FACE if index == palette.BACKGROUND else palette.rgb(index)


def contact_sheet(frames, scale, columns):
    """Frames left to right, top to bottom, each enlarged scale times."""
    fw, fh = frames[0].width * scale, frames[0].height * scale
    rows_of_frames = (len(frames) + columns - 1) // columns
    width = columns * fw + (columns + 1) * GAP_WIDTH
    height = rows_of_frames * fh + (rows_of_frames + 1) * GAP_WIDTH
    image = [[GAP] * width for _ in range(height)]
    for n, frame in enumerate(frames):
        left = GAP_WIDTH + (n % columns) * (fw + GAP_WIDTH)
        top = GAP_WIDTH + (n // columns) * (fh + GAP_WIDTH)
        for y in range(fh):
            row = image[top + y]
            for x in range(fw):
                row[left + x] = _frame_colour(frame.get(x // scale, y // scale))
    return image


def cursor_picture(pixels, hot_spot, scale):
    """The cursor on the dialog face; when enlarged, the hot-spot pixel is framed in red."""
    colours = {cursor_file.BLACK: (0, 0, 0), cursor_file.WHITE: (255, 255, 255),
               cursor_file.CLEAR: FACE}
    size = cursor_file.SIZE * scale
    image = [[colours[pixels[y // scale][x // scale]] for x in range(size)] for y in range(size)]
    hx, hy = hot_spot[0] * scale, hot_spot[1] * scale
    for i in range(scale if scale > 2 else 0):
        for x, y in ((hx + i, hy), (hx + i, hy + scale - 1), (hx, hy + i), (hx + scale - 1, hy + i)):
            image[y][x] = HOT_SPOT
    return image


def _save(path, image):
    png.write_png(path, len(image[0]), len(image), image)


def write_animation(directory, name, frames, scale, columns=4):
    _save(os.path.join(directory, name + '.png'), contact_sheet(frames, scale, columns))
    _save(os.path.join(directory, name + '_actual.png'), contact_sheet(frames, 1, columns))


def write_cursor(directory, name, pixels, hot_spot):
    _save(os.path.join(directory, name + '.png'), cursor_picture(pixels, hot_spot, 10))
    _save(os.path.join(directory, name + '_actual.png'), cursor_picture(pixels, hot_spot, 1))

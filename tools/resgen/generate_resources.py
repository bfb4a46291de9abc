#!/usr/bin/env python3
"""Draws the library's animations and cursors.

    generate_resources.py OUTDIR [--preview DIR]

writes anim_8001.avi ... anim_8005.avi, cursor_8000.cur and cursor_8001.cur into OUTDIR,
the same bytes on every run; --preview also writes a PNG contact sheet of every
animation and an enlarged picture of every cursor into DIR.
"""

import argparse
import os
import sys

# The build runs this from the source tree: leave no byte-code there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import avi  # noqa: E402
import cursor_file  # noqa: E402
import cursors  # noqa: E402
import globe  # noqa: E402
import island  # noqa: E402
import network  # noqa: E402
import preview  # noqa: E402
import sheets  # noqa: E402

# (resource id, picture, enlargement for the preview)
ANIMATIONS = [
    (8001, globe, 6),
    (8002, island.Contours, 3),
    (8003, island.Bands, 3),
    (8004, network, 4),
    (8005, sheets, 2),
]


def _animation_frames(picture):
    frames = picture.frames()
    assert len(frames) == picture.FRAMES
    assert all((f.width, f.height) == (picture.WIDTH, picture.HEIGHT) for f in frames)
    return frames


def main(argv):
    parser = argparse.ArgumentParser(description='Draws the animations and cursors.')
    parser.add_argument('outdir')
    parser.add_argument('--preview', metavar='DIR')
    args = parser.parse_args(argv)

    os.makedirs(args.outdir, exist_ok=True)
    if args.preview:
        os.makedirs(args.preview, exist_ok=True)

    for resource_id, picture, scale in ANIMATIONS:
        name = 'anim_%d' % resource_id
        frames = _animation_frames(picture)
        avi.write_avi(os.path.join(args.outdir, name + '.avi'), frames, picture.FPS)
        if args.preview:
            preview.write_animation(args.preview, name, frames, scale)

    for resource_id, pixels, hot_spot in cursors.CURSORS:
        name = 'cursor_%d' % resource_id
        cursor_file.write_cursor(os.path.join(args.outdir, name + '.cur'), pixels, hot_spot)
        if args.preview:
            preview.write_cursor(args.preview, name, pixels, hot_spot)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))

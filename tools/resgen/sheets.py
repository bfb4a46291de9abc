"""Animation 8005: map sheets sliding in from the right and piling up one after another."""

import math

import palette as p
from raster import Canvas

WIDTH, HEIGHT, FRAMES, FPS = 288, 111, 24, 10

SHEETS = 6
FRAMES_PER_SHEET = FRAMES // SHEETS
SHEET_W, SHEET_H = 96, 64
PILE_X, PILE_Y = 36, 38          # where the first sheet lands
PILE_STEP = (7, -4)              # each later sheet lands this much further
START_X = 184                    # where a sheet first shows up
SHADOW_OFFSET = 2
# Per frame of a sheet's flight: share of the way still to go, lift above the pile.
FLIGHT = [(1.0, 6), (0.55, 5), (0.2, 3), (0.0, 0)]


def _wave(frequency, t, phase):
    return math.sin(t * frequency + phase)


def _sheet(index):
    """One map sheet: border, neat line, a little landscape and a title block."""
    sheet = Canvas(SHEET_W, SHEET_H, p.PAPER)
    sheet.frame_rect(0, 0, SHEET_W - 1, SHEET_H - 1, p.PAPER_EDGE)
    left, top, right, bottom = 4, 4, SHEET_W - 5, SHEET_H - 13
    phase = index * 1.7

    forest = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        r = 11 + 3 * _wave(3, a, phase)
        forest.append((30 + 20 * (index % 3) + r * 1.3 * math.cos(a), 20 + r * math.sin(a)))
    sheet.fill_polygon(forest, p.FOREST)

    sheet.fill_ellipse(70 - 12 * (index % 2), 36, 7, 4, p.OCEAN_LIGHT)
    river = [(x, 26 + 10 * _wave(0.09, x, phase) + 4 * _wave(0.23, x, phase * 2))
             for x in range(left, right + 1, 3)]
    sheet.polyline(river, p.RIVER, width=2)
    road = [(left + (right - left) * (i / 8), bottom - 3 - (bottom - top - 6) * (i / 8) ** 1.5
             + 3 * _wave(1.1, i, phase)) for i in range(9)]
    sheet.polyline(road, p.ROAD)
    for k in range(1, 3):
        sheet.ellipse_outline(24 + 40 * ((index + 1) % 2), 38, 4 + 4 * k, 2 + 3 * k, p.CONTOUR)

    # Clear what spilled over the neat line, then draw it and the title block.
    sheet.fill_rect(1, 1, SHEET_W - 2, top - 1, p.PAPER)
    sheet.fill_rect(1, bottom + 1, SHEET_W - 2, SHEET_H - 2, p.PAPER)
    sheet.fill_rect(1, top, left - 1, bottom, p.PAPER)
    sheet.fill_rect(right + 1, top, SHEET_W - 2, bottom, p.PAPER)
    sheet.frame_rect(left - 1, top - 1, right + 1, bottom + 1, p.DARK_GREY)
    sheet.fill_rect(left, bottom + 4, left + 30, bottom + 5, p.DARK_GREY)
    sheet.fill_rect(left, bottom + 8, left + 50, bottom + 8, p.GREY)
    sheet.fill_rect(right - 16, bottom + 4, right, bottom + 8, p.LIGHT_GREY)
    return sheet


def _landing(index):
    return PILE_X + PILE_STEP[0] * index, PILE_Y + PILE_STEP[1] * index


def _place(canvas, sheet, x, y, lift):
    """A sheet lifted `lift` pixels above its place leaves its shadow on the ground."""
    d = SHADOW_OFFSET
    canvas.fill_rect(x + d, y + d, x + SHEET_W - 1 + d, y + SHEET_H - 1 + d, p.SHADOW)
    canvas.blit(sheet, x, y - lift)


def frames():
    pictures = [_sheet(i) for i in range(SHEETS)]
    result = []
    for f in range(FRAMES):
        moving, step = divmod(f, FRAMES_PER_SHEET)
        canvas = Canvas(WIDTH, HEIGHT)
        for i in range(moving):
            _place(canvas, pictures[i], *_landing(i), 0)
        x, y = _landing(moving)
        remaining, lift = FLIGHT[step]
        _place(canvas, pictures[moving], int(round(x + (START_X - x) * remaining)), y, lift)
        result.append(canvas)
    return result

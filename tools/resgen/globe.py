"""Animation 8001: a magnifying glass moving over a globe."""

import math

import palette as p
from raster import Canvas

WIDTH, HEIGHT, FRAMES, FPS = 40, 40, 7, 3

CENTRE = (18.0, 18.0)
RADIUS = 14.0
LENS_RADIUS = 7.0
LENS_PATH_RADIUS = 6.0
MAGNIFICATION = 1.7

# Land masses in globe units (x right, y down, the globe is the unit disc).
CONTINENTS = [
    # Europe
    [(-0.25, -0.42), (-0.05, -0.62), (0.25, -0.70), (0.55, -0.60), (0.70, -0.38),
     (0.45, -0.25), (0.20, -0.30), (0.05, -0.18), (-0.15, -0.22)],
    # Africa
    [(-0.30, -0.08), (0.00, -0.12), (0.30, -0.10), (0.50, 0.05), (0.45, 0.30),
     (0.25, 0.62), (0.08, 0.72), (0.00, 0.45), (-0.10, 0.22), (-0.32, 0.12)],
    # South America at the western rim
    [(-0.95, 0.05), (-0.70, 0.08), (-0.55, 0.28), (-0.62, 0.55), (-0.78, 0.72),
     (-0.92, 0.45)],
]

LIGHTER = {p.OCEAN: p.OCEAN_LIGHT, p.GRATICULE: p.OCEAN_LIGHT, p.LAND: p.LAND_LIGHT,
           p.NAVY: p.GRATICULE, p.BACKGROUND: p.GLASS}


def _globe():
    canvas = Canvas(WIDTH, HEIGHT)
    cx, cy = CENTRE
    canvas.fill_circle(cx, cy, RADIUS, p.OCEAN)
    # Graticule: the equator, two parallels and two meridians.
    for lat in (-0.5, 0.0, 0.5):
        half = RADIUS * math.sqrt(1 - lat * lat)
        canvas.line(cx - half + 1, cy + lat * RADIUS, cx + half - 1, cy + lat * RADIUS, p.GRATICULE)
    for lon in (0.0, 0.6):
        canvas.ellipse_outline(cx, cy, RADIUS * lon + 0.01, RADIUS - 0.5, p.GRATICULE)
    for shape in CONTINENTS:
        canvas.fill_polygon([(cx + x * RADIUS, cy + y * RADIUS) for x, y in shape], p.LAND)
    canvas.ring(cx, cy, RADIUS + 0.5, RADIUS - 0.6, p.NAVY)
    return canvas


def _magnifier(canvas, globe, lx, ly):
    """Lens centred on (lx, ly) showing the globe enlarged, with its handle to the lower right."""
    inner = LENS_RADIUS - 1.6
    for y in range(int(ly - inner) - 1, int(ly + inner) + 2):
        for x in range(int(lx - inner) - 1, int(lx + inner) + 2):
            if math.hypot(x - lx, y - ly) > inner or not canvas.inside(x, y):
                continue
            sx = int(round(lx + (x - lx) / MAGNIFICATION))
            sy = int(round(ly + (y - ly) / MAGNIFICATION))
            seen = globe.get(sx, sy) if globe.inside(sx, sy) else p.BACKGROUND
            canvas.set(x, y, LIGHTER.get(seen, seen))
    canvas.ellipse_outline(lx, ly, inner - 1.2, inner - 1.2, p.WHITE, math.radians(195), math.radians(255))
    canvas.ring(lx, ly, LENS_RADIUS, inner, p.GLASS_RIM)
    d = math.sqrt(0.5)
    start, end = LENS_RADIUS + 0.5, LENS_RADIUS + 8.5
    canvas.line(lx + d * start, ly + d * start, lx + d * end, ly + d * end, p.HANDLE, width=4)
    canvas.line(lx + d * (start + 1), ly + d * (start + 1) - 1, lx + d * end - 1, ly + d * end - 1,
                p.HANDLE_LIGHT)


def frames():
    globe = _globe()
    result = []
    for i in range(FRAMES):
        angle = math.radians(200) + 2 * math.pi * i / FRAMES
        lx = CENTRE[0] + LENS_PATH_RADIUS * math.cos(angle)
        ly = CENTRE[1] + LENS_PATH_RADIUS * math.sin(angle)
        frame = globe.copy()
        _magnifier(frame, globe, lx, ly)
        result.append(frame)
    return result

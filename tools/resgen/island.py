"""Animations 8002 and 8003: an island whose contour lines appear one by one, and an
island that fills with height bands."""

import math

import palette as p
from raster import Canvas

SAMPLES = 180


class Island:
    """A wavy coastline around a centre and nested height lines that close in on a summit."""

    def __init__(self, centre, radii, harmonics, summit):
        self.centre, self.radii, self.harmonics, self.summit = centre, radii, harmonics, summit

    def _radius(self, t, level):
        wobble = 0.025 * math.sin(5 * t + 7 * level) if level else 0.0
        return 1 + sum(a * math.sin(k * t + phase) for k, a, phase in self.harmonics) + wobble

    def contour(self, level, shrink):
        """The height line at `level` (0 is the coast) scaled by `shrink` towards the summit."""
        (cx, cy), (rx, ry), (sx, sy) = self.centre, self.radii, self.summit
        points = []
        for i in range(SAMPLES):
            t = 2 * math.pi * i / SAMPLES
            r = self._radius(t, level)
            x, y = cx + rx * r * math.cos(t), cy + ry * r * math.sin(t)
            points.append((sx + (x - sx) * shrink, sy + (y - sy) * shrink))
        return points

    def shore(self, margin):
        """The coastline pushed out by `margin` pixels: the edge of the shallow water."""
        (cx, cy) = self.centre
        out = []
        for x, y in self.contour(0, 1.0):
            d = math.hypot(x - cx, y - cy)
            out.append((x + (x - cx) * margin / d, y + (y - cy) * margin / d))
        return out


def _sea_and_coast(canvas, island, fill):
    canvas.fill_polygon(island.shore(3.0), p.OCEAN_LIGHT)
    canvas.fill_polygon(island.contour(0, 1.0), fill)


class Contours:
    """8002: the coast, then one more contour line in every frame."""
    WIDTH, HEIGHT, FRAMES, FPS = 152, 86, 7, 5
    ISLAND = Island(centre=(76, 44), radii=(60, 31),
                    harmonics=[(2, 0.10, 0.5), (3, 0.08, 1.9), (5, 0.05, 0.4), (7, 0.03, 2.6),
                               (11, 0.015, 1.0)],
                    summit=(84, 40))

    @classmethod
    def frames(cls):
        lines = [cls.ISLAND.contour(k, 1 - 0.135 * k) for k in range(1, cls.FRAMES)]
        result = []
        for shown in range(cls.FRAMES):
            canvas = Canvas(cls.WIDTH, cls.HEIGHT)
            _sea_and_coast(canvas, cls.ISLAND, p.PAPER)
            for line in lines[:shown]:
                canvas.polyline(line, p.CONTOUR, closed=True)
            canvas.polyline(cls.ISLAND.contour(0, 1.0), p.COAST, width=2, closed=True)
            if shown == cls.FRAMES - 1:
                sx, sy = cls.ISLAND.summit
                canvas.fill_polygon([(sx, sy - 3), (sx + 3, sy + 2), (sx - 3, sy + 2)], p.BLACK)
            result.append(canvas)
        return result


class Bands:
    """8003: the empty island, then one more height band in every frame, lowest first."""
    WIDTH, HEIGHT, FRAMES, FPS = 130, 82, 7, 5
    ISLAND = Island(centre=(64, 41), radii=(50, 30),
                    harmonics=[(2, 0.08, 2.2), (3, 0.10, 0.3), (4, 0.04, 1.1), (6, 0.03, 2.9)],
                    summit=(56, 36))

    @classmethod
    def frames(cls):
        levels = [cls.ISLAND.contour(k, 1 - 0.155 * k) for k in range(len(p.BANDS))]
        result = []
        for shown in range(cls.FRAMES):
            canvas = Canvas(cls.WIDTH, cls.HEIGHT)
            _sea_and_coast(canvas, cls.ISLAND, p.WHITE)
            for level, colour in list(zip(levels, p.BANDS))[:shown]:
                canvas.fill_polygon(level, colour)
            canvas.polyline(cls.ISLAND.contour(0, 1.0), p.COAST, closed=True)
            result.append(canvas)
        return result

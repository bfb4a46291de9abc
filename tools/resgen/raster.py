"""Canvas: an 8-bit palette-index raster with the few drawing operations the pictures need."""

import math


class Canvas:
    """Rows top-down, one palette index per pixel; drawing outside the canvas is clipped."""

    def __init__(self, width, height, fill=0):
        self.width = width
        self.height = height
        self.pixels = bytearray([fill]) * (width * height)

    def copy(self):
        other = Canvas(self.width, self.height)
        other.pixels[:] = self.pixels
        return other

    def inside(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def set(self, x, y, colour):
        if self.inside(x, y):
            self.pixels[y * self.width + x] = colour

    def hline(self, x0, x1, y, colour):
        if not 0 <= y < self.height:
            return
        x0, x1 = max(x0, 0), min(x1, self.width - 1)
        if x0 <= x1:
            start = y * self.width
            self.pixels[start + x0:start + x1 + 1] = bytes([colour]) * (x1 - x0 + 1)

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fills the inclusive rectangle (x0, y0)-(x1, y1)."""
        for y in range(y0, y1 + 1):
            self.hline(x0, x1, y, colour)

    def frame_rect(self, x0, y0, x1, y1, colour):
        self.hline(x0, x1, y0, colour)
        self.hline(x0, x1, y1, colour)
        for y in range(y0, y1 + 1):
            self.set(x0, y, colour)
            self.set(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        """A straight line between pixel centres; wider lines stamp a round pen."""
        x0, y0, x1, y1 = (int(round(v)) for v in (x0, y0, x1, y1))
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self._stamp(x0, y0, colour, width)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def _stamp(self, x, y, colour, width):
        if width <= 1:
            self.set(x, y, colour)
            return
        radius = width / 2.0
        reach = int(math.ceil(radius))
        for oy in range(-reach, reach + 1):
            for ox in range(-reach, reach + 1):
                if ox * ox + oy * oy <= radius * radius - 0.25:
                    self.set(x + ox, y + oy, colour)

    def polyline(self, points, colour, width=1, closed=False):
        pairs = list(zip(points, points[1:]))
        if closed:
            pairs.append((points[-1], points[0]))
        for (xa, ya), (xb, yb) in pairs:
            self.line(xa, ya, xb, yb, colour, width)

    def fill_polygon(self, points, colour):
        """Even-odd scanline fill; a pixel is inside when its centre (integer point) is."""
        for y, x0, x1 in polygon_spans(points, self.height):
            self.hline(x0, x1, y, colour)

    def fill_circle(self, cx, cy, radius, colour):
        self.fill_ellipse(cx, cy, radius, radius, colour)

    def fill_ellipse(self, cx, cy, rx, ry, colour):
        for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
            t = (y - cy) / ry
            if abs(t) > 1:
                continue
            half = rx * math.sqrt(1 - t * t)
            self.hline(int(math.ceil(cx - half)), int(math.floor(cx + half)), y, colour)

    def ring(self, cx, cy, outer, inner, colour):
        """Pixels whose centre lies between the two radii."""
        for y in range(int(cy - outer) - 1, int(cy + outer) + 2):
            for x in range(int(cx - outer) - 1, int(cx + outer) + 2):
                d = math.hypot(x - cx, y - cy)
                if inner <= d <= outer:
                    self.set(x, y, colour)

    def ellipse_outline(self, cx, cy, rx, ry, colour, start=0.0, end=2 * math.pi):
        """The arc of an ellipse from angle start to end (radians, y pointing down)."""
        steps = max(16, int(4 * (rx + ry) * (end - start) / math.pi))
        for i in range(steps + 1):
            a = start + (end - start) * i / steps
            self.set(int(round(cx + rx * math.cos(a))), int(round(cy + ry * math.sin(a))), colour)

    def blit(self, source, dx, dy, transparent=None):
        """Copies source with its top-left corner at (dx, dy), skipping the transparent index."""
        if transparent is None:
            x0, x1 = max(0, -dx), min(source.width, self.width - dx)
            for y in range(max(0, -dy), min(source.height, self.height - dy)):
                if x0 < x1:
                    start, target = y * source.width, (dy + y) * self.width + dx
                    self.pixels[target + x0:target + x1] = source.pixels[start + x0:start + x1]
            return
        for y in range(source.height):
            for x in range(source.width):
                c = source.get(x, y)
                if c != transparent:
                    self.set(dx + x, dy + y, c)


def polygon_spans(points, height):
    """Yields (y, x0, x1) runs of pixels whose centres fall inside the polygon."""
    if not points:
        return
    ys = [p[1] for p in points]
    top, bottom = max(0, int(math.floor(min(ys)))), min(height - 1, int(math.ceil(max(ys))))
    edges = list(zip(points, points[1:] + points[:1]))
    for y in range(top, bottom + 1):
        crossings = []
        for (xa, ya), (xb, yb) in edges:
            if (ya <= y < yb) or (yb <= y < ya):
                crossings.append(xa + (y - ya) * (xb - xa) / (yb - ya))
        crossings.sort()
        for left, right in zip(crossings[0::2], crossings[1::2]):
            x0, x1 = int(math.ceil(left)), int(math.floor(right))
            if x0 <= x1:
                yield y, x0, x1

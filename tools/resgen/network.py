"""Animation 8004: scattered points being joined into a triangle network."""

import math

import palette as p
from raster import Canvas

WIDTH, HEIGHT, FRAMES, FPS = 114, 82, 8, 5

# Survey points (x, y, height); the heights only shade the finished triangles.
POINTS = [
    (7, 38, 10), (18, 10, 30), (20, 66, 20), (34, 36, 60), (44, 8, 40), (40, 72, 15),
    (55, 52, 70), (60, 24, 80), (70, 76, 25), (78, 9, 35), (84, 42, 65), (99, 20, 30),
    (106, 56, 20), (95, 74, 10), (26, 50, 35), (68, 40, 90),
]


def _circumcircle(a, b, c):
    (ax, ay), (bx, by), (cx, cy) = a, b, c
    d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by))
    a2, b2, c2 = ax * ax + ay * ay, bx * bx + by * by, cx * cx + cy * cy
    ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d
    uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d
    return ux, uy, math.hypot(ax - ux, ay - uy)


def delaunay(points):
    """Bowyer-Watson: triangles as sorted index triples into points."""
    big = 1000.0
    work = list(points) + [(-big, -big), (big * 2, -big), (-big, big * 2)]
    n = len(points)
    triangles = [(n, n + 1, n + 2)]
    for i, pt in enumerate(points):
        bad = []
        for tri in triangles:
            ux, uy, r = _circumcircle(*(work[v] for v in tri))
            if math.hypot(pt[0] - ux, pt[1] - uy) < r:
                bad.append(tri)
        edges = {}
        for tri in bad:
            for e in ((tri[0], tri[1]), (tri[1], tri[2]), (tri[2], tri[0])):
                key = tuple(sorted(e))
                edges[key] = edges.get(key, 0) + 1
        triangles = [t for t in triangles if t not in bad]
        triangles += [(a, b, i) for (a, b), count in sorted(edges.items()) if count == 1]
    return sorted(tuple(sorted(t)) for t in triangles if max(t) < n)


def _edges(tri):
    a, b, c = tri
    return [(a, b), (b, c), (a, c)]


def growth_order(triangles):
    """Triangles from the westernmost one outwards across shared edges, and the edges in
    the order they are first drawn."""
    order, seen = [], set()
    queue = [min(triangles, key=lambda t: sum(POINTS[v][0] for v in t))]
    while queue:
        tri = queue.pop(0)
        if tri in seen:
            continue
        seen.add(tri)
        order.append(tri)
        for other in triangles:
            if other not in seen and len(set(tri) & set(other)) == 2:
                queue.append(other)
    edges = []
    for tri in order:
        edges += [e for e in _edges(tri) if e not in edges]
    return order, edges


def _shade(tri):
    """Lit from the north-west: a tint by the slope of the triangle."""
    (x0, y0, z0), (x1, y1, z1), (x2, y2, z2) = (POINTS[v] for v in tri)
    ux, uy, uz = x1 - x0, y1 - y0, (z1 - z0) * 0.5
    vx, vy, vz = x2 - x0, y2 - y0, (z2 - z0) * 0.5
    nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
    if nz < 0:
        nx, ny, nz = -nx, -ny, -nz
    light = (-nx - ny + nz) / math.sqrt(nx * nx + ny * ny + nz * nz)
    return (p.FACET_DARK, p.FACET, p.LAND_LIGHT)[0 if light < 0.7 else 1 if light < 1.0 else 2]


def frames():
    triangles, edges = growth_order(delaunay([(x, y) for x, y, _ in POINTS]))
    result = []
    for f in range(FRAMES):
        shown = edges[:round(len(edges) * f / (FRAMES - 1))]
        canvas = Canvas(WIDTH, HEIGHT)
        for tri in triangles:
            if all(e in shown for e in _edges(tri)):
                canvas.fill_polygon([POINTS[v][:2] for v in tri], _shade(tri))
        for a, b in shown:
            canvas.line(POINTS[a][0], POINTS[a][1], POINTS[b][0], POINTS[b][1], p.EDGE)
        for x, y, _ in POINTS:
            canvas.fill_circle(x, y, 2.0, p.POINT)
        result.append(canvas)
    return result

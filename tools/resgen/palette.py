"""The palette shared by every animation: index 0 is the transparent magenta background."""

BACKGROUND = 0
BLACK = 1
WHITE = 2
DARK_GREY = 3
GREY = 4
LIGHT_GREY = 5
OCEAN = 6
OCEAN_LIGHT = 7
NAVY = 8
GRATICULE = 9
LAND = 10
LAND_LIGHT = 11
GLASS = 12
GLASS_RIM = 13
HANDLE = 14
HANDLE_LIGHT = 15
COAST = 16
CONTOUR = 17
PAPER = 18
PAPER_EDGE = 19
SHADOW = 20
RIVER = 21
ROAD = 22
FOREST = 23
POINT = 24
EDGE = 25
FACET = 26
FACET_DARK = 27
# Height bands of a relief map, lowest first.
BANDS = (28, 29, 30, 31, 32, 33)

_COLOURS = {
    BACKGROUND: (0xFF, 0x00, 0xFF),
    BLACK: (0x00, 0x00, 0x00),
    WHITE: (0xFF, 0xFF, 0xFF),
    DARK_GREY: (0x40, 0x40, 0x40),
    GREY: (0x80, 0x80, 0x80),
    LIGHT_GREY: (0xC8, 0xC8, 0xC8),
    OCEAN: (0x28, 0x64, 0xC8),
    OCEAN_LIGHT: (0x8C, 0xBE, 0xF0),
    NAVY: (0x10, 0x28, 0x70),
    GRATICULE: (0x50, 0x8C, 0xDC),
    LAND: (0x3C, 0xA0, 0x3C),
    LAND_LIGHT: (0xA0, 0xE0, 0x8C),
    GLASS: (0xD8, 0xEC, 0xF4),
    GLASS_RIM: (0x30, 0x30, 0x38),
    HANDLE: (0x70, 0x40, 0x18),
    HANDLE_LIGHT: (0xB0, 0x78, 0x40),
    COAST: (0x14, 0x46, 0xA0),
    CONTOUR: (0x96, 0x5A, 0x1E),
    PAPER: (0xFA, 0xF6, 0xE6),
    PAPER_EDGE: (0x6E, 0x6E, 0x6E),
    SHADOW: (0x8C, 0x8C, 0x8C),
    RIVER: (0x3C, 0x8C, 0xE6),
    ROAD: (0xD2, 0x28, 0x1E),
    FOREST: (0x9E, 0xD2, 0x8C),
    POINT: (0xD2, 0x1E, 0x1E),
    EDGE: (0x1E, 0x3C, 0x78),
    FACET: (0xE6, 0xF0, 0xC8),
    FACET_DARK: (0xC8, 0xDC, 0xA0),
    BANDS[0]: (0x50, 0xAA, 0x50),
    BANDS[1]: (0xA0, 0xD2, 0x6E),
    BANDS[2]: (0xEB, 0xE1, 0x8C),
    BANDS[3]: (0xE1, 0xAF, 0x5F),
    BANDS[4]: (0xB4, 0x78, 0x3C),
    BANDS[5]: (0xF5, 0xF5, 0xF0),
}

# Unused entries are black; a full table keeps every reader's palette handling simple.
ENTRIES = 256


def rgb(index):
    return _COLOURS.get(index, (0, 0, 0))


def rgbquads():
    """The 256-entry palette as BITMAPINFO RGBQUADs (blue, green, red, 0)."""
    out = bytearray()
    for i in range(ENTRIES):
        r, g, b = rgb(i)
        out += bytes((b, g, r, 0))
    return bytes(out)

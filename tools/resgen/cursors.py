"""The two cursors, drawn as 32 x 32 pixel art: '#' black, '.' white, blank transparent."""

import cursor_file

# Pointing hand; the top of the index finger is the hot spot (9, 10).
HAND = [
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "         ##",
    "        #..#",
    "        #..#",
    "        #..#",
    "        #..#",
    "        #..###",
    "        #..#..###",
    "        #..#..#..###",
    "        #..#..#..#..#",
    "   ##   #..#..#..#..#",
    "  #..#  #..#..#..#..#",
    "  #...# #...........#",
    "   #...##...........#",
    "    #...............#",
    "     #..............#",
    "      #.............#",
    "      #............#",
    "       #...........#",
    "       #..........#",
    "       #..........#",
    "       ############",
    "",
]
HAND_HOT_SPOT = (9, 10)

# Vertical double bar with arrows to the left and right; the hot spot (12, 14) is the
# centre line between the two bars.
DIVIDER = [
    "",
    "",
    "",
    "",
    "         #######",
    "         #..#..#",
    "         #..#..#",
    "         #..#..#",
    "         #..#..#",
    "      #  #..#..#  #",
    "     ##  #..#..#  ##",
    "    #.#  #..#..#  #.#",
    "   #..#  #..#..#  #..#",
    "  #...####..#..####...#",
    " #..........#..........#",
    "  #...####..#..####...#",
    "   #..#  #..#..#  #..#",
    "    #.#  #..#..#  #.#",
    "     ##  #..#..#  ##",
    "      #  #..#..#  #",
    "         #..#..#",
    "         #..#..#",
    "         #..#..#",
    "         #..#..#",
    "         #######",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
]
DIVIDER_HOT_SPOT = (12, 14)

_PIXEL = {'#': cursor_file.BLACK, '.': cursor_file.WHITE, ' ': cursor_file.CLEAR}


def pixels(art):
    """The art as rows of cursor pixels, padded to the cursor size."""
    assert len(art) == cursor_file.SIZE
    return [[_PIXEL[c] for c in row.ljust(cursor_file.SIZE)] for row in art]


# (resource id, rows of pixels, hot spot)
CURSORS = [
    (8000, pixels(HAND), HAND_HOT_SPOT),
    (8001, pixels(DIVIDER), DIVIDER_HOT_SPOT),
]

// Whether the user runs a high-contrast scheme, and the colour a control draws with:
// high_contrast_on, scheme_colour.
#pragma once

#include <windows.h>

namespace mfc_utils {

// SPI_GETHIGHCONTRAST reports HCF_HIGHCONTRASTON.
bool high_contrast_on();

// The library's own colour `normal` with high contrast off; the system colour
// `systemIndex` with it on.
COLORREF scheme_colour(COLORREF normal, int systemIndex);

} // namespace mfc_utils

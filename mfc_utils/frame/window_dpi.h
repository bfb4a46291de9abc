// The DPI a window is drawn at and the one scaling rule for the library's pixel sizes:
// window_dpi, screen_dpi, scale_to_dpi, font_height_at_dpi.
#pragma once

#include <windows.h>

namespace mfc_utils {

// Pixel sizes of the library are given for this DPI.
constexpr UINT kDefaultDpi = 96;

// Sent to a top-level window (new DPI in wParam) and to its children when it moves to a
// monitor of another DPI; older headers lack them.
constexpr UINT kWmDpiChanged = 0x02E0;
constexpr UINT kWmDpiChangedAfterParent = 0x02E3;

// The window's DPI: GetDpiForWindow where user32 has it (looked up on every call, so a
// test may answer the lookup), else the screen's LOGPIXELSY.
UINT window_dpi(HWND window);
// The screen's LOGPIXELSY.
UINT screen_dpi();

// n pixels at 96 DPI at `dpi`: MulDiv(n, dpi, 96).
inline int scale_to_dpi(int n, UINT dpi)
{
    return ::MulDiv(n, static_cast<int>(dpi), static_cast<int>(kDefaultDpi));
}

// A font's LOGFONT height made at `from` DPI, at `to`: a character height (negative) keeps
// its point size, which the height made at `from` gives back exactly (it is
// -MulDiv(points, from, 72), at least a pixel per point); a cell height scales.
int font_height_at_dpi(int height, UINT from, UINT to);

} // namespace mfc_utils

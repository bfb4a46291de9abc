// HighContrastScheme: a high-contrast colour scheme for the lifetime of the object. Wine
// refuses SPI_SETHIGHCONTRAST, so the library's import of SystemParametersInfoW answers
// SPI_GETHIGHCONTRAST with the scheme on, and SetSysColors sets every system colour.
#pragma once

#include <windows.h>

#include <vector>

#include "import_patch.h"

namespace test_support {

// The system colours set process-wide (and stored by Wine for new processes) are put
// back on every way out: use it only in programs whose cases run alone.
class HighContrastScheme {
public:
    // Every system colour is one of these four: background, text, selection, its text.
    struct Colours {
        COLORREF background;
        COLORREF text;
        COLORREF highlight;
        COLORREF highlightText;
    };
    // The usual black scheme: white text, cyan selection.
    static constexpr Colours kBlack = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(26, 235, 255), RGB(0, 0, 0)};
    // Dark blue, light yellow, green and pink: none is a colour of the standard scheme.
    static constexpr Colours kDistinct = {RGB(16, 16, 64), RGB(255, 255, 128), RGB(0, 160, 0), RGB(255, 192, 255)};

    explicit HighContrastScheme(const Colours& colours = kDistinct);
    ~HighContrastScheme();
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;

private:
    std::vector<int> m_indices;
    std::vector<COLORREF> m_saved;
    ImportPatch m_patch;
};

// c is one of the colours or, where text is smoothed, a mix of two of them.
bool scheme_or_mix(const HighContrastScheme::Colours& colours, COLORREF c);
// How many of the pixels are neither.
int foreign_pixels(const HighContrastScheme::Colours& colours, const std::vector<COLORREF>& pixels);

} // namespace test_support

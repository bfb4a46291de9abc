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
    static constexpr Colours kBlack = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 255), RGB(0, 0, 0)};

    explicit HighContrastScheme(const Colours& colours = kBlack);
    ~HighContrastScheme();
    HighContrastScheme(const HighContrastScheme&) = delete;
    HighContrastScheme& operator=(const HighContrastScheme&) = delete;

    // True when c is one of the scheme's colours.
    bool holds(COLORREF c) const;

private:
    Colours m_colours;
    std::vector<int> m_indices;
    std::vector<COLORREF> m_saved;
    ImportPatch m_patch;
};

} // namespace test_support

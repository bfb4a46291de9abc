/*
 * Puts a four-colour high-contrast scheme in place in two ways: a stub answers the library's query
 * for the high-contrast flag, and SetSysColors changes the colours themselves. The constructor
 * saves each old colour at the same position as its index, and the destructor writes them back
 * from those two lists. The pixel checks at the end take the same four colours and tell whether
 * drawn output kept to them.
 */
#include "high_contrast_scheme.h"

#include <algorithm>
#include <cstdlib>

namespace test_support {
namespace {

BOOL(WINAPI* g_realSystemParametersInfo)(UINT, UINT, PVOID, UINT) = nullptr;

BOOL WINAPI StubSystemParametersInfo(UINT action, UINT param, PVOID value, UINT winIni)
{
    // A null value falls through to the real function, since there is no structure to fill.
    if (action == SPI_GETHIGHCONTRAST && value) {
        auto* scheme = static_cast<HIGHCONTRASTW*>(value);
        scheme->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
        scheme->lpszDefaultScheme = nullptr;
        return TRUE;
    }
    return g_realSystemParametersInfo(action, param, value, winIni);
}

// Which of the four a system colour takes.
COLORREF SchemeColour(int index, const HighContrastScheme::Colours& c)
{
    switch (index) {
    case COLOR_HIGHLIGHT:
    case COLOR_HOTLIGHT:
        return c.highlight;
    case COLOR_HIGHLIGHTTEXT:
        return c.highlightText;
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT:
    case COLOR_GRAYTEXT:
    case COLOR_MENUTEXT:
    case COLOR_CAPTIONTEXT:
    case COLOR_INFOTEXT:
    // The edge colours from here to COLOR_ACTIVEBORDER take the text colour, so lines drawn with
    // them contrast with the background.
    case COLOR_WINDOWFRAME:
    case COLOR_BTNSHADOW:
    case COLOR_3DDKSHADOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_ACTIVEBORDER:
    case COLOR_INACTIVECAPTIONTEXT:
        return c.text;
    default:
        return c.background;
    }
}

} // namespace

HighContrastScheme::HighContrastScheme(const Colours& colours)
    : m_patch(::GetModuleHandleW(L"mfc_utils.dll"), "USER32.dll", "SystemParametersInfoW",
              reinterpret_cast<void*>(&StubSystemParametersInfo))
{
    g_realSystemParametersInfo = m_patch.original_as<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT)>();
    std::vector<COLORREF> scheme;
    // The old colours must be read before SetSysColors below replaces them.
    for (int i = COLOR_SCROLLBAR; i <= COLOR_MENUBAR; ++i) {
        m_indices.push_back(i);
        m_saved.push_back(::GetSysColor(i));
        scheme.push_back(SchemeColour(i, colours));
    }
    ::SetSysColors(static_cast<int>(m_indices.size()), m_indices.data(), scheme.data());
}

HighContrastScheme::~HighContrastScheme()
{
    ::SetSysColors(static_cast<int>(m_indices.size()), m_indices.data(), m_saved.data());
}

bool scheme_or_mix(const HighContrastScheme::Colours& colours, COLORREF c)
{
    const COLORREF four[] = {colours.background, colours.text, colours.highlight, colours.highlightText};
    const int channel[3] = {GetRValue(c), GetGValue(c), GetBValue(c)};
    for (COLORREF a : four)
        for (COLORREF b : four) {
            const int from[3] = {GetRValue(a), GetGValue(a), GetBValue(a)};
            const int to[3] = {GetRValue(b), GetGValue(b), GetBValue(b)};
            // The widest channel gives the most precise t. From (16, 16, 64) to (255, 255, 128)
            // red wins with a span of 239; a pixel (135, 136, 96) gives t = 119/239, about 0.498,
            // which predicts (135, 135, 95.9), within the tolerance of 3.
            int widest = 0;
            for (int i = 1; i < 3; ++i)
                if (std::abs(to[i] - from[i]) > std::abs(to[widest] - from[widest]))
                    widest = i;
            const int span = to[widest] - from[widest];
            // A zero span means a and b are equal; t = 0 then tests c against that colour alone.
            const double t = span ? double(channel[widest] - from[widest]) / span : 0.0;
            if (t < 0.0 || t > 1.0)
                continue;
            bool fits = true;
            for (int i = 0; i < 3; ++i)
                fits = fits && std::abs(channel[i] - (from[i] + t * (to[i] - from[i]))) <= 3.0;
            if (fits)
                return true;
        }
    return false;
}

int foreign_pixels(const HighContrastScheme::Colours& colours, const std::vector<COLORREF>& pixels)
{
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [&](COLORREF c) { return !scheme_or_mix(colours, c); }));
}

} // namespace test_support

#include "high_contrast_scheme.h"

namespace test_support {
namespace {

BOOL(WINAPI* g_realSystemParametersInfo)(UINT, UINT, PVOID, UINT) = nullptr;

BOOL WINAPI StubSystemParametersInfo(UINT action, UINT param, PVOID value, UINT winIni)
{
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
    : m_colours(colours),
      m_patch(::GetModuleHandleW(L"mfc_utils.dll"), "USER32.dll", "SystemParametersInfoW",
              reinterpret_cast<void*>(&StubSystemParametersInfo))
{
    g_realSystemParametersInfo = m_patch.original_as<BOOL(WINAPI*)(UINT, UINT, PVOID, UINT)>();
    std::vector<COLORREF> scheme;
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

bool HighContrastScheme::holds(COLORREF c) const
{
    return c == m_colours.background || c == m_colours.text || c == m_colours.highlight ||
           c == m_colours.highlightText;
}

} // namespace test_support

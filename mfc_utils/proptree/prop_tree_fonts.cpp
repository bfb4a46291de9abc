#include "prop_tree_fonts.h"

#include <mfc_utils/frame/window_dpi.h>

namespace {

constexpr long kRowHeight96 = 21;

// Face names of the fonts when the menu font uses a Western character set.
const wchar_t kPreferredFace[] = L"Tahoma";
const wchar_t kFallbackFace[] = L"MS Sans Serif";

int CALLBACK FindPreferredFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found)
{
    if (::lstrcmpiW(font->lfFaceName, kPreferredFace) == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    }
    return 1;
}

// The menu font with the screen's character set and, for Western sets, Tahoma when the
// system has it; its height is the screen's.
LOGFONTW ScreenRowFont()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 500;  // without the padded-border field, which every version accepts
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    const LOGFONTW& menu = metrics.lfMenuFont;

    LOGFONTW font{};
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetWindowDC(desktop);
    font.lfCharSet = static_cast<BYTE>(::GetTextCharsetInfo(screen, nullptr, 0));
    font.lfHeight = menu.lfHeight;
    font.lfWeight = menu.lfWeight;
    font.lfItalic = menu.lfItalic;
    ::lstrcpynW(font.lfFaceName, menu.lfFaceName, LF_FACESIZE);

    if (menu.lfCharSet <= SYMBOL_CHARSET) {
        bool found = false;
        ::EnumFontFamiliesW(screen, nullptr, reinterpret_cast<FONTENUMPROCW>(&FindPreferredFace),
                            reinterpret_cast<LPARAM>(&found));
        ::lstrcpynW(font.lfFaceName, found ? kPreferredFace : kFallbackFace, LF_FACESIZE);
    }
    ::ReleaseDC(desktop, screen);
    return font;
}

long TextHeight(HFONT font)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ old = ::SelectObject(screen, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

long TextHeight(const LOGFONTW& font)
{
    HFONT made = ::CreateFontIndirectW(&font);
    const long height = TextHeight(made);
    ::DeleteObject(made);
    return height;
}

} // namespace

CPropTreeFonts::CPropTreeFonts(UINT dpi) : m_nDpi(dpi), m_nRowFloor(0)
{
    const UINT screen = mfc_utils::screen_dpi();
    LOGFONTW font = ScreenRowFont();
    const LONG screenHeight = font.lfHeight;
    const LONG weight = font.lfWeight;
    font.lfHeight = ::MulDiv(screenHeight, static_cast<int>(dpi), static_cast<int>(screen));
    m_normal.CreateFontIndirect(&font);
    const long height = TextHeight(static_cast<HFONT>(m_normal.m_hObject));
    font.lfWeight = FW_BOLD;
    m_bold.CreateFontIndirect(&font);

    font.lfWeight = weight;
    font.lfHeight = ::MulDiv(screenHeight, static_cast<int>(mfc_utils::kDefaultDpi), static_cast<int>(screen));
    m_nRowFloor = height + kRowHeight96 - TextHeight(font);
}

CPropTreeFonts* CPropTreeFonts::Acquire(UINT dpi) { return CPropTreePerDpi<CPropTreeFonts>::Acquire(dpi); }

void CPropTreeFonts::Release(CPropTreeFonts* pFonts) { CPropTreePerDpi<CPropTreeFonts>::Release(pFonts); }

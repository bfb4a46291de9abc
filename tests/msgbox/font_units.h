// FontUnits: the message box's font metrics, measured by the test on its own.
#pragma once

#include <windows.h>

#include <string_view>

// Dialog base units of the system's message font and text extents in the message and
// caption fonts, read through a memory device context; at another DPI than the screen's,
// of those fonts scaled to it.
class FontUnits {
public:
    explicit FontUnits(UINT dpi = 0);
    ~FontUnits();
    FontUnits(const FontUnits&) = delete;
    FontUnits& operator=(const FontUnits&) = delete;

    int dx(int units) const { return MulDiv(units, m_baseX, 4); }
    int dy(int units) const { return MulDiv(units, m_baseY, 8); }
    int base_x() const { return m_baseX; }
    int base_y() const { return m_baseY; }
    int line_height() const;

    SIZE message_extent(std::wstring_view text) const { return extent(m_messageFont, text); }
    SIZE caption_extent(std::wstring_view text) const { return extent(m_captionFont, text); }

private:
    SIZE extent(HFONT font, std::wstring_view text) const;

    HDC m_dc = nullptr;
    HFONT m_messageFont = nullptr;
    HFONT m_captionFont = nullptr;
    int m_baseX = 0;
    int m_baseY = 0;
};

// Two thirds of the screen, the largest box before the text starts to scroll.
inline SIZE max_box_client()
{
    return SIZE{MulDiv(GetSystemMetrics(SM_CXSCREEN), 2, 3), MulDiv(GetSystemMetrics(SM_CYSCREEN), 2, 3)};
}

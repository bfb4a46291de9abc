/*
 * Measures the system's message and caption fonts through one memory DC that lives as long as the
 * object. The constructor has to make the message font before it calls message_extent, whose
 * result gives the base units that dx and dy scale by. Each measurement puts the previous font
 * back, so the destructor deletes fonts that the DC no longer holds.
 */
#include "font_units.h"

FontUnits::FontUnits(UINT dpi) : m_dc(CreateCompatibleDC(nullptr))
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    // The system's fonts at another DPI keep their point size.
    if (dpi != 0) {
        const int screen = GetDeviceCaps(m_dc, LOGPIXELSY);
        // Goes through whole points: a height of -12 at 96 DPI is 9 points, which at 144 DPI
        // becomes -18.
        for (LOGFONTW* font : {&metrics.lfMessageFont, &metrics.lfCaptionFont})
            font->lfHeight = -MulDiv(MulDiv(-font->lfHeight, 72, screen), static_cast<int>(dpi), 72);
    }
    m_messageFont = CreateFontIndirectW(&metrics.lfMessageFont);
    m_captionFont = CreateFontIndirectW(&metrics.lfCaptionFont);

    // Average width of the 52 Latin letters (rounded down) and the line height.
    const SIZE letters = message_extent(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = letters.cx / 52;
    m_baseY = letters.cy;
}

FontUnits::~FontUnits()
{
    DeleteObject(m_messageFont);
    DeleteObject(m_captionFont);
    DeleteDC(m_dc);
}

SIZE FontUnits::extent(HFONT font, std::wstring_view text) const
{
    const HGDIOBJ previous = SelectObject(m_dc, font);
    SIZE size{};
    GetTextExtentPoint32W(m_dc, text.data(), static_cast<int>(text.size()), &size);
    SelectObject(m_dc, previous);
    return size;
}

int FontUnits::line_height() const
{
    const HGDIOBJ previous = SelectObject(m_dc, m_messageFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(m_dc, &metrics);
    SelectObject(m_dc, previous);
    return metrics.tmHeight;
}

// GdiTestSurface: a 32-bpp DIB in a memory DC whose pixels the drawing tests read back.
#pragma once
#include <afxgdi.h>
#include <gtest/gtest.h>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

namespace gdi_test {

// A top-down 32-bpp DIB section selected into a memory DC, read back as COLORREFs.
class Surface {
public:
    Surface(int width, int height, COLORREF background = RGB(0x40, 0x80, 0xC0)) : m_width(width)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_bitmap.Attach(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_bits = static_cast<const uint32_t*>(bits);
        dc.CreateCompatibleDC(nullptr);
        m_previous = dc.SelectObject(&m_bitmap);
        dc.FillSolidRect(0, 0, width, height, background);
    }
    ~Surface() { dc.SelectObject(m_previous); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    COLORREF At(int x, int y) const
    {
        ::GdiFlush();
        const uint32_t pixel = m_bits[y * m_width + x];  // 0x00RRGGBB; the top byte is undefined
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

    CDC dc;

private:
    int m_width;
    CBitmap m_bitmap;
    CBitmap* m_previous = nullptr;
    const uint32_t* m_bits = nullptr;
};

struct PixelExpectation {
    int x;
    int y;
    COLORREF colour;
};

inline std::string Hex(COLORREF c)
{
    std::ostringstream os;
    os << "0x" << std::hex << std::setw(6) << std::setfill('0') << (c & 0xFFFFFF);
    return os.str();
}

// Checks every expectation and reports each wrong pixel with its coordinates.
template <size_t N>
void ExpectPixels(const Surface& surface, const PixelExpectation (&expected)[N])
{
    for (const PixelExpectation& e : expected)
        EXPECT_EQ(Hex(e.colour), Hex(surface.At(e.x, e.y))) << "at (" << e.x << ", " << e.y << ")";
}

}  // namespace gdi_test

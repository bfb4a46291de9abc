// ClientPixels: what a window shows in its client area after it painted, read back
// through its own device context.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

class ClientPixels {
public:
    // Paints whatever is invalid first.
    explicit ClientPixels(HWND hwnd)
    {
        ::UpdateWindow(hwnd);
        RECT client{};
        ::GetClientRect(hwnd, &client);
        m_width = client.right;
        m_height = client.bottom;
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), m_width, -m_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC source = ::GetDC(hwnd);
        HDC memory = ::CreateCompatibleDC(source);
        HBITMAP dib = ::CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = ::SelectObject(memory, dib);
        ::BitBlt(memory, 0, 0, m_width, m_height, source, 0, 0, SRCCOPY);
        ::GdiFlush();
        const auto* pixels = static_cast<const uint32_t*>(bits);
        m_colours.reserve(static_cast<size_t>(m_width) * m_height);
        for (int i = 0; i < m_width * m_height; ++i) {
            const uint32_t p = pixels[i];  // 0x00RRGGBB; the top byte is undefined
            m_colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
        }
        ::SelectObject(memory, old);
        ::DeleteObject(dib);
        ::DeleteDC(memory);
        ::ReleaseDC(hwnd, source);
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF at(int x, int y) const { return m_colours[static_cast<size_t>(y) * m_width + x]; }

    // How many pixels of the rectangle [left, right) x [top, bottom) have the colour.
    int count(COLORREF colour, int left, int top, int right, int bottom) const
    {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                n += at(x, y) == colour ? 1 : 0;
        return n;
    }
    int count(COLORREF colour) const { return count(colour, 0, 0, m_width, m_height); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_colours;
};

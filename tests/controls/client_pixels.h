// ClientPixels: what a window shows in its client area after it painted, read back
// through its own device context.
#pragma once

#include <windows.h>

#include <vector>

#include "window_pixels.h"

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
        m_colours = capture_client(hwnd, m_width, m_height);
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

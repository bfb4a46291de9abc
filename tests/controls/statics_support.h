// What the static control tests share: a visible pop-up parent that reflects its
// children's notifications, plain child controls made with Win32, and the pixels a
// control shows.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statics_test {

// The colours a window shows in its client area, row by row from the top left.
class Pixels {
public:
    explicit Pixels(HWND window);

    int width() const { return m_width; }
    int height() const { return m_height; }
    COLORREF at(int x, int y) const { return m_colours[static_cast<size_t>(y) * m_width + x]; }
    int count(COLORREF colour) const;
    // The smallest rectangle holding every pixel that is not `background` (empty if none).
    RECT bounds_without(const std::vector<COLORREF>& background) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<COLORREF> m_colours;
};

// A pop-up parent (a framework window, so that it hands colour and draw-item messages
// back to its children) at a fixed place on the desktop.
class StaticsHost : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A child made directly with Win32, no object attached; the GUI font unless told otherwise.
    HWND add_child(const wchar_t* className, const wchar_t* text, DWORD style, int id, int width,
                   int height, bool guiFont = true);

    CWnd parent;
};

// Paints `window` now and returns what it shows.
Pixels painted(HWND window);

std::wstring window_text(HWND window);

} // namespace statics_test

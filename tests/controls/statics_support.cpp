/*
 * Gives the static control tests a parent window and a way to read back what a control shows.
 * SetUp creates the pop-up that add_child hangs its controls on, and TearDown destroys it together
 * with those children. painted forces a synchronous repaint before it takes a Pixels snapshot; the
 * snapshot keeps its own colours, so later changes of the window don't alter its counts or bounds.
 */
#include "statics_support.h"

#include <algorithm>

#include "window_pixels.h"

namespace statics_test {

Pixels::Pixels(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    m_width = client.right;
    m_height = client.bottom;
    m_colours = capture_client(window, m_width, m_height);
}

int Pixels::count(COLORREF colour) const
{
    return static_cast<int>(std::count(m_colours.begin(), m_colours.end(), colour));
}

RECT Pixels::bounds_without(const std::vector<COLORREF>& background) const
{
    // Starts inside out, so the first pixel outside the background sets all four edges. Right and
    // bottom are exclusive: a lone pixel at (3, 5) gives {3, 5, 4, 6}.
    RECT box{m_width, m_height, 0, 0};
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            if (std::find(background.begin(), background.end(), at(x, y)) == background.end()) {
                box.left = std::min<LONG>(box.left, x);
                box.top = std::min<LONG>(box.top, y);
                box.right = std::max<LONG>(box.right, x + 1);
                box.bottom = std::max<LONG>(box.bottom, y + 1);
            }
    if (box.right <= box.left)
        return RECT{};
    return box;
}

void StaticsHost::SetUp()
{
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), L"",
                                WS_POPUP | WS_VISIBLE, 20, 20, 400, 200, nullptr, nullptr));
}

void StaticsHost::TearDown()
{
    parent.DestroyWindow();
}

HWND StaticsHost::add_child(const wchar_t* className, const wchar_t* text, DWORD style, int id,
                            int width, int height, bool guiFont)
{
    HWND child = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, 10, 10, width,
                                 height, parent.m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleW(nullptr), nullptr);
    if (guiFont)
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

Pixels painted(HWND window)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return Pixels(window);
}

std::wstring window_text(HWND window)
{
    // The extra character holds the terminator GetWindowTextW writes; the resize then cuts to the
    // count copied, so "Map" goes from 4 to 3.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace statics_test

/*
 * Builds a rich edit over a given one, with the same parent and rectangle, and gives it the whole
 * text in one call, so that a test can compare the two. The same text reader serves both controls.
 */
#include "scrolling_reference.h"

#include <richedit.h>

#include <cstddef>

std::wstring text_of(HWND window)
{
    // One extra character makes room for the terminating null; the second resize cuts it off
    // again.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

HFONT message_font()
{
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        // The size stops before the last field, a length that systems without that field accept
        // too.
        metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    return font;
}

HWND reference_beside(HWND edit, const std::wstring& text)
{
    RECT r;
    GetWindowRect(edit, &r);
    // Child windows are placed in their parent's client coordinates, not the screen's.
    MapWindowPoints(nullptr, GetParent(edit), reinterpret_cast<POINT*>(&r), 2);
    const HWND ref = CreateWindowExW(0, RICHEDIT_CLASSW, nullptr,
                                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_READONLY
                                         | ES_MULTILINE,
                                     r.left, r.top, r.right - r.left, r.bottom - r.top, GetParent(edit), nullptr,
                                     nullptr, nullptr);
    // The text mode can be changed only while the control is empty, so this comes before the text.
    SendMessageW(ref, EM_SETTEXTMODE, TM_PLAINTEXT, 0);
    SendMessageW(ref, WM_SETFONT, reinterpret_cast<WPARAM>(message_font()), FALSE);
    SendMessageW(ref, EM_EXLIMITTEXT, 0, 0x7FFFFFFF);
    SetWindowTextW(ref, text.c_str());
    SendMessageW(ref, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(GetSysColor(COLOR_BTNFACE)));
    return ref;
}

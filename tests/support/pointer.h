// The real pointer and the cursor a window sets under it: hold_pointer_at, click_at,
// cursor_answer_at, cursor_image.
#pragma once

#include <windows.h>

#include <vector>

namespace test_support {

// Puts the real pointer on a screen point and waits until it stays there: the X server
// reports pointer moves late, and a late report of an earlier place moves the pointer back.
// Returns whether it stayed there before the watchdog.
bool hold_pointer_at(POINT screen);

// Presses and releases the left button at a screen point with SendInput; the input carries
// its place, since a late report of an earlier place may still move the pointer away. The
// messages reach the queue some time after it returns.
void click_at(POINT screen);

// What `window` answers to WM_SETCURSOR (HTCLIENT, WM_MOUSEMOVE) with the pointer on
// `screen`: whether it handled the message, and the cursor then set (null when none was).
// Asked again when the pointer was moved away while the window looked at it.
struct CursorAnswer {
    bool handled = false;
    HCURSOR cursor = nullptr;
};
CursorAnswer cursor_answer_at(HWND window, POINT screen);

// A cursor's look: its size, hot spot and masks. Two handles of one image, or two copies
// loaded at one size, look the same.
struct CursorImage {
    SIZE size{};   // the width and the height of one mask
    POINT hot_spot{};
    std::vector<BYTE> masks;  // AND over XOR (monochrome), or the mask and the colour bits
    bool operator==(const CursorImage& other) const;
};
CursorImage cursor_image(HCURSOR cursor);

} // namespace test_support

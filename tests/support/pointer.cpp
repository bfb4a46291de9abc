/*
 * Moves and clicks the real pointer and captures the cursor a window shows for it. A late report
 * can undo a pointer move, so the waiting functions poll through pump_until, and cursor_answer_at
 * builds on hold_pointer_at. cursor_image turns a handle into plain data for comparison.
 */
#include "pointer.h"

#include <gtest/gtest.h>

#include "message_pump.h"

namespace test_support {
namespace {

bool pointer_is_at(POINT screen)
{
    POINT now{};
    ::GetCursorPos(&now);
    return now.x == screen.x && now.y == screen.y;
}

std::vector<BYTE> bitmap_bits(HBITMAP bitmap)
{
    BITMAP info{};
    ::GetObjectW(bitmap, sizeof(info), &info);
    std::vector<BYTE> bits(static_cast<size_t>(info.bmWidthBytes) * info.bmHeight);
    ::GetBitmapBits(bitmap, static_cast<LONG>(bits.size()), bits.data());
    return bits;
}

} // namespace

bool hold_pointer_at(POINT screen)
{
    int steady = 0;  // reads in a row that found it there
    return pump_until([&] {
        // Three hits in a row are needed; one miss restarts the count and moves the pointer again.
        if (pointer_is_at(screen))
            return ++steady == 3;
        steady = 0;
        ::SetCursorPos(screen.x, screen.y);
        return false;
    });
}

void click_at(POINT screen)
{
    INPUT input[2] = {};
    for (INPUT& i : input) {
        i.type = INPUT_MOUSE;
        // Absolute input spans 0 to 65535 across the screen: on a width of 1024, x = 512 becomes
        // 32800 and x = 1023 becomes 65535.
        i.mi.dx = MulDiv(screen.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        i.mi.dy = MulDiv(screen.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    ::SendInput(2, input, sizeof(INPUT));
}

CursorAnswer cursor_answer_at(HWND window, POINT screen)
{
    CursorAnswer answer;
    const bool answered = pump_until([&] {
        if (!hold_pointer_at(screen))
            return false;
        ::SetCursor(nullptr);
        answer.handled = ::SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window),
                                        MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)) != 0;
        answer.cursor = ::GetCursor();
        // If the pointer has moved meanwhile, the window is asked again and the answer
        // overwritten.
        return pointer_is_at(screen);
    });
    EXPECT_TRUE(answered) << "the pointer never stayed at " << screen.x << ", " << screen.y;
    return answer;
}

bool CursorImage::operator==(const CursorImage& other) const
{
    return size.cx == other.size.cx && size.cy == other.size.cy && hot_spot.x == other.hot_spot.x &&
           hot_spot.y == other.hot_spot.y && masks == other.masks;
}

CursorImage cursor_image(HCURSOR cursor)
{
    CursorImage image;
    ICONINFO info{};
    // A null cursor or a failed GetIconInfo yields the empty image, so two such results compare
    // equal.
    if (!cursor || !::GetIconInfo(cursor, &info))
        return image;
    BITMAP mask{};
    ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
    // Without a colour bitmap the AND and XOR masks are stacked in one bitmap, so a height of 64
    // means a cursor 32 high.
    image.size = {mask.bmWidth, info.hbmColor ? mask.bmHeight : mask.bmHeight / 2};
    image.hot_spot = {static_cast<LONG>(info.xHotspot), static_cast<LONG>(info.yHotspot)};
    // GetIconInfo hands over new bitmaps, which must be deleted here once their bits are read.
    image.masks = bitmap_bits(info.hbmMask);
    ::DeleteObject(info.hbmMask);
    if (info.hbmColor) {
        const std::vector<BYTE> colour = bitmap_bits(info.hbmColor);
        image.masks.insert(image.masks.end(), colour.begin(), colour.end());
        ::DeleteObject(info.hbmColor);
    }
    return image;
}

} // namespace test_support

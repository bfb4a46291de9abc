/*
 * Both captures get a device context and hand it to one helper, which copies it into a memory
 * bitmap, converts the pixels and releases the context.
 */
#include "window_pixels.h"

#include <cstdint>

namespace {

std::vector<COLORREF> capture(HWND hwnd, HDC source, int width, int height)
{
    BITMAPINFO info{};
    // The negative height puts the top row first; 32-bit pixels need no row padding, so one index
    // runs through them all.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may batch the copy, so it must finish before bits is read directly.
    GdiFlush();

    std::vector<COLORREF> colours;
    colours.reserve(static_cast<size_t>(width) * height);
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i) {
        const uint32_t p = pixels[i];  // 0x00RRGGBB; the top byte is undefined
        // COLORREF holds red in the low byte: 0x00112233 becomes 0x00332211.
        colours.push_back(RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF));
    }

    // A bitmap still selected into a context cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(hwnd, source);
    return colours;
}

} // namespace

std::vector<COLORREF> capture_client(HWND hwnd, int width, int height)
{
    return capture(hwnd, GetDC(hwnd), width, height);
}

std::vector<COLORREF> capture_window(HWND hwnd)
{
    RECT rc;
    GetWindowRect(hwnd, &rc);
    return capture(hwnd, GetWindowDC(hwnd), rc.right - rc.left, rc.bottom - rc.top);
}

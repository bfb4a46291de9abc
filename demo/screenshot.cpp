/*
 * Copies the screen area under a window into a bitmap in memory and writes that out after the two
 * BMP headers. Whatever covers the window at that moment is therefore in the picture too. The
 * result is true only if the bytes written add up to the size stated in the file header.
 */
#include "screenshot.h"


bool save_window_bitmap(HWND window, const std::wstring& path)
{
    RECT rect;
    if (!GetWindowRect(window, &rect))
        return false;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;   // bottom-up, as BMP files store rows
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of four bytes: 101 pixels take 303 bytes, so the stride is
    // 304.
    const int stride = (width * 3 + 3) & ~3;
    header.biSizeImage = stride * height;

    // The screen, not PrintWindow: that would only send WM_PRINT, which few controls answer.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    void* bits = nullptr;
    // The bare header can stand in for a BITMAPINFO because 24-bit BI_RGB has no colour table to
    // read.
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may batch calls; the copy must be finished before the pixels are read through the
    // pointer.
    GdiFlush();

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;   // "BM"
    // The pixels follow the headers directly, at 14 + 40 = 54.
    file.bfOffBits = sizeof(file) + sizeof(header);
    file.bfSize = file.bfOffBits + header.biSizeImage;
    HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD done = 0, total = 0;
    if (out != INVALID_HANDLE_VALUE) {
        WriteFile(out, &file, sizeof(file), &done, nullptr);
        total += done;
        WriteFile(out, &header, sizeof(header), &done, nullptr);
        total += done;
        WriteFile(out, bits, header.biSizeImage, &done, nullptr);
        total += done;
        CloseHandle(out);
    }
    // If the file could not be created the total stays 0 and cannot match; a short write fails in
    // the same way.
    const bool written = total == file.bfSize;

    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return written;
}

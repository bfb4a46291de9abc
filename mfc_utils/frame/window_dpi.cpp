#include <mfc_utils/frame/window_dpi.h>

namespace mfc_utils {

UINT screen_dpi()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return dpi > 0 ? static_cast<UINT>(dpi) : kDefaultDpi;
}

UINT window_dpi(HWND window)
{
    typedef UINT(WINAPI * DpiForWindow)(HWND);
    if (window) {
        if (HMODULE user = ::GetModuleHandleW(L"user32.dll")) {
            auto query = reinterpret_cast<DpiForWindow>(
                reinterpret_cast<void*>(::GetProcAddress(user, "GetDpiForWindow")));
            if (query)
                if (const UINT dpi = query(window))
                    return dpi;
        }
    }
    return screen_dpi();
}

int font_height_at_dpi(int height, UINT from, UINT to)
{
    if (height >= 0 || from == 0)
        return from != 0 ? ::MulDiv(height, static_cast<int>(to), static_cast<int>(from)) : height;
    const int points = ::MulDiv(-height, 72, static_cast<int>(from));
    return -::MulDiv(points, static_cast<int>(to), 72);
}

} // namespace mfc_utils

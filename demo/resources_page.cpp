// The library's resources and unit table: the five animations and every unit code.
#include <mfc_utils/mfc_utils.h>
#include <commctrl.h>

#include <cwchar>
#include <string>

#include "gallery_page.h"

namespace {

// Resource ids of the clips inside the library, shown from left to right in this order.
constexpr int k_anim_ids[] = {8001, 8002, 8003, 8004, 8005};

void add_child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style,
               int x, int y, int w, int h)
{
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 nullptr, nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

void build_animations(HWND parent)
{
    // The clips are resources of the DLL, so its handle goes to Animate_OpenEx, not the program's.
    // GetModuleHandleW adds no reference, so nothing is freed later.
    HINSTANCE library = GetModuleHandleW(L"mfc_utils.dll");
    add_child(parent, L"STATIC", L"Animations (resources 8001-8005)", 0, 10, 10, 300, 16);
    int x = 10;
    for (int id : k_anim_ids) {
        // Created with no size: without ACS_CENTER the control takes the size of its clip when it
        // opens one.
        HWND anim = CreateWindowExW(0, ANIMATE_CLASSW, nullptr,
                                    WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT | ACS_AUTOPLAY,
                                    x, 32, 0, 0, parent, nullptr, nullptr, nullptr);
        Animate_OpenEx(anim, library, MAKEINTRESOURCEW(id));
        RECT rc;
        GetWindowRect(anim, &rc);
        // Measured after opening, when the width is known. A clip 60 pixels wide at x = 10 puts
        // the next one at 82.
        x += rc.right - rc.left + 12;
    }
}

void build_units(HWND parent)
{
    add_child(parent, L"STATIC", L"Units: code, name, metres per unit", 0, 10, 160, 300, 16);
    for (int code = 0; code <= 12; ++code) {
        const auto units = static_cast<esriSystem::esriUnits>(code);
        std::wstring row = std::to_wstring(code) + L"  " + utils::units_description(units);
        // Code 0 is listed by name alone, without a factor.
        if (code != 0) {
            wchar_t factor[32];
            swprintf(factor, 32, L"  %.10g m", utils::meters_per_unit(units));
            row += factor;
        }
        // Seven rows to a column: code 6 lands at (10, 288), code 7 starts the second column at
        // (270, 180).
        add_child(parent, L"STATIC", row.c_str(), 0, 10 + (code / 7) * 260, 180 + (code % 7) * 18, 250, 16);
    }
}

void show_resources(HWND owner, bool tour)
{
    HWND window = create_page_window(owner, L"Resources and units", 900, 360);
    build_animations(window);
    build_units(window);
    if (!tour)
        return;                       // a person closes it
    pump_for(800);
    save_picture(window, L"resources");
    DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Resources and units", show_resources);

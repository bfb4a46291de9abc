// The gallery: the library's animations, unit table and message boxes in front of a person,
// with a screenshot of each.
//
//   gallery.exe OUTDIR          show everything, write OUTDIR\*.bmp, exit
//   gallery.exe OUTDIR --stay   the same, then keep the window open until it is closed
// The exit code is 1 when a picture could not be written.
#include <mfc_utils/mfc_utils.h>
#include <commctrl.h>
#include <shellapi.h>

#include <cwchar>
#include <string>

#include "screenshot.h"

namespace {

std::wstring g_outdir;
int g_pictures_missing = 0;

void save_picture(HWND window, const std::wstring& name)
{
    if (!save_window_bitmap(window, g_outdir + L"\\" + name + L".bmp"))
        ++g_pictures_missing;
}

struct SampleBox { const wchar_t* file; const wchar_t* text; const wchar_t* caption; UINT type; };

std::wstring long_text()
{
    std::wstring text;
    for (int line = 1; line <= 60; ++line)
        text += L"Line " + std::to_wstring(line) + L" of a report that is taller than the screen.\n";
    return text;
}

const std::wstring& report_text()
{
    static const std::wstring text = long_text();
    return text;
}

const SampleBox k_boxes[] = {
    {L"msgbox_plain", L"The layer was saved.", L"Save", MB_OK},
    {L"msgbox_question", L"Replace the existing layer file?", L"Export", MB_YESNOCANCEL | MB_ICONQUESTION},
    {L"msgbox_error", L"The table could not be opened.", L"Open table", MB_ABORTRETRYIGNORE | MB_ICONHAND | MB_HELP},
    {L"msgbox_scrolling", nullptr, L"Report", MB_OK | MB_ICONASTERISK},
};

void pump_for(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// Message boxes are modal: a CBT hook sees each one activate, a timer inside its loop takes
// the picture and presses the default button.
HHOOK g_hook;
HWND g_box;
const wchar_t* g_box_file;

void CALLBACK capture_box(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    save_picture(g_box, g_box_file);
    const LRESULT def = SendMessageW(g_box, DM_GETDEFID, 0, 0);
    PostMessageW(g_box, WM_COMMAND, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK, 0);
}

LRESULT CALLBACK on_cbt(int code, WPARAM wp, LPARAM lp)
{
    if (code == HCBT_ACTIVATE && !g_box) {
        g_box = reinterpret_cast<HWND>(wp);
        SetTimer(nullptr, 0, 400, capture_box);
    }
    return CallNextHookEx(g_hook, code, wp, lp);
}

void show_boxes(HWND owner, bool capture)
{
    for (const SampleBox& box : k_boxes) {
        g_box = nullptr;
        g_box_file = box.file;
        if (capture)
            g_hook = SetWindowsHookExW(WH_CBT, on_cbt, nullptr, GetCurrentThreadId());
        mfc_utils::MessageBoxW(owner, box.text ? box.text : report_text().c_str(), box.caption, box.type);
        if (g_hook)
            UnhookWindowsHookEx(g_hook);
        g_hook = nullptr;
    }
}

constexpr int k_id_boxes = 100;
constexpr int k_anim_ids[] = {8001, 8002, 8003, 8004, 8005};

void add_child(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style,
               int x, int y, int w, int h, int id = 0)
{
    HWND child = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
}

void build_animations(HWND parent)
{
    HINSTANCE library = GetModuleHandleW(L"mfc_utils.dll");
    add_child(parent, L"STATIC", L"Animations (resources 8001-8005)", 0, 10, 10, 300, 16);
    int x = 10;
    for (int id : k_anim_ids) {
        HWND anim = CreateWindowExW(0, ANIMATE_CLASSW, nullptr,
                                    WS_CHILD | WS_VISIBLE | ACS_TRANSPARENT | ACS_AUTOPLAY,
                                    x, 32, 0, 0, parent, nullptr, nullptr, nullptr);
        Animate_OpenEx(anim, library, MAKEINTRESOURCEW(id));
        RECT rc;
        GetWindowRect(anim, &rc);
        x += rc.right - rc.left + 12;
    }
}

void build_units(HWND parent)
{
    add_child(parent, L"STATIC", L"Units: code, name, metres per unit", 0, 10, 160, 300, 16);
    for (int code = 0; code <= 12; ++code) {
        const auto units = static_cast<esriSystem::esriUnits>(code);
        std::wstring row = std::to_wstring(code) + L"  " + utils::units_description(units);
        if (code != 0) {
            wchar_t factor[32];
            swprintf(factor, 32, L"  %.10g m", utils::meters_per_unit(units));
            row += factor;
        }
        add_child(parent, L"STATIC", row.c_str(), 0, 10 + (code / 7) * 260, 180 + (code % 7) * 18, 250, 16);
    }
    add_child(parent, L"BUTTON", L"Message boxes...", BS_PUSHBUTTON, 10, 320, 140, 26, k_id_boxes);
}

LRESULT CALLBACK gallery_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        build_animations(hwnd);
        build_units(hwnd);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wp) == k_id_boxes)
            show_boxes(hwnd, false);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    g_outdir = argc > 1 ? argv[1] : L".";
    const bool stay = argc > 2 && std::wstring(argv[2]) == L"--stay";
    CreateDirectoryW(g_outdir.c_str(), nullptr);

    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    WNDCLASSW wc{};
    wc.lpfnWndProc = gallery_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"MfcUtilsGallery";
    RegisterClassW(&wc);
    HWND main = CreateWindowExW(0, wc.lpszClassName, L"mfc_utils gallery",
                                WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 900, 400,
                                nullptr, nullptr, instance, nullptr);
    pump_for(800);
    save_picture(main, L"gallery");
    show_boxes(main, true);

    if (!stay)
        DestroyWindow(main);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    LocalFree(argv);
    return g_pictures_missing == 0 ? 0 : 1;
}

// The gallery: every page of the library's controls and dialogs in front of a person, with
// a screenshot of each.
//
//   gallery.exe OUTDIR          tour: open every page, write OUTDIR\*.bmp, close all, exit
//   gallery.exe OUTDIR --stay   a window with one button per page, until it is closed
// The exit code is 1 when a picture could not be written.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>
#include <afxwin.h>

#include <cstdio>
#include <string>

#include "gallery_page.h"
#include "gallery_state.h"

GalleryState& gallery_state()
{
    static GalleryState state;
    return state;
}

namespace {

constexpr int k_first_page_id = 100;
constexpr int k_button_height = 28;

void add_page_buttons(HWND parent)
{
    const auto& pages = gallery_pages();
    for (size_t i = 0; i < pages.size(); ++i) {
        HWND button = CreateWindowExW(0, L"BUTTON", pages[i].name, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                      10, 10 + static_cast<int>(i) * (k_button_height + 6), 260,
                                      k_button_height, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(k_first_page_id + i)),
                                      nullptr, nullptr);
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    }
}

LRESULT CALLBACK gallery_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    switch (msg) {
    case WM_CREATE:
        add_page_buttons(hwnd);
        return 0;
    case WM_COMMAND: {
        const size_t page = LOWORD(wp) - k_first_page_id;
        if (page < gallery_pages().size())
            gallery_pages()[page].show(hwnd, false);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wp, lp);
}

HWND create_main_window(HINSTANCE instance)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = gallery_proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = L"MfcUtilsGallery";
    RegisterClassW(&wc);
    const int height = 60 + static_cast<int>(gallery_pages().size()) * (k_button_height + 6);
    return CreateWindowExW(0, wc.lpszClassName, L"mfc_utils gallery", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           20, 20, 300, height, nullptr, nullptr, instance, nullptr);
}

void run_message_loop()
{
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        // Controls relay the mouse to their tool tips in PreTranslateMessage.
        if (CWnd::WalkPreTranslateTree(nullptr, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int)
{
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    gallery_state().outdir = argc > 1 ? argv[1] : L".";
    const bool stay = argc > 2 && std::wstring(argv[2]) == L"--stay";
    LocalFree(argv);
    CreateDirectoryW(gallery_state().outdir.c_str(), nullptr);

    OleInitialize(nullptr);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    HWND main = create_main_window(instance);
    if (stay) {
        run_message_loop();
    } else {
        for (const GalleryPage& page : gallery_pages())
            page.show(main, true);
        DestroyWindow(main);
        run_message_loop();
        std::printf("gallery: %u pages shown, %d pictures missing\n",
                    static_cast<unsigned>(gallery_pages().size()), gallery_state().pictures_missing);
    }
    OleUninitialize();
    return gallery_state().pictures_missing == 0 ? 0 : 1;
}

/*
 * Keeps the list of gallery pages and gives them shared help: sizes scaled to the screen, a plain
 * host window, a message pump and pictures of windows. A modal call blocks its caller, so it is
 * pictured from inside: capture_modal() hooks the thread, the first activation starts a timer, and
 * the timer's callback saves the picture and closes the window, which lets the call return.
 * Pictures that fail are counted in gallery_state().
 */
#include "gallery_page.h"

#include <algorithm>
#include <cwchar>

#include "gallery_state.h"
#include "screenshot.h"

namespace {

std::vector<GalleryPage>& registry()
{
    // Built on first use, so a registration object constructed during static initialisation finds
    // the list ready whatever the order of the source files.
    static std::vector<GalleryPage> pages;
    return pages;
}

// The modal window being captured: found by a CBT hook when it activates, pictured and
// closed from a timer inside its own modal loop.
struct ModalCapture {
    HHOOK hook = nullptr;
    HWND window = nullptr;
    std::wstring name;
    std::function<void(HWND)> close;
};
// Global because neither the hook nor the timer procedure receives a context pointer.
ModalCapture g_capture;

void press_default_button(HWND window)
{
    // A window that names no default button gets IDOK.
    const LRESULT def = SendMessageW(window, DM_GETDEFID, 0, 0);
    PostMessageW(window, WM_COMMAND, HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK, 0);
}

void CALLBACK capture_active_window(HWND, UINT, UINT_PTR timer, DWORD)
{
    // Thread timers repeat until killed; this one must fire once.
    KillTimer(nullptr, timer);
    save_picture(g_capture.window, g_capture.name);
    if (g_capture.close)
        g_capture.close(g_capture.window);
    else
        press_default_button(g_capture.window);
}

LRESULT CALLBACK on_cbt(int code, WPARAM wp, LPARAM lp)
{
    // The recorded window doubles as a latch: later activations, such as a nested message box, are
    // ignored.
    if (code == HCBT_ACTIVATE && !g_capture.window) {
        g_capture.window = reinterpret_cast<HWND>(wp);
        // Activation comes before the window has painted, so the picture waits 400 ms.
        SetTimer(nullptr, 0, 400, capture_active_window);
    }
    return CallNextHookEx(g_capture.hook, code, wp, lp);
}

} // namespace

const std::vector<GalleryPage>& gallery_pages()
{
    std::vector<GalleryPage>& pages = registry();
    std::sort(pages.begin(), pages.end(), [](const GalleryPage& a, const GalleryPage& b) {
        return std::wcscmp(a.name, b.name) < 0;
    });
    return pages;
}

GalleryPageRegistration::GalleryPageRegistration(const wchar_t* name, void (*show)(HWND, bool))
{
    registry().push_back({name, show});
}

void save_picture(HWND window, const std::wstring& name)
{
    if (!save_window_bitmap(window, gallery_state().outdir + L"\\" + name + L".bmp"))
        ++gallery_state().pictures_missing;
}

int page_px(int n)
{
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int d = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return d;
    }();
    // At 144 dpi, 10 becomes 15.
    return MulDiv(n, dpi, 96);
}

RECT page_rect(int left, int top, int right, int bottom)
{
    return {page_px(left), page_px(top), page_px(right), page_px(bottom)};
}

HWND create_page_window(HWND owner, const wchar_t* title, int width, int height)
{
    static const ATOM page_class = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        wc.lpszClassName = L"MfcUtilsGalleryPage";
        return RegisterClassW(&wc);
    }();
    return CreateWindowExW(0, MAKEINTATOM(page_class), title, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           40, 40, page_px(width), page_px(height), owner, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

void pump_for(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    MSG msg;
    // The signed difference stays right when the tick count wraps past zero.
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

void capture_modal(const std::wstring& name, const std::function<void()>& run,
                   const std::function<void(HWND)>& close)
{
    g_capture = ModalCapture{};
    g_capture.name = name;
    g_capture.close = close;
    g_capture.hook = SetWindowsHookExW(WH_CBT, on_cbt, nullptr, GetCurrentThreadId());
    // Blocks until the modal window closes; the hook must stay installed until then.
    run();
    UnhookWindowsHookEx(g_capture.hook);
    if (!g_capture.window)
        ++gallery_state().pictures_missing;   // the modal window never showed
    g_capture = ModalCapture{};
}

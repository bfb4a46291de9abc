/*
 * Opens owner windows for the progress dialog tests, then finds and reads the dialogs that belong
 * to them. A posted WM_APP reaches a Window's handler only when a message loop runs, for which
 * dispatch_pending_messages serves. Dialogs are found through a creation log or by their owner
 * among the thread's windows, and their bars are read with control messages. A ResourceModule
 * redirects the library's resource handle for its own lifetime.
 */
#include "progress_fixture.h"

#include <commctrl.h>

#include <stdexcept>

namespace progress_test {

Window::Window()
{
    // Registered on the first construction only: registering the same class name again would fail
    // and return 0.
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Window::window_proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"ProgressTestWindow";
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        return RegisterClassW(&wc);
    }();
    m_hwnd = CreateWindowExW(0, MAKEINTATOM(atom), L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400,
                             300, nullptr, nullptr, GetModuleHandleW(nullptr), this);
    if (m_hwnd == nullptr)
        throw std::runtime_error("test window not created");
}

Window::~Window() { destroy(); }

void Window::destroy()
{
    // m_hwnd keeps its value after destruction, so IsWindow lets the destructor follow an earlier
    // destroy() call.
    if (m_hwnd != nullptr && IsWindow(m_hwnd))
        DestroyWindow(m_hwnd);
}

LRESULT CALLBACK Window::window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // WM_NCCREATE carries the `this` given to CreateWindowExW. Messages sent before it, such as
    // WM_GETMINMAXINFO, find null user data and fall through to DefWindowProcW.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (message == WM_APP && self != nullptr) {
        ++self->m_received;
        if (self->m_handler)
            self->m_handler(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND first_dialog_window(const test_support::CreationLog& log)
{
    // The log may hold windows already destroyed, hence the IsWindow test.
    for (const test_support::CreatedWindow& w : log.windows())
        if ((w.style & WS_CHILD) == 0 && w.className == L"#32770" && IsWindow(w.handle))
            return w.handle;
    return nullptr;
}

HWND owned_dialog(HWND owner)
{
    struct Search { HWND owner; HWND found; } search{owner, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM lParam) CALLBACK -> BOOL {
            auto& s = *reinterpret_cast<Search*>(lParam);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (GetWindow(window, GW_OWNER) == s.owner && std::wstring(name) == L"#32770") {
                s.found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BarState bar_state(HWND dialog, int id)
{
    const HWND bar = GetDlgItem(dialog, id);
    PBRANGE range{};
    // FALSE only selects which limit is returned; both are written to range.
    SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    return {range.iLow, range.iHigh, static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0))};
}

std::ostream& operator<<(std::ostream& out, const BarState& state)
{
    return out << "{" << state.low << ".." << state.high << " at " << state.pos << "}";
}

std::wstring window_text(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring item_text(HWND dialog, int id) { return window_text(GetDlgItem(dialog, id)); }

ResourceModule::ResourceModule(const wchar_t* file) : m_module(LoadLibraryW(file))
{
    if (m_module == nullptr)
        throw std::runtime_error("resource module did not load");
    init_mfc_utils_resource_handle(m_module);
}

ResourceModule::~ResourceModule()
{
    // Set back before the module is freed, so the library isn't left with a handle to an unloaded
    // module.
    init_mfc_utils_resource_handle(library_module());
    FreeLibrary(m_module);
}

HMODULE library_module() { return GetModuleHandleW(L"mfc_utils.dll"); }

void dispatch_pending_messages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

} // namespace progress_test

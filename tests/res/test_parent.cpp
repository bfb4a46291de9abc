/*
 * Gives controls under test a real parent window and keeps the notifications they send. The window
 * procedure finds its object through the window's user data and appends to the list that find and
 * wait_for search. Notifications posted or sent from this thread's controls are seen as calls run
 * or messages are pumped, so tests wait through wait_for.
 */
#include "test_parent.h"

namespace {

const wchar_t kClassName[] = L"ResTestsParent";

void register_class(WNDPROC proc)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kClassName;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);  // fails harmlessly when already registered
}

}  // namespace

TestParent::TestParent(COLORREF background) : brush_(CreateSolidBrush(background))
{
    register_class(&TestParent::window_proc);
    hwnd_ = CreateWindowExW(0, kClassName, L"res_tests", WS_POPUP | WS_VISIBLE, 40, 40, 400, 200,
                            nullptr, nullptr, GetModuleHandleW(nullptr), this);
    pump_messages();
}

TestParent::~TestParent()
{
    // The window goes first because its procedure hands out the brush.
    DestroyWindow(hwnd_);
    DeleteObject(brush_);
}

std::optional<TestParent::Notification> TestParent::find(WORD code) const
{
    for (const Notification& n : notifications_)
        if (n.code == code)
            return n;
    return std::nullopt;
}

std::optional<TestParent::Notification> TestParent::wait_for(WORD code, DWORD timeout_ms)
{
    const DWORD start = GetTickCount();
    // A notification recorded before the call ends the wait at once. The unsigned difference stays
    // right when the tick count wraps.
    while (!find(code) && GetTickCount() - start < timeout_ms) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        pump_messages();
    }
    return find(code);
}

LRESULT CALLBACK TestParent::window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    // WM_NCCREATE carries the pointer given to CreateWindowExW; until it is stored, messages take
    // the default path.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* self = reinterpret_cast<TestParent*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // lparam holds the control's handle, and is zero for menu and accelerator commands.
    if (self && message == WM_COMMAND && lparam) {
        self->notifications_.push_back({HIWORD(wparam), LOWORD(wparam), GetTickCount()});
        return 0;
    }
    if (self && message == WM_CTLCOLORSTATIC)
        return reinterpret_cast<LRESULT>(self->brush_);
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

void pump_messages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

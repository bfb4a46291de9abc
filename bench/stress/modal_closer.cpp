// The closer's hook and watchdog. One closer lives at a time on the thread.
#include "modal_closer.h"

namespace stress {
namespace {

// Neither callback receives a user pointer, so both find the closer here; the constructor sets it
// before installing them.
ModalCloser* g_current = nullptr;

}  // namespace

ModalCloser::ModalCloser(std::function<void(HWND)> close, UINT watchdogMs) : m_close(std::move(close))
{
    g_current = this;
    m_hook = ::SetWindowsHookExW(WH_CBT, &ModalCloser::on_cbt, nullptr, ::GetCurrentThreadId());
    // Without a window the id comes from SetTimer, and ticks arrive through whatever message loop
    // the thread runs, a modal one included.
    m_watchdog = ::SetTimer(nullptr, 0, watchdogMs, &ModalCloser::on_watchdog);
}

ModalCloser::~ModalCloser()
{
    ::KillTimer(nullptr, m_watchdog);
    ::UnhookWindowsHookEx(m_hook);
    g_current = nullptr;
}

LRESULT CALLBACK ModalCloser::on_cbt(int code, WPARAM wParam, LPARAM lParam)
{
    ModalCloser* self = g_current;
    if (code == HCBT_ACTIVATE && self != nullptr && self->m_window == nullptr) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        // Only an owned window qualifies, so activating an unowned main window does not use up the
        // closer.
        if ((::GetWindowLongW(window, GWL_STYLE) & WS_CHILD) == 0 && ::GetWindow(window, GW_OWNER) != nullptr) {
            // Stored before the call, so that activations which `close` causes do not run it
            // again.
            self->m_window = window;
            self->m_close(window);
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK ModalCloser::on_watchdog(HWND, UINT, UINT_PTR, DWORD)
{
    ModalCloser* self = g_current;
    if (self == nullptr || self->m_watchdogFired)
        return;
    // The timer repeats until the destructor kills it; the flag limits the cancelling to one tick.
    self->m_watchdogFired = true;
    // Whatever the thread shows on top: cancel it, then close it.
    HWND window = self->m_window != nullptr ? self->m_window : ::GetActiveWindow();
    if (window != nullptr) {
        ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
}

}  // namespace stress

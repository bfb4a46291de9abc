// ModalCloser: while it lives, the first top-level window that the thread activates gets
// `close` run on it (which posts what closes it), so that a modal call returns from inside
// its own loop. A watchdog ends a window still open after a few seconds.
#pragma once

#include <windows.h>

#include <functional>

namespace stress {

class ModalCloser {
public:
    explicit ModalCloser(std::function<void(HWND window)> close, UINT watchdogMs = 5000);
    ~ModalCloser();
    ModalCloser(const ModalCloser&) = delete;
    ModalCloser& operator=(const ModalCloser&) = delete;

    // A window was seen and closed before the watchdog had to step in.
    bool closed_in_time() const { return m_window != nullptr && !m_watchdogFired; }

private:
    static LRESULT CALLBACK on_cbt(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK on_watchdog(HWND, UINT, UINT_PTR, DWORD);

    std::function<void(HWND)> m_close;
    HHOOK m_hook = nullptr;
    UINT_PTR m_watchdog = 0;
    HWND m_window = nullptr;
    bool m_watchdogFired = false;
};

}  // namespace stress

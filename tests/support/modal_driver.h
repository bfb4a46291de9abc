// ModalDriver: finds the modal window that a call opens and runs test steps inside its
// modal loop, with a watchdog that ends a window left open; key and click helpers.
#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <vector>

namespace test_support {

class ModalDriver {
public:
    using Step = std::function<void(HWND window)>;

    // Result that `run` sees when the watchdog had to end the window.
    static constexpr int kWatchdogResult = -1000;

    // Each step runs from its own timer tick, after the messages that the previous step
    // posted have been handled, and only while the window is up (shown, not yet destroyed).
    explicit ModalDriver(std::vector<Step> steps, UINT watchdogMs = 10000);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // Calls `show`, which opens a modal top-level window and returns when it has
    // closed, and returns what `show` returned. The window is the first top-level
    // window created during the call that becomes active.
    int run(const std::function<int()>& show);

    HWND window() const { return m_window; }             // handle only; gone after run
    std::size_t steps_run() const { return m_stepsRun; }
    std::size_t windows_created() const { return m_created.size(); }
    bool ended_by_watchdog() const { return m_watchdogFired; }

private:
    static LRESULT CALLBACK cbt_hook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK on_timer(HWND, UINT, UINT_PTR id, DWORD);
    void on_cbt(int code, WPARAM wParam, LPARAM lParam);
    void schedule_next_step();
    void run_step();
    void on_watchdog();
    void end_stuck_window(HWND window);

    std::vector<Step> m_steps;
    UINT m_watchdogMs;
    std::vector<HWND> m_created;
    HWND m_window = nullptr;
    HHOOK m_hook = nullptr;
    UINT_PTR m_stepTimer = 0;
    UINT_PTR m_watchdogTimer = 0;
    std::size_t m_stepsRun = 0;
    int m_watchdogRounds = 0;
    bool m_watchdogFired = false;
};

// Posts a key press (down and up) to the focused control of `window`, or to `window`
// itself when the focus is elsewhere, as the modal loop would receive it from the keyboard.
void post_key(HWND window, UINT virtualKey);

// Clicks the child button `id` of `window` (BM_CLICK). Returns false if there is none.
bool click_button(HWND window, int id);

} // namespace test_support

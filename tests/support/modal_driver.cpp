/*
 * Lets test code run inside a modal loop that blocks its caller. A CBT hook on the current thread
 * picks the window out, and thread timers, dispatched by that same loop, call back into the
 * driver. Neither callback carries a context pointer, so both reach the object through g_active,
 * which run() sets before installing them and clears once they are removed. A tick of the step
 * timer either runs one step or tries again later, while the watchdog timer keeps ticking beside
 * it.
 */
#include "modal_driver.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace test_support {
namespace {

ModalDriver* g_active = nullptr;   // the tests drive one modal window at a time

bool contains(const std::vector<HWND>& list, HWND window)
{
    return std::find(list.begin(), list.end(), window) != list.end();
}

} // namespace

ModalDriver::ModalDriver(std::vector<Step> steps, UINT watchdogMs)
    : m_steps(std::move(steps)), m_watchdogMs(watchdogMs)
{
}

ModalDriver::~ModalDriver()
{
    if (g_active == this)
        g_active = nullptr;
}

int ModalDriver::run(const std::function<int()>& show)
{
    g_active = this;
    // The hook must be in place before show() runs, or the creation of the window would be missed.
    m_hook = SetWindowsHookExW(WH_CBT, cbt_hook, nullptr, GetCurrentThreadId());
    m_watchdogTimer = SetTimer(nullptr, 0, m_watchdogMs, on_timer);
    const int result = show();
    if (m_stepTimer)
        KillTimer(nullptr, m_stepTimer);
    KillTimer(nullptr, m_watchdogTimer);
    UnhookWindowsHookEx(m_hook);
    m_stepTimer = m_watchdogTimer = 0;
    m_hook = nullptr;
    g_active = nullptr;
    return result;
}

LRESULT CALLBACK ModalDriver::cbt_hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (g_active)
        g_active->on_cbt(code, wParam, lParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void ModalDriver::on_cbt(int code, WPARAM wParam, LPARAM lParam)
{
    const HWND window = reinterpret_cast<HWND>(wParam);
    // Creation is recorded so that activating a window older than the hook is not mistaken for the
    // modal one. Once m_window is set, later activations leave it alone.
    if (code == HCBT_CREATEWND) {
        const auto* create = reinterpret_cast<const CBT_CREATEWNDW*>(lParam);
        if (!(create->lpcs->style & WS_CHILD))
            m_created.push_back(window);
    } else if (code == HCBT_ACTIVATE && !m_window && contains(m_created, window)) {
        m_window = window;
        schedule_next_step();
    }
}

void CALLBACK ModalDriver::on_timer(HWND, UINT, UINT_PTR id, DWORD)
{
    ModalDriver* driver = g_active;
    if (!driver)
        return;
    if (id == driver->m_stepTimer)
        driver->run_step();
    else if (id == driver->m_watchdogTimer)
        driver->on_watchdog();
}

void ModalDriver::schedule_next_step()
{
    // With a null window SetTimer picks the id itself, so the returned value is what on_timer has
    // to compare.
    if (m_stepsRun < m_steps.size())
        m_stepTimer = SetTimer(nullptr, 0, 0, on_timer);
}

void ModalDriver::run_step()
{
    // Timers repeat: if this one stayed alive, a step that runs a nested message loop would get
    // the next tick inside itself.
    KillTimer(nullptr, m_stepTimer);
    m_stepTimer = 0;
    if (!IsWindow(m_window))
        return;
    // A window can be activated while it is still being built; wait until it shows.
    if (!IsWindowVisible(m_window)) {
        schedule_next_step();
        return;
    }
    const Step& step = m_steps[m_stepsRun++];
    step(m_window);
    schedule_next_step();
}

void ModalDriver::on_watchdog()
{
    HWND stuck = m_window;
    if (!stuck) {
        for (HWND created : m_created)
            if (IsWindow(created))
                stuck = created;
    }
    if (!stuck)
        return;
    if (!m_watchdogFired)
        ADD_FAILURE() << "modal window still open after " << m_watchdogMs << " ms; the watchdog ends it";
    m_watchdogFired = true;
    end_stuck_window(stuck);
}

// First the polite way for the window's kind of loop; a loop that ignores it loses its window.
void ModalDriver::end_stuck_window(HWND window)
{
    if (m_watchdogRounds++ > 0) {
        DestroyWindow(window);
        return;
    }
    // DoModal of an MFC dialog runs MFC's own loop, which CDialog::EndDialog stops and the Win32
    // function alone would not.
    if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(window)))
        dialog->EndDialog(kWatchdogResult);
    else
        EndDialog(window, kWatchdogResult);
}

void post_key(HWND window, UINT virtualKey)
{
    HWND target = GetFocus();
    if (!target || (target != window && !IsChild(window, target)))
        target = window;
    const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    // Bit 0 is the repeat count and the scan code starts at bit 16; key-up also sets bits 30 and
    // 31. Scan code 0x1C gives 0x001C0001, then 0xC01C0001.
    PostMessageW(target, WM_KEYDOWN, virtualKey, static_cast<LPARAM>(1 | (scan << 16)));
    PostMessageW(target, WM_KEYUP, virtualKey, static_cast<LPARAM>(1 | (scan << 16) | 0xC0000000u));
}

bool click_button(HWND window, int id)
{
    HWND button = GetDlgItem(window, id);
    if (!button)
        return false;
    SendMessageW(button, BM_CLICK, 0, 0);
    return true;
}

} // namespace test_support

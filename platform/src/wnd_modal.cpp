// CWnd: modal loop, pre-translation walk, owner choice and centring.
#include "message_loop.h"
#include "temp_serial.h"

#include <afxpriv.h>

int CWnd::RunModalLoop(DWORD dwFlags)
{
    bool showWhenIdle = (dwFlags & MLF_SHOWONIDLE) != 0 && (GetStyle() & WS_VISIBLE) == 0;
    const HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    bool idle = true;
    LPARAM idleCount = 0;
    MSG msg{};
    // Wrappers older than the loop may be held by callers up the stack; those made by the
    // messages it dispatched are not once it goes idle, and are freed then, so that a long
    // modal session does not pile them up.
    const afx_detail::TemporarySerial mark = afx_detail::TemporaryMark();
    // The window's destruction ends the loop as well (its object lets go of the handle).
    while (m_hWnd != nullptr && ContinueModal()) {
        if (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            const bool shownNow = showWhenIdle;
            if (showWhenIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                showWhenIdle = false;
            }
            if ((dwFlags & MLF_NOIDLEMSG) == 0 && hWndParent != nullptr && idleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            if (idleCount == 0)
                afx_detail::DeleteTempMapsSince(mark);
            // What the showing queued (activation, input, due timers) comes before idle work.
            if (shownNow)
                continue;
            // Idle work goes on, a step at a time, while the window asks for more and
            // nothing else is queued; a repaint between two steps does not end it.
            if ((dwFlags & MLF_NOKICKIDLE) != 0 ||
                ::SendMessageW(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++) == 0)
                idle = false;
            continue;
        }
        if (!afx_detail::PumpMessage(msg)) {
            // Leave WM_QUIT for the loop outside this one.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (afx_detail::IsIdleMessage(msg)) {
            idle = true;
            idleCount = 0;
        }
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if ((m_nFlags & WF_CONTINUEMODAL) != 0) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // Wake the loop in case it waits for a message.
        ::PostMessageW(m_hWnd, WM_NULL, 0, 0);
    }
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg))
                return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

CWnd* PASCAL CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop)
{
    // A parent handle is kept even when it no longer names a window: creating a window
    // owned by it then fails, as it would with the handle itself.
    HWND hWnd = pParent->GetSafeHwnd();
    const bool explicitParent = hWnd != nullptr;
    if (!explicitParent)
        hWnd = AfxGetMainWnd()->GetSafeHwnd();
    // Pop-ups are owned by top-level windows only.
    while (::IsWindow(hWnd) && (::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0)
        hWnd = ::GetParent(hWnd);
    if (pWndTop != nullptr)
        *pWndTop = hWnd;
    // Without a parent of its own, a modal window goes over the main window's active pop-up.
    if (!explicitParent && ::IsWindow(hWnd))
        hWnd = ::GetLastActivePopup(hWnd);
    return FromHandle(hWnd);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner)
{
    RECT area{};
    RECT target{};
    const bool child = (GetStyle() & WS_CHILD) != 0;
    if (child) {
        // Inside the parent's client area, in its coordinates.
        ::GetClientRect(::GetParent(m_hWnd), &area);
        target = area;
    } else {
        HWND hWndCenter = pAlternateOwner->GetSafeHwnd();
        if (hWndCenter == nullptr)
            hWndCenter = ::GetWindow(m_hWnd, GW_OWNER);
        if (hWndCenter != nullptr && (!::IsWindowVisible(hWndCenter) || ::IsIconic(hWndCenter)))
            hWndCenter = nullptr;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfoW(::MonitorFromWindow(hWndCenter != nullptr ? hWndCenter : m_hWnd,
                                              MONITOR_DEFAULTTONEAREST),
                          &monitor);
        area = monitor.rcWork;
        target = area;
        if (hWndCenter != nullptr)
            ::GetWindowRect(hWndCenter, &target);
    }
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = (target.left + target.right) / 2 - width / 2;
    int y = (target.top + target.bottom) / 2 - height / 2;
    if (!child) {
        // Keep it on the work area, its top-left corner first.
        x = x + width > area.right ? area.right - width : x;
        x = x < area.left ? area.left : x;
        y = y + height > area.bottom ? area.bottom - height : y;
        y = y < area.top ? area.top : y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The modal loop's idle work: WM_KICKIDLE to the modal window, for as long as it asks.
#include <gtest/gtest.h>

#include <afxpriv.h>

#include <string>
#include <vector>

#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::OwnModuleState;

namespace {

constexpr UINT kPostedWhileShowing = WM_APP + 1;
constexpr UINT_PTR kWatchdogTimer = 2;

// Asks for `steps` idle steps, repainting itself in each (as a control that grows would),
// and ends itself after the last. Notes what it saw, in order.
class IdleWorker : public CDialog {
public:
    IdleWorker(int steps) : CDialog(IDD_TEST_MODAL, nullptr), m_steps(steps) {}

    std::vector<std::string> log;
    std::vector<LPARAM> counts;   // lParam of each WM_KICKIDLE
    bool visibleAtFirstKick = false;

protected:
    DECLARE_MESSAGE_MAP()

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(kWatchdogTimer, 30000, nullptr);
        return TRUE;
    }
    // The loop shows the dialog; what that queues must be handled before idle work.
    afx_msg void OnShowWindow(BOOL show, UINT status)
    {
        CDialog::OnShowWindow(show, status);
        if (show)
            PostMessage(kPostedWhileShowing);
    }
    LRESULT OnPostedWhileShowing(WPARAM, LPARAM)
    {
        log.push_back("posted");
        return 0;
    }
    afx_msg void OnTimer(UINT_PTR)
    {
        log.push_back("watchdog");
        EndDialog(IDABORT);
    }
    LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam)
    {
        if (counts.empty())
            visibleAtFirstKick = IsWindowVisible() != FALSE;
        EXPECT_EQ(static_cast<WPARAM>(MSGF_DIALOGBOX), wParam);
        counts.push_back(lParam);
        log.push_back("kick");
        Invalidate();
        if (static_cast<int>(counts.size()) < m_steps)
            return TRUE;
        EndDialog(IDOK);
        return FALSE;
    }

private:
    int m_steps;
};

BEGIN_MESSAGE_MAP(IdleWorker, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_MESSAGE(kPostedWhileShowing, &IdleWorker::OnPostedWhileShowing)
    ON_MESSAGE(WM_KICKIDLE, &IdleWorker::OnKickIdle)
END_MESSAGE_MAP()

} // namespace

// Idle steps follow each other, repaints between them included, until the window is done;
// they start only after what showing the window queued has been handled.
TEST(ModalIdle, StepsRunWhileTheWindowAsksForMore)
{
    OwnModuleState own;
    IdleWorker worker(5);
    EXPECT_EQ(IDOK, worker.DoModal());
    EXPECT_TRUE(worker.visibleAtFirstKick);
    EXPECT_EQ((std::vector<LPARAM>{0, 1, 2, 3, 4}), worker.counts);
    EXPECT_EQ((std::vector<std::string>{"posted", "kick", "kick", "kick", "kick", "kick"}), worker.log);
}

namespace {

// A plain pop-up run modally; counts the idle offers it gets.
class CountingWindow : public CWnd {
public:
    int kicks = 0;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnKickIdle(WPARAM, LPARAM)
    {
        ++kicks;
        return 0;
    }
};

BEGIN_MESSAGE_MAP(CountingWindow, CWnd)
    ON_MESSAGE(WM_KICKIDLE, &CountingWindow::OnKickIdle)
END_MESSAGE_MAP()

void CALLBACK end_loop(HWND hWnd, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(hWnd, id);
    CWnd::FromHandlePermanent(hWnd)->EndModalLoop(7);
}

int kicks_of_a_loop(DWORD flags)
{
    CountingWindow window;
    EXPECT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"loop", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr));
    window.SetTimer(1, 50, &end_loop);
    EXPECT_EQ(7, window.RunModalLoop(flags));
    window.DestroyWindow();
    return window.kicks;
}

} // namespace

// A window that answers 0 gets one offer per idle period; MLF_NOKICKIDLE sends none.
TEST(ModalIdle, NoKickIdleFlagSuppressesTheOffers)
{
    OwnModuleState own;
    EXPECT_GE(kicks_of_a_loop(0), 1);
    EXPECT_EQ(0, kicks_of_a_loop(MLF_NOKICKIDLE));
}

// Temporary wrappers inside modal loops: those made by the messages a loop dispatched are
// freed when it goes idle; those that callers up the stack took before it started stay.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "diagnostics.h"
#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::OwnModuleState;
using platform_test::PlainWindow;

namespace {

constexpr UINT_PTR kTickTimer = 1;
constexpr UINT_PTR kWatchdogTimer = 2;

// Idle moments of each dialog's modal loop: it sends WM_ENTERIDLE to its owner, naming itself.
std::map<HWND, LONG> g_idles;

LRESULT CALLBACK CountingOwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ENTERIDLE)
        ++g_idles[reinterpret_cast<HWND>(lParam)];
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

// A visible top-level owner that counts the idle moments of the dialogs it owns.
HWND MakeCountingOwner()
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountingOwnerProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"ModalTempMapsOwner";
    ::RegisterClassW(&wc);
    return ::CreateWindowExW(0, wc.lpszClassName, L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                             nullptr, nullptr, wc.hInstance, nullptr);
}

// Each timer tick that follows an idle moment of the loop (a slow machine may deliver two
// ticks without one between) notes how many temporary wrappers the thread holds, then makes wrappers of handles that are new each time, as a handler that
// asks for the focus or selects a fresh brush does, and runs the test's own step.
class ChurningDialog : public CDialog {
public:
    ChurningDialog(CWnd* pParent, int ticks) : CDialog(IDD_TEST_NESTED, pParent), m_ticks(ticks) {}

    std::function<void(ChurningDialog&, int tick)> step;
    std::vector<size_t> countAtTick;

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The first tick too waits for an idle moment (the messages of showing and activating
        // the dialog come before it).
        m_idlesSeen = g_idles[m_hWnd];
        SetTimer(kTickTimer, 10, nullptr);
        SetTimer(kWatchdogTimer, 10000, nullptr);
        return TRUE;
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent)
    {
        if (nIDEvent == kWatchdogTimer) {
            EndDialog(-2);
            return;
        }
        if (g_idles[m_hWnd] == m_idlesSeen)
            return;
        m_idlesSeen = g_idles[m_hWnd];
        const int tick = static_cast<int>(countAtTick.size());
        if (tick == m_ticks) {
            KillTimer(kTickTimer);
            EndDialog(IDOK);
            return;
        }
        countAtTick.push_back(AfxTempObjectCount());
        const HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, m_hWnd, nullptr,
                                             nullptr, nullptr);
        CWnd::FromHandle(child)->SetWindowText(L"x");
        ::DestroyWindow(child);
        const HBRUSH brush = ::CreateSolidBrush(RGB(tick, 0, 0));
        CGdiObject::FromHandle(brush);
        ::DeleteObject(brush);
        if (step)
            step(*this, tick);
    }

    // The idle moments of a dialog opened from this one come here.
    afx_msg LRESULT OnEnterIdle(WPARAM, LPARAM lParam)
    {
        ++g_idles[reinterpret_cast<HWND>(lParam)];
        return 0;
    }

private:
    int m_ticks;
    LONG m_idlesSeen = 0;
};

BEGIN_MESSAGE_MAP(ChurningDialog, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_ENTERIDLE, &ChurningDialog::OnEnterIdle)
END_MESSAGE_MAP()

// The counts seen at every tick stayed at the first one's.
void ExpectNoGrowth(const std::vector<size_t>& counts, size_t ticks)
{
    ASSERT_EQ(ticks, counts.size());
    EXPECT_EQ(counts.front(), counts.back()) << "wrappers piled up during the modal loop";
}

}  // namespace

TEST(ModalTempMaps, WrappersMadeInTheLoopAreFreedWhenItIdlesAndOlderOnesStay)
{
    OwnModuleState module;
    const HWND owner = MakeCountingOwner();
    PlainWindow held;
    const HBRUSH heldBrush = ::CreateSolidBrush(RGB(1, 2, 3));
    CWnd* heldWnd = CWnd::FromHandle(held.get());
    CGdiObject* heldGdi = CGdiObject::FromHandle(heldBrush);
    const size_t before = AfxTempObjectCount();

    ChurningDialog dialog(CWnd::FromHandle(owner), 20);
    EXPECT_EQ(IDOK, dialog.DoModal());
    ExpectNoGrowth(dialog.countAtTick, 20);

    // The caller's wrappers are still those it took, still holding their handles.
    EXPECT_GE(AfxTempObjectCount(), before);
    EXPECT_EQ(heldWnd, CWnd::FromHandle(held.get()));
    EXPECT_EQ(held.get(), heldWnd->m_hWnd);
    EXPECT_EQ(heldGdi, CGdiObject::FromHandle(heldBrush));
    EXPECT_EQ(heldBrush, heldGdi->m_hObject);
    AfxDeleteTempMaps();
    ::DeleteObject(heldBrush);
    ::DestroyWindow(owner);
}

TEST(ModalTempMaps, ANestedLoopKeepsTheWrappersOfTheHandlerThatOpenedIt)
{
    OwnModuleState module;
    const HWND owner = MakeCountingOwner();
    bool sameWrapperAfterwards = false;
    bool handleKeptAfterwards = false;
    std::vector<size_t> innerCounts;

    ChurningDialog outer(CWnd::FromHandle(owner), 3);
    outer.step = [&](ChurningDialog& dialog, int tick) {
        if (tick != 0)
            return;
        // The handler takes a wrapper, opens a dialog of its own and uses the wrapper after.
        const HWND child = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, dialog.m_hWnd,
                                             nullptr, nullptr, nullptr);
        CWnd* wrapper = CWnd::FromHandle(child);
        ChurningDialog inner(&dialog, 10);
        // The inner loop would dispatch the outer dialog's ticks as well.
        dialog.KillTimer(kTickTimer);
        inner.DoModal();
        dialog.SetTimer(kTickTimer, 10, nullptr);
        innerCounts = inner.countAtTick;
        handleKeptAfterwards = wrapper->m_hWnd == child;
        sameWrapperAfterwards = CWnd::FromHandle(child) == wrapper;
        ::DestroyWindow(child);
    };
    EXPECT_EQ(IDOK, outer.DoModal());
    ExpectNoGrowth(innerCounts, 10);
    EXPECT_TRUE(handleKeptAfterwards);
    EXPECT_TRUE(sameWrapperAfterwards);
    ExpectNoGrowth(outer.countAtTick, 3);
    AfxDeleteTempMaps();
    ::DestroyWindow(owner);
}

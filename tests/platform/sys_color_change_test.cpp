// WM_SYSCOLORCHANGE reaches the framework's windows below a top-level window once each.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform_test_util.h"

namespace {

// The windows that heard the message, in the order they heard it. A window reached twice would
// appear twice.
std::vector<HWND> g_heard;

class ColourListener : public CWnd {
protected:
    afx_msg void OnSysColorChange()
    {
        g_heard.push_back(m_hWnd);
        CWnd::OnSysColorChange();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ColourListener, CWnd)
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

} // namespace

TEST(SysColorChange, TopLevelWindowPassesItToEachFrameworkWindowBelowOnce)
{
    g_heard.clear();
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    ColourListener child, grandchild;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 100, 50, top.m_hWnd, nullptr));
    ASSERT_TRUE(grandchild.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD, 0, 0, 50, 20, child.m_hWnd, nullptr));
    // A window no framework object owns is left alone.
    platform_test::PlainWindow plain(L"STATIC", WS_CHILD, top.m_hWnd);

    // SendMessage returns after the handlers have run, so the list is complete here. The order is
    // part of the check: the child comes before its own child. The top window is a plain CWnd and
    // records nothing.
    top.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ((std::vector<HWND>{child.m_hWnd, grandchild.m_hWnd}), g_heard);

    g_heard.clear();
    // The grandchild would be listed as well if passing on were not reserved for top-level
    // windows.
    child.SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(std::vector<HWND>{child.m_hWnd}, g_heard) << "a child window does not pass it on";
}

// ON_WM_CAPTURECHANGED: the handler learns which window took the mouse, or none.
#include <gtest/gtest.h>

#include "platform_test_util.h"

namespace {

// Records who takes the mouse capture from a window, to check how the message map turns the
// message's window handle into the handler's argument. A null pointer is logged as a null handle.
class CaptureWnd : public CWnd {
public:
    std::vector<HWND> takers;  // the window named by each WM_CAPTURECHANGED

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnCaptureChanged(CWnd* pWnd)
    {
        takers.push_back(pWnd != nullptr ? pWnd->m_hWnd : nullptr);
        CWnd::OnCaptureChanged(pWnd);
    }
};

BEGIN_MESSAGE_MAP(CaptureWnd, CWnd)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

TEST(CaptureChanged, HandlerGetsTheWindowThatTookTheMouse)
{
    CaptureWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                             nullptr));
    platform_test::PlainWindow other(L"STATIC", WS_POPUP | WS_VISIBLE);

    wnd.SetCapture();
    ::SetCapture(other.get());
    // No message loop is needed: the system sends WM_CAPTURECHANGED directly while the capture
    // changes hands.
    EXPECT_EQ((std::vector<HWND>{other.get()}), wnd.takers);

    wnd.SetCapture();
    ::ReleaseCapture();
    EXPECT_EQ((std::vector<HWND>{other.get(), nullptr}), wnd.takers);
    EXPECT_EQ(nullptr, ::GetCapture());
    wnd.DestroyWindow();
}

}  // namespace

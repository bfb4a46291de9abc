// Message maps: chaining to the base class, handler arguments, commands and
// notifications, registered messages, what unmapped messages get.
#include <gtest/gtest.h>

#include "platform_test_util.h"

using platform_test::Log;

namespace {

// Sends real Win32 messages to small CWnd subclasses and compares the text log their handlers
// leave with the expected one. SendMessageW runs the handler before it returns, so no test needs a
// message loop. A message is looked up in the map of the window's own class, then in that of its
// base, and ends at the default procedure if neither has an entry. The message below gets its
// number at run time, so its map entry refers to this variable and not to a constant.
const UINT kRegistered = ::RegisterWindowMessageW(L"mfc_platform test message");

class BaseWnd : public CWnd {
public:
    Log log;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        log.push_back("base size " + std::to_string(nType) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
    }
    afx_msg void OnTimer(UINT_PTR nIDEvent) { log.push_back("base timer " + std::to_string(nIDEvent)); }
    // Returning the sum shows in one number that both parameters arrive and that the result gets
    // back to the sender: 3 and 4 must give 7.
    LRESULT OnRegistered(WPARAM wParam, LPARAM lParam) { return static_cast<LRESULT>(wParam + lParam); }
};

BEGIN_MESSAGE_MAP(BaseWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_REGISTERED_MESSAGE(kRegistered, &BaseWnd::OnRegistered)
END_MESSAGE_MAP()

// Overrides one handler of the base (and calls it), adds others.
class DerivedWnd : public BaseWnd {
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnSize(UINT nType, int cx, int cy)
    {
        log.push_back("derived size");
        // The search stops at the first matching entry, which is the derived one, so the base
        // handler runs only because of this explicit call. Without it the "base size" entry would
        // be missing from the log.
        BaseWnd::OnSize(nType, cx, cy);
    }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        log.push_back("lbuttondown " + std::to_string(nFlags) + " " + std::to_string(point.x) + "," +
                      std::to_string(point.y));
    }
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        log.push_back("wheel " + std::to_string(nFlags) + " " + std::to_string(zDelta) + " " +
                      std::to_string(pt.x) + "," + std::to_string(pt.y));
        return TRUE;
    }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        // The comparison with this holds only if the handle in wParam is turned back into the very
        // object attached to it. The hit test is printed as an int because HTERROR is -2 and would
        // show as 4294967294 if left unsigned.
        log.push_back(std::string("setcursor ") + (pWnd == this ? "self " : "other ") +
                      std::to_string(static_cast<int>(nHitTest)) + " " + std::to_string(message));
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        log.push_back("keydown " + std::to_string(nChar) + " " + std::to_string(nRepCnt) + " " +
                      std::to_string(nFlags));
    }
    afx_msg UINT OnGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTCHARS; }
    // A negative code in an unsigned return type: in a 64-bit build the sender sees -2 only if the
    // reply is sign-extended on its way to LRESULT.
    afx_msg UINT OnNcHitTest(CPoint) { return static_cast<UINT>(HTERROR); }
    afx_msg void OnMove(int x, int y) { log.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
    afx_msg void OnApply() { log.push_back("apply"); }
    afx_msg void OnEditChange() { log.push_back("edit change"); }
    afx_msg void OnItemNotify(NMHDR* pHeader, LRESULT* pResult)
    {
        log.push_back("notify " + std::to_string(pHeader->idFrom));
        *pResult = 55;
    }
};

BEGIN_MESSAGE_MAP(DerivedWnd, BaseWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_SETCURSOR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_NCHITTEST()
    ON_WM_MOVE()
    ON_COMMAND(100, &DerivedWnd::OnApply)
    ON_EN_CHANGE(200, &DerivedWnd::OnEditChange)
    ON_NOTIFY(NM_CLICK, 300, &DerivedWnd::OnItemNotify)
END_MESSAGE_MAP()

class MessageMap : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        // Creating the window can already run handlers such as OnSize and OnMove, so the log is
        // emptied to let each test compare it as a whole.
        wnd.log.clear();
    }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessageW(wnd.m_hWnd, message, wParam, lParam);
    }
    DerivedWnd wnd;
};

TEST_F(MessageMap, DerivedHandlerRunsAndChainsToTheBase)
{
    Send(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 80));
    // DerivedWnd has no timer entry, so this one reaches the base handler through the chain alone.
    Send(WM_TIMER, 9);
    EXPECT_EQ((Log{"derived size", "base size 0 120x80", "base timer 9"}), wnd.log);

    // An object of the base class must not see the derived entries: the button message below
    // leaves no trace, and the size is logged once, with SIZE_MAXIMIZED as 2.
    BaseWnd base;
    ASSERT_TRUE(base.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    base.log.clear();
    ::SendMessageW(base.m_hWnd, WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(3, 4));
    ::SendMessageW(base.m_hWnd, WM_LBUTTONDOWN, 0, 0);
    EXPECT_EQ((Log{"base size 2 3x4"}), base.log);
}

TEST_F(MessageMap, HandlersGetTheMessageParametersUnpacked)
{
    // Coordinates are signed 16-bit halves of lParam: -5 travels as 0xFFFB and must come out as
    // -5, not 65531. The flags are 1 | 4 = 5.
    Send(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 17));
    // The wheel distance is the signed high word of wParam (-120) and the keys are the low word
    // (MK_CONTROL, 8).
    EXPECT_EQ(TRUE, Send(WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(300, -2)));
    EXPECT_EQ(TRUE, Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(HTERROR, WM_MOUSEMOVE)));
    // The low word of lParam is the repeat count, 3, and the high word gives the flags, 0x3F = 63.
    // VK_F5 is 116.
    Send(WM_KEYDOWN, VK_F5, MAKELPARAM(3, 0x3F));
    Send(WM_MOVE, 0, MAKELPARAM(-20, 30));
    EXPECT_EQ((Log{"lbuttondown 5 -5,17", "wheel 8 -120 300,-2", "setcursor self -2 512",
                   "keydown 116 3 63", "move -20,30"}),
              wnd.log);
    EXPECT_EQ(DLGC_WANTARROWS | DLGC_WANTCHARS, Send(WM_GETDLGCODE));
    EXPECT_EQ(HTERROR, Send(WM_NCHITTEST));
}

TEST_F(MessageMap, CommandsAndControlNotificationsByIdAndCode)
{
    Send(WM_COMMAND, MAKEWPARAM(100, 0), 0);                  // menu
    Send(WM_COMMAND, MAKEWPARAM(100, 1), 0);                  // accelerator
    Send(WM_COMMAND, MAKEWPARAM(101, 0), 0);                  // no entry
    platform_test::PlainWindow edit(L"EDIT", WS_CHILD, wnd.m_hWnd, 200);
    Send(WM_COMMAND, MAKEWPARAM(200, EN_CHANGE), reinterpret_cast<LPARAM>(edit.get()));
    Send(WM_COMMAND, MAKEWPARAM(200, EN_UPDATE), reinterpret_cast<LPARAM>(edit.get()));
    // Id 100 has an entry, but for the command code 0. With EN_CHANGE as the code neither that
    // entry nor the one for id 200 fits, so nothing is logged.
    Send(WM_COMMAND, MAKEWPARAM(100, EN_CHANGE), reinterpret_cast<LPARAM>(edit.get()));
    EXPECT_EQ((Log{"apply", "apply", "edit change"}), wnd.log);
}

TEST_F(MessageMap, NotificationReplyIsTheResult)
{
    // NM_CLICK is negative while the code field is unsigned, hence the cast.
    NMHDR header{wnd.m_hWnd, 300, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(55, Send(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&header)));
    NMHDR otherCode{wnd.m_hWnd, 300, static_cast<UINT>(NM_DBLCLK)};
    // Id and code must both match. Either one being different leaves the handler uncalled and the
    // reply 0, as the single log entry confirms.
    EXPECT_EQ(0, Send(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&otherCode)));
    NMHDR otherId{wnd.m_hWnd, 301, static_cast<UINT>(NM_CLICK)};
    EXPECT_EQ(0, Send(WM_NOTIFY, 301, reinterpret_cast<LPARAM>(&otherId)));
    EXPECT_EQ((Log{"notify 300"}), wnd.log);
}

TEST_F(MessageMap, RegisteredMessageAndUnmappedMessages)
{
    // RegisterWindowMessageW returns 0 on failure, and sending message 0 would prove nothing.
    ASSERT_NE(0u, kRegistered);
    EXPECT_EQ(7, Send(kRegistered, 3, 4));
    // Unmapped: the default procedure, which keeps the window text.
    EXPECT_TRUE(Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"kept")));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_STREQ(L"kept", text.GetString());
    EXPECT_EQ(0, Send(WM_APP + 12));
}

// Counts the WM_SETTEXT it gets and lets its procedure set the text.
class CountingWnd : public CWnd {
public:
    int count = 0;

protected:
    DECLARE_MESSAGE_MAP()
    LRESULT OnSetText(WPARAM, LPARAM)
    {
        ++count;
        // Default passes on the message being handled with its original parameters, which is why
        // the handler can ignore its arguments. Without this call the text would not be set.
        return Default();
    }
};

BEGIN_MESSAGE_MAP(CountingWnd, CWnd)
    ON_MESSAGE(WM_SETTEXT, &CountingWnd::OnSetText)
END_MESSAGE_MAP()

TEST(MessageToDescendants, DepthAndPermanenceChooseTheReceivers)
{
    CountingWnd top, child, grandchild;
    ASSERT_TRUE(top.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0), L"", 0, CRect(0, 0, 20, 20), &top, 1));
    ASSERT_TRUE(grandchild.Create(AfxRegisterWndClass(0), L"", 0, CRect(0, 0, 5, 5), &child, 2));
    platform_test::PlainWindow plain(L"STATIC", WS_CHILD, top.m_hWnd, 3);  // no object
    // The tree is top > child > grandchild, with the plain window beside child. Without deep only
    // direct children are reached, so grandchild stays at 0 while the plain window still gets the
    // text. With onlyPermanent the plain window is passed over, having no object, and its text
    // stays empty.
    struct Case {
        BOOL deep, onlyPermanent;
        int child, grandchild;
        const wchar_t* plainText;
    } cases[] = {
        {TRUE, FALSE, 1, 1, L"sent"},
        {FALSE, FALSE, 1, 0, L"sent"},
        {TRUE, TRUE, 1, 1, L""},
    };
    for (const Case& c : cases) {
        // Counts and text are reset for every row, so that a result left by the row before cannot
        // pass for a new one.
        child.count = grandchild.count = 0;
        ::SetWindowTextW(plain.get(), L"");
        top.SendMessageToDescendants(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"sent"), c.deep, c.onlyPermanent);
        EXPECT_EQ(c.child, child.count);
        EXPECT_EQ(c.grandchild, grandchild.count);
        // The window that sends to its descendants is not among the receivers.
        EXPECT_EQ(0, top.count);
        wchar_t text[16] = {};
        ::GetWindowTextW(plain.get(), text, 16);
        EXPECT_STREQ(c.plainText, text);
    }
}

}  // namespace

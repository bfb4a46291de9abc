// Reflection: notifications a control sends its parent are handed back to the control's
// own map first; what the control handles does not reach the parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "platform_test_util.h"

using platform_test::Log;

namespace {

// Sends or provokes control notifications and checks whether the control or its parent answers.
// Each goes to the parent window first, which offers it to the control's own map; the parent's
// entry is used only if the control has none. Both sides write to one log, so it shows who handled
// what and in which order. The two buttons in the fixture share this id, so the parent's entries
// fit both and the outcome depends on the control's map alone.
constexpr int kButtonId = 10;
constexpr int kStaticId = 11;

// The parent: records what reaches its own map.
class ParentWnd : public CWnd {
public:
    Log log;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnButtonClicked() { log.push_back("parent clicked"); }
    afx_msg void OnButtonNotify(NMHDR*, LRESULT* pResult)
    {
        // The reply 2 differs from the button's 1, so the result of a send tells who answered.
        log.push_back("parent notify");
        *pResult = 2;
    }
};

BEGIN_MESSAGE_MAP(ParentWnd, CWnd)
    ON_BN_CLICKED(kButtonId, &ParentWnd::OnButtonClicked)
    ON_NOTIFY(NM_CLICK, kButtonId, &ParentWnd::OnButtonNotify)
    ON_NOTIFY(NM_RCLICK, kButtonId, &ParentWnd::OnButtonNotify)
END_MESSAGE_MAP()

// A control that handles some of its own notifications.
class ReflectingButton : public CWnd {
public:
    // Keeps a reference, not a copy: the log has to outlive the button.
    explicit ReflectingButton(Log& log) : m_log(log) {}
    // What the colour handler returns. Null means the control has no brush to offer.
    HBRUSH brush = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnClicked() { m_log.push_back("button clicked"); }
    afx_msg void OnClick(NMHDR* pHeader, LRESULT* pResult)
    {
        // Logs 1 if the code came through unchanged and 0 otherwise.
        m_log.push_back("button notify " + std::to_string(pHeader->code == static_cast<UINT>(NM_CLICK)));
        *pResult = 1;
    }
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        m_log.push_back("button color " + std::to_string(nCtlColor) + (pDC != nullptr ? " dc" : " no dc"));
        return brush;
    }
    afx_msg void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
    {
        m_log.push_back("button draw " + std::to_string(lpDrawItemStruct->CtlID));
    }
    Log& m_log;
};

BEGIN_MESSAGE_MAP(ReflectingButton, CWnd)
    ON_CONTROL_REFLECT(BN_CLICKED, &ReflectingButton::OnClicked)
    ON_NOTIFY_REFLECT(NM_CLICK, &ReflectingButton::OnClick)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

class Reflection : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                    100, nullptr, nullptr));
        // BS_OWNERDRAW makes the button ask its parent to draw it, which is the request reflected
        // to DrawItem.
        ASSERT_TRUE(button.Create(L"BUTTON", L"reflecting", WS_VISIBLE | BS_OWNERDRAW,
                                  CRect(0, 0, 80, 30), &parent, kButtonId));
        ASSERT_TRUE(plain.Create(L"BUTTON", L"plain", WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 40, 80, 70), &parent,
                                 kButtonId));
    }

    LRESULT SendNotify(CWnd& from, int code)
    {
        // The handle in the header names the control the notification is about. The id is the same
        // for both buttons and cannot tell them apart.
        NMHDR header{from.m_hWnd, static_cast<UINT_PTR>(kButtonId), static_cast<UINT>(code)};
        return parent.SendMessage(WM_NOTIFY, kButtonId, reinterpret_cast<LPARAM>(&header));
    }

    // Has to come before button, whose initializer binds to this object's log.
    ParentWnd parent;
    ReflectingButton button{parent.log};
    CWnd plain;  // an object with no reflection entries
};

// The entries of log that mention clicks (an owner-drawn button paints in between).
Log Clicks(const Log& log)
{
    Log clicks;
    std::copy_if(log.begin(), log.end(), std::back_inserter(clicks),
                 [](const std::string& entry) { return entry.find("clicked") != std::string::npos; });
    return clicks;
}

TEST_F(Reflection, HandledCommandStaysWithTheControl)
{
    // BM_CLICK acts out a press and release, after which the button itself notifies its parent.
    // The click of the reflecting button must leave no "parent clicked", although the parent has
    // an entry for that id.
    button.SendMessage(BM_CLICK);
    plain.SendMessage(BM_CLICK);
    EXPECT_EQ((Log{"button clicked", "parent clicked"}), Clicks(parent.log));
}

TEST_F(Reflection, NotificationsGoToTheControlThenToTheParent)
{
    EXPECT_EQ(1, SendNotify(button, NM_CLICK));   // the control's reply
    EXPECT_EQ(2, SendNotify(button, NM_RCLICK));  // not reflected: the parent's
    EXPECT_EQ(2, SendNotify(plain, NM_CLICK));
    // Three sends leave three entries: the first stopped at the button, and the other two found
    // nothing in the control's map and went on to the parent.
    EXPECT_EQ((Log{"button notify 1", "parent notify", "parent notify"}), parent.log);
}

TEST_F(Reflection, ColourMessageReturnsTheControlsBrush)
{
    CClientDC dc(&button);
    const HBRUSH ownBrush = ::GetSysColorBrush(COLOR_INFOBK);
    button.brush = ownBrush;
    // The brush handle itself is the message result, so it is compared as an LRESULT.
    EXPECT_EQ(reinterpret_cast<LRESULT>(ownBrush),
              parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
                                 reinterpret_cast<LPARAM>(button.m_hWnd)));
    // Without a brush from the control the parent's default answers.
    button.brush = nullptr;
    // The expected answer is taken from the default procedure with the same arguments, so no
    // particular system brush is assumed.
    const LRESULT byDefault =
        ::DefWindowProcW(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                         reinterpret_cast<LPARAM>(button.m_hWnd));
    EXPECT_EQ(byDefault, parent.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.m_hDC),
                                            reinterpret_cast<LPARAM>(button.m_hWnd)));
    // The handler is asked both times, even when it then returns null. The numbers are the control
    // kinds: CTLCOLOR_BTN is 3 and CTLCOLOR_STATIC is 6.
    EXPECT_EQ((Log{"button color 3 dc", "button color 6 dc"}), parent.log);
}

TEST_F(Reflection, OwnerDrawnControlDrawsItself)
{
    button.Invalidate();
    // Invalidate only marks the area. UpdateWindow has it painted at once, so the entry is there
    // without a message loop.
    button.UpdateWindow();
    const std::string drawn = "button draw " + std::to_string(kButtonId);
    // Searches instead of comparing the whole log, because painting may add other entries or draw
    // more than once.
    EXPECT_NE(parent.log.end(), std::find(parent.log.begin(), parent.log.end(), drawn));
}

// A parent whose own colour handler answers without asking the control.
class ColouringParent : public CWnd {
protected:
    DECLARE_MESSAGE_MAP()
    afx_msg HBRUSH OnCtlColor(CDC*, CWnd*, UINT) { return ::GetSysColorBrush(COLOR_HIGHLIGHT); }
};

BEGIN_MESSAGE_MAP(ColouringParent, CWnd)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST(ReflectionOverridden, ParentsOwnColourHandlerDecides)
{
    Log log;
    ColouringParent parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    ReflectingButton button(log);
    ASSERT_TRUE(button.Create(L"BUTTON", L"", BS_PUSHBUTTON, CRect(0, 0, 10, 10), &parent, kButtonId));
    // The button has a brush ready that differs from the parent's, so asking it by mistake would
    // show in the result as well as in the log.
    button.brush = ::GetSysColorBrush(COLOR_INFOBK);
    CClientDC dc(&button);
    EXPECT_EQ(reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_HIGHLIGHT)),
              parent.SendMessage(WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc.m_hDC),
                                 reinterpret_cast<LPARAM>(button.m_hWnd)));
    // An empty log shows that the button was not even asked. It is created without WS_VISIBLE, so
    // no painting adds entries either.
    EXPECT_TRUE(log.empty());
}

}  // namespace

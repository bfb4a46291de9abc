// Placeholder dialogs: where the inner dialog lies, who owns it, and keys and tabs that
// pass between the two dialogs as if they were one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "modal_driver.h"
#include "wizard_test_ids.h"

namespace {

using Log = std::vector<std::string>;

class Inner : public mfc_utils::CPlaceheldBaseDlg {
public:
    Inner(std::string name, Log& log, unsigned int templateId = IDD_TEST_INNER)
        : m_name(std::move(name)), m_log(log), m_templateId(templateId) {}
    ~Inner() override { m_log.push_back("delete " + m_name); }
    unsigned int template_id() override { return m_templateId; }

protected:
    DECLARE_MESSAGE_MAP()
    BOOL OnInitDialog() override
    {
        m_log.push_back("create " + m_name);
        return CPlaceheldBaseDlg::OnInitDialog();
    }
    void OnCancel() override
    {
        m_log.push_back("cancel " + m_name);
        CPlaceheldBaseDlg::OnCancel();
    }
    afx_msg void OnDestroy()
    {
        m_log.push_back("destroy " + m_name);
        CPlaceheldBaseDlg::OnDestroy();
    }

private:
    std::string m_name;
    Log& m_log;
    unsigned int m_templateId;
};

BEGIN_MESSAGE_MAP(Inner, mfc_utils::CPlaceheldBaseDlg)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

class Outer : public mfc_utils::CPlaceholderBaseDlg {
public:
    explicit Outer(Log& log, unsigned int placeholderId = IDC_PLACEHOLDER)
        : CPlaceholderBaseDlg(IDD_TEST_OUTER, nullptr), m_log(log)
    {
        set_ids(placeholderId);
    }
    using CPlaceholderBaseDlg::put_held_ctrl;

    bool create_modeless()
    {
        if (!Create(IDD_TEST_OUTER, nullptr))
            return false;
        ShowWindow(SW_SHOWNA);
        return true;
    }
    HWND item(int id) const { return ::GetDlgItem(m_hWnd, id); }

    Inner* putOnInit = nullptr;  // put from OnInitDialog when set

protected:
    BOOL OnInitDialog() override
    {
        CPlaceholderBaseDlg::OnInitDialog();
        if (putOnInit != nullptr)
            put_held_ctrl(putOnInit);
        return TRUE;
    }
    void OnCancel() override
    {
        m_log.push_back("cancel outer");
        CPlaceholderBaseDlg::OnCancel();
    }

private:
    Log& m_log;
};

// A window's rectangle in the client coordinates of `container`.
RECT rect_in(HWND container, HWND window)
{
    RECT rect{};
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(nullptr, container, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

::testing::AssertionResult same_rect(const RECT& expected, const RECT& actual)
{
    if (::EqualRect(&expected, &actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.left << ", " << expected.top << ")-(" << expected.right << ", "
           << expected.bottom << "), got (" << actual.left << ", " << actual.top << ")-("
           << actual.right << ", " << actual.bottom << ")";
}

// The placeholder's client area, not its window, is what the inner dialog fills: a
// placeholder with a sunken edge keeps its edge visible.
TEST(PlaceholderDialog, InnerDialogLiesInsideThePlaceholderClientArea)
{
    struct Case {
        const char* name;
        unsigned int placeholder;
        RECT placeholderWindow;  // chosen so that its client area is 200 x 100 at (10, 20)
    } cases[] = {
        {"plain placeholder", IDC_PLACEHOLDER, {10, 20, 210, 120}},
        {"placeholder with a client edge", IDC_FRAMED_PLACEHOLDER, {8, 18, 212, 122}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Outer outer(log, c.placeholder);
        ASSERT_TRUE(outer.create_modeless());
        const HWND placeholder = outer.item(static_cast<int>(c.placeholder));
        const RECT& w = c.placeholderWindow;
        ::SetWindowPos(placeholder, nullptr, w.left, w.top, w.right - w.left, w.bottom - w.top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        ::GetClientRect(placeholder, &client);
        ::MapWindowPoints(placeholder, outer.m_hWnd, reinterpret_cast<POINT*>(&client), 2);
        ASSERT_TRUE(same_rect(RECT{10, 20, 210, 120}, client));

        auto* inner = new Inner("a", log);
        outer.put_held_ctrl(inner);
        ASSERT_TRUE(::IsWindow(inner->m_hWnd));
        EXPECT_TRUE(same_rect(RECT{12, 22, 208, 118}, rect_in(outer.m_hWnd, inner->m_hWnd)));
        EXPECT_EQ(outer.m_hWnd, ::GetParent(inner->m_hWnd));
        // Right after the placeholder in the sibling (tab) order.
        EXPECT_EQ(inner->m_hWnd, ::GetWindow(placeholder, GW_HWNDNEXT));
        const DWORD style = inner->GetStyle();
        EXPECT_EQ(DWORD(WS_CHILD | DS_CONTROL | WS_VISIBLE), style & (WS_CHILD | DS_CONTROL | WS_VISIBLE));
        EXPECT_TRUE(::IsWindowEnabled(inner->m_hWnd));
        // Painted at once, before put_held_ctrl returns.
        EXPECT_FALSE(::GetUpdateRect(inner->m_hWnd, nullptr, FALSE));
        EXPECT_TRUE(::IsWindowVisible(placeholder));
        EXPECT_TRUE(::IsWindowEnabled(placeholder));
    }
}

TEST(PlaceholderDialog, ReplacingDeletesThePreviousDialogFirstAndKeepsTheSameOne)
{
    Log log;
    {
        Outer outer(log);
        ASSERT_TRUE(outer.create_modeless());
        auto* first = new Inner("a", log);
        outer.put_held_ctrl(first);
        const HWND firstWindow = first->m_hWnd;
        auto* second = new Inner("b", log);
        outer.put_held_ctrl(second);
        EXPECT_EQ((Log{"create a", "destroy a", "delete a", "create b"}), log);
        EXPECT_FALSE(::IsWindow(firstWindow));

        // The dialog already held is re-placed, neither deleted nor created again.
        const HWND placeholder = outer.item(IDC_PLACEHOLDER);
        ::SetWindowPos(placeholder, nullptr, 30, 40, 100, 60, SWP_NOZORDER | SWP_NOACTIVATE);
        const HWND secondWindow = second->m_hWnd;
        log.clear();
        outer.put_held_ctrl(second);
        EXPECT_EQ(Log{}, log);
        EXPECT_EQ(secondWindow, second->m_hWnd);
        EXPECT_TRUE(same_rect(RECT{32, 42, 128, 98}, rect_in(outer.m_hWnd, secondWindow)));
    }
    // The outer dialog's destruction takes the last inner dialog with it.
    EXPECT_EQ((Log{"destroy b", "delete b"}), log);
}

TEST(PlaceholderDialog, AnInnerDialogThatCannotBeCreatedIsStillOwned)
{
    Log log;
    Outer outer(log);
    ASSERT_TRUE(outer.create_modeless());
    auto* broken = new Inner("broken", log, IDD_TEST_NO_SUCH_TEMPLATE);
    outer.put_held_ctrl(broken);
    EXPECT_EQ(nullptr, broken->m_hWnd);
    EXPECT_EQ(Log{}, log);
    outer.put_held_ctrl(new Inner("a", log));
    EXPECT_EQ((Log{"delete broken", "create a"}), log);
}

// Put before the outer window exists (from a constructor, say), the inner dialog waits and
// is laid into the placeholder when the outer dialog initialises.
TEST(PlaceholderDialog, AnInnerDialogPutEarlyIsShownWhenTheOuterDialogInitialises)
{
    Log log;
    Outer outer(log);
    auto* early = new Inner("early", log);
    outer.put_held_ctrl(early);
    EXPECT_EQ(Log{}, log);
    EXPECT_EQ(nullptr, early->m_hWnd);
    ASSERT_TRUE(outer.create_modeless());
    EXPECT_EQ(Log{"create early"}, log);
    ASSERT_TRUE(::IsWindow(early->m_hWnd));
    EXPECT_EQ(outer.m_hWnd, ::GetParent(early->m_hWnd));
    const HWND placeholder = outer.item(IDC_PLACEHOLDER);
    RECT expected{};
    ::GetClientRect(placeholder, &expected);
    ::MapWindowPoints(placeholder, outer.m_hWnd, reinterpret_cast<POINT*>(&expected), 2);
    ::InflateRect(&expected, -2, -2);
    EXPECT_TRUE(same_rect(expected, rect_in(outer.m_hWnd, early->m_hWnd)));
    EXPECT_TRUE(::IsWindowVisible(early->m_hWnd));
}

// Tab walks from the outer dialog's controls through the inner one's in sibling order,
// and Esc in the inner dialog cancels the outer one (not just the inner dialog).
TEST(PlaceholderDialog, KeysAndTabsGoThroughTheOuterDialog)
{
    Log log;
    Outer outer(log);
    auto* inner = new Inner("a", log);
    outer.putOnInit = inner;
    test_support::ModalDriver driver({
        [&](HWND) {
            ::SetFocus(outer.item(IDC_BEFORE));
            test_support::post_key(outer.m_hWnd, VK_TAB);
        },
        [&](HWND) {
            EXPECT_EQ(::GetDlgItem(inner->m_hWnd, IDC_INNER_EDIT), ::GetFocus());
            test_support::post_key(outer.m_hWnd, VK_TAB);
        },
        [&](HWND) {
            EXPECT_EQ(outer.item(IDC_AFTER), ::GetFocus());
            ::SetFocus(::GetDlgItem(inner->m_hWnd, IDC_INNER_EDIT));
            test_support::post_key(outer.m_hWnd, VK_ESCAPE);
        },
    });
    EXPECT_EQ(IDCANCEL, driver.run([&] { return static_cast<int>(outer.DoModal()); }));
    EXPECT_EQ(3u, driver.steps_run());
    EXPECT_EQ((Log{"create a", "cancel outer", "destroy a"}), log);
}

} // namespace

// CWnd's access to a dialog's controls by id, and the parent owner of nested windows.
#include <gtest/gtest.h>

#include "platform_test_ids.h"
#include "platform_test_util.h"

using platform_test::PlainWindow;

namespace {

class ModelessDialog : public CDialog {
public:
    ModelessDialog() { EXPECT_TRUE(Create(IDD_TEST_MODELESS, nullptr)); }
};

TEST(DialogItems, TextsAndCheckStatesById)
{
    ModelessDialog dialog;
    dialog.SetDlgItemText(IDC_TEST_EDIT, L"Rivers");
    CString text = L"stale";
    EXPECT_EQ(6, dialog.GetDlgItemText(IDC_TEST_EDIT, text));
    EXPECT_STREQ(L"Rivers", text.GetString());
    // A short buffer gets what fits, terminated.
    wchar_t buffer[4] = L"xyz";
    EXPECT_EQ(3, dialog.GetDlgItemText(IDC_TEST_EDIT, buffer, 4));
    EXPECT_STREQ(L"Riv", buffer);

    dialog.CheckDlgButton(IDC_TEST_CHECK, BST_CHECKED);
    EXPECT_EQ(UINT(BST_CHECKED), dialog.IsDlgButtonChecked(IDC_TEST_CHECK));
    dialog.CheckDlgButton(IDC_TEST_CHECK, BST_UNCHECKED);
    EXPECT_EQ(UINT(BST_UNCHECKED), dialog.IsDlgButtonChecked(IDC_TEST_CHECK));

    // A missing control reads as empty and unchecked, and ignores changes.
    text = L"stale";
    EXPECT_EQ(0, dialog.GetDlgItemText(IDD_TEST_MISSING, text));
    EXPECT_TRUE(text.IsEmpty());
    wchar_t untouched[4] = L"xyz";
    EXPECT_EQ(0, dialog.GetDlgItemText(IDD_TEST_MISSING, untouched, 4));
    EXPECT_STREQ(L"", untouched);
    dialog.SetDlgItemText(IDD_TEST_MISSING, L"ignored");
    dialog.CheckDlgButton(IDD_TEST_MISSING, BST_CHECKED);
    EXPECT_EQ(0u, dialog.IsDlgButtonChecked(IDD_TEST_MISSING));
}

// The nearest ancestor that is not a child: through nested child dialogs to the top,
// but never from a pop-up to its owner.
TEST(DialogItems, ParentOwnerIsTheNearestNonChildAncestor)
{
    ModelessDialog top;
    CDialog nested;
    ASSERT_TRUE(nested.Create(IDD_TEST_NESTED, &top));
    const HWND nestedEdit = ::GetDlgItem(nested.m_hWnd, IDC_TEST_EDIT);
    PlainWindow ownedPopup(L"STATIC", WS_POPUP, top.m_hWnd);
    ASSERT_EQ(top.m_hWnd, ::GetWindow(ownedPopup.get(), GW_OWNER));

    struct Case {
        const char* name;
        HWND window;
        HWND parentOwner;
    } cases[] = {
        {"top-level dialog", top.m_hWnd, top.m_hWnd},
        {"child dialog", nested.m_hWnd, top.m_hWnd},
        {"control of a child dialog", nestedEdit, top.m_hWnd},
        {"owned pop-up", ownedPopup.get(), ownedPopup.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.parentOwner, CWnd::FromHandle(c.window)->GetParentOwner()->GetSafeHwnd());
    }
    CWnd none;
    EXPECT_EQ(nullptr, none.GetParentOwner());
}

} // namespace

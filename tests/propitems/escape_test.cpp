// Escape in an open editor: with the tree's option off it is an ordinary key of the editor,
// as it always was; with it on it cancels the edit for every kind of editor.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <string>

#include "dialog_host.h"
#include "tree_host.h"

using propitems_test::DialogHost;
using propitems_test::TreeHost;

namespace {

// Posts the key to the window with the keyboard, as the user's key arrives.
void press(UINT vk)
{
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    TreeHost::pump();
}

std::wstring text_of(CPropTreeItemEdit& item)
{
    return reinterpret_cast<const wchar_t*>(item.GetItemValue());
}

// An editor opened with the value "before" and "typed" in its box.
CPropTreeItemEdit* open_edit(TreeHost& host)
{
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"before"));
    item->Activate();
    SetWindowTextW(item->GetSafeHwnd(), L"typed");
    return item;
}

} // namespace

// Off (the default): Escape leaves the editor open with the typed text and sends nothing;
// the focus loss that follows commits the typed text, as it always did.
TEST(EscapeKey, OffIsAnOrdinaryKeyOfTheEditor)
{
    TreeHost host;
    EXPECT_FALSE(host.tree.GetEscapeCancels());
    auto* item = open_edit(host);
    const HWND edit = item->GetSafeHwnd();

    press(VK_ESCAPE);
    EXPECT_TRUE(test_support::same_sequence({}, host.notifications()));
    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(edit, GetFocus());
    EXPECT_TRUE(item->IsActivated());

    SetFocus(host.list());
    TreeHost::pump();
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    EXPECT_EQ(L"typed", text_of(*item));
}

TEST(EscapeKey, OnCancelsTheEditOfTheBox)
{
    TreeHost host;
    host.tree.SetEscapeCancels(true);
    auto* item = open_edit(host);
    const HWND edit = item->GetSafeHwnd();

    press(VK_ESCAPE);
    EXPECT_TRUE(test_support::same_sequence({}, host.notifications()));
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_EQ(host.list(), GetFocus());
    EXPECT_FALSE(item->IsActivated());
    EXPECT_EQ(L"before", text_of(*item));

    // Nothing is left to commit; the next edit starts from the value before.
    item->CommitChanges();
    EXPECT_TRUE(test_support::same_sequence({}, host.notifications()));
    item->Activate();
    wchar_t shown[16] = {};
    GetWindowTextW(edit, shown, 16);
    EXPECT_STREQ(L"before", shown);
}

// An open drop-down list takes the first Escape, as anywhere; the second ends the edit.
TEST(EscapeKey, OnClosesTheDroppedListThenCancelsTheCombo)
{
    TreeHost host;
    host.tree.SetEscapeCancels(true);
    auto* item = host.add(new CPropTreeItemCombo);
    ASSERT_TRUE(item->CreateComboBoxBool());
    item->SetItemValue(1);
    item->Activate();
    const HWND combo = item->GetSafeHwnd();
    ASSERT_NE(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));

    press(VK_ESCAPE);
    EXPECT_EQ(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(IsWindowVisible(combo));
    EXPECT_TRUE(item->IsActivated());

    press(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(combo));
    EXPECT_EQ(host.list(), GetFocus());
    EXPECT_EQ(1, item->GetItemValue());
    EXPECT_TRUE(test_support::same_sequence({}, host.notifications()));
}

TEST(EscapeKey, OnClosesThePalette)
{
    TreeHost host;
    host.tree.SetEscapeCancels(true);
    auto* item = host.add(new CPropTreeItemColor);
    item->SetItemValue(RGB(10, 20, 30));
    item->Activate();
    const HWND palette = item->GetSafeHwnd();
    ASSERT_EQ(palette, GetFocus());

    press(VK_ESCAPE);
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_EQ(host.list(), GetFocus());
    EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(10, 20, 30)), item->GetItemValue());
    EXPECT_TRUE(test_support::same_sequence({}, host.notifications()));
}

// In a dialog the key stays with the editor when it cancels: the dialog gets no IDCANCEL.
// With the option off a closed combo leaves Escape to the dialog, as it always did.
TEST(EscapeKey, InADialog)
{
    const struct {
        const char* name;
        bool combo;
        bool cancels;
        bool cancelCommand;  // the dialog manager's IDCANCEL arrived
        bool open;           // the editor is still open afterwards
    } cases[] = {
        {"edit, off", false, false, false, true},
        {"edit, on", false, true, false, false},
        {"combo, off", true, false, true, true},
        {"combo, on", true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogHost host;
        host.tree.SetEscapeCancels(c.cancels);
        CPropTreeItem* edited = host.item;
        if (c.combo) {
            auto* combo = host.add(new CPropTreeItemCombo);
            ASSERT_TRUE(combo->CreateComboBoxBool());
            edited = combo;
        }
        edited->Activate();
        const HWND editor = dynamic_cast<CWnd*>(edited)->GetSafeHwnd();
        ASSERT_EQ(editor, GetFocus());
        if (c.combo)
            dynamic_cast<CPropTreeItemCombo*>(edited)->ShowDropDown(FALSE);

        host.press(VK_ESCAPE);

        EXPECT_EQ(c.cancelCommand, !host.commands.empty() && host.commands[0] == IDCANCEL);
        EXPECT_EQ(c.cancelCommand ? 1u : 0u, host.commands.size());
        EXPECT_EQ(c.open, IsWindowVisible(editor) != FALSE);
        EXPECT_EQ(c.open, edited->IsActivated() != 0);
        EXPECT_EQ(0, host.commits);
    }
}

// An editable drop-down list gives the keyboard to its own edit box: Escape there too.
TEST(EscapeKey, OnCancelsInTheBoxOfAnEditableCombo)
{
    TreeHost host;
    host.tree.SetEscapeCancels(true);
    auto* item = host.add(new CPropTreeItemCombo);
    ASSERT_TRUE(item->CreateComboBox(CBS_DROPDOWN));
    item->SetItemData(item->AddString(L"Points"), 10);
    item->SetItemValue(10);
    item->Activate();
    item->ShowDropDown(FALSE);
    const HWND combo = item->GetSafeHwnd();
    ASSERT_TRUE(IsChild(combo, GetFocus()));

    press(VK_ESCAPE);

    EXPECT_FALSE(IsWindowVisible(combo));
    EXPECT_EQ(host.list(), GetFocus());
    EXPECT_EQ(10, item->GetItemValue());
    EXPECT_TRUE(test_support::same_sequence({}, host.notifications()));
}

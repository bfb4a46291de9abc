// Validated commits: the owner that asked for it is told PTREEN_VALIDATING before each
// commit and may refuse it; an owner that did not ask sees the commits as they always were.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>

#include "tree_host.h"

using propitems_test::TreeHost;
using propitems_test::k_treeId;
using test_support::RecordedMessage;
using test_support::same_sequence;

namespace {

RecordedMessage note(UINT code, const CPropTreeItem* item)
{
    return {WM_NOTIFY, static_cast<int>(code), k_treeId, reinterpret_cast<LPARAM>(item)};
}
RecordedMessage validating(const CPropTreeItem* item) { return note(PTREEN_VALIDATING, item); }

void press(UINT vk, bool shift = false)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    TreeHost::pump();
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
}

// Answers PTREEN_VALIDATING with `refuse` and runs `during` while asked; 0 to the rest.
void answer_validation(TreeHost& host, const LRESULT& refuse, std::function<void()> during = {})
{
    host.parent.set_notify_reply([&refuse, during](const NMHDR& header) -> LRESULT {
        if (header.code != PTREEN_VALIDATING)
            return 0;
        if (during)
            during();
        return refuse;
    });
}

CPropTreeItemEdit* add_edit(TreeHost& host, const wchar_t* value)
{
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(value));
    return item;
}

// An edit row holding "before" in a tree that validates commits, its editor open.
CPropTreeItemEdit* open_validated_edit(TreeHost& host)
{
    host.tree.SetValidateCommits(true);
    auto* item = add_edit(host, L"before");
    item->Activate();
    return item;
}

// Two edit rows in a tree that validates commits, the first one's editor open.
std::pair<CPropTreeItemEdit*, CPropTreeItemEdit*> open_first_of_two(TreeHost& host)
{
    host.tree.SetValidateCommits(true);
    auto* first = add_edit(host, L"one");
    auto* second = add_edit(host, L"two");
    first->Activate();
    return {first, second};
}

// Enter on `typed` in the open editor, refused by the owner.
void refused_enter(TreeHost& host, CPropTreeItemEdit* item, const wchar_t* typed)
{
    static const LRESULT refuse = 1;
    answer_validation(host, refuse);
    SetWindowTextW(item->GetSafeHwnd(), typed);
    press(VK_RETURN);
}

std::wstring window_text(HWND window)
{
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
}

std::wstring value_text(CPropTreeItemEdit* item)
{
    return reinterpret_cast<const wchar_t*>(item->GetItemValue());
}

// The validation balloon: the visible tool tip of the thread with the balloon style.
HWND shown_balloon()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) CALLBACK -> BOOL {
            wchar_t name[32] = {};
            GetClassNameW(hwnd, name, 32);
            if (lstrcmpiW(name, TOOLTIPS_CLASSW) == 0 && IsWindowVisible(hwnd) &&
                (GetWindowLongW(hwnd, GWL_STYLE) & TTS_BALLOON)) {
                *reinterpret_cast<HWND*>(out) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring balloon_text(HWND balloon)
{
    wchar_t text[128] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    SendMessageW(balloon, TTM_ENUMTOOLSW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.lpszText = text;
    SendMessageW(balloon, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    return text;
}

// One way each kind of editor ends an edit with a new value, and that value.
struct Kind {
    const char* name;
    CPropTreeItem* (*open)(TreeHost& host);  // adds the row with its first value and opens it
    void (*change)(CPropTreeItem* item);     // the user's change that commits
    PTREE_VALUE before;
    PTREE_VALUE after;
};

const Kind kinds[] = {
    {"edit box, Enter",
     [](TreeHost& host) -> CPropTreeItem* {
         auto* item = add_edit(host, L"7");
         item->SetValueFormat(CPropTreeItemEdit::ValueFormatNumber);
         item->SetItemValue(7);
         item->Activate();
         return item;
     },
     [](CPropTreeItem* item) {
         const HWND edit = dynamic_cast<CWnd*>(item)->GetSafeHwnd();
         SetWindowTextW(edit, L"12");
         press(VK_RETURN);
     },
     7, 12},
    {"drop-down list, arrow key",
     [](TreeHost& host) -> CPropTreeItem* {
         auto* item = host.add(new CPropTreeItemCombo);
         item->CreateComboBoxBool();
         item->SetItemValue(0);
         item->Activate();
         return item;
     },
     [](CPropTreeItem*) { press(VK_DOWN); }, 0, 1},
    {"palette, click on a cell",
     [](TreeHost& host) -> CPropTreeItem* {
         auto* item = host.add(new CPropTreeItemColor);
         item->SetItemValue(RGB(10, 20, 30));
         item->Activate();
         return item;
     },
     [](CPropTreeItem* item) {
         const HWND palette = dynamic_cast<CWnd*>(item)->GetSafeHwnd();
         const LPARAM blueCell = MAKELPARAM(99, 27);
         RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the cells are laid out by the paint
         SendMessageW(palette, WM_MOUSEMOVE, 0, blueCell);
         SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, blueCell);
         SendMessageW(palette, WM_LBUTTONUP, 0, blueCell);
     },
     RGB(10, 20, 30), RGB(0, 0, 255)},
};

} // namespace

// Off (the default), nothing new reaches the owner, even one that would refuse everything.
TEST(ValidatedCommit, OffSendsNothingNew)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TreeHost host;
        EXPECT_FALSE(host.tree.GetValidateCommits());
        host.parent.set_notify_reply([](const NMHDR&) -> LRESULT { return 1; });
        CPropTreeItem* item = kind.open(host);
        host.parent.clear();
        kind.change(item);
        EXPECT_TRUE(same_sequence({TreeHost::committed(item)}, host.notifications()));
        EXPECT_EQ(kind.after, item->GetItemValue());
    }
}

// An owner that asks and answers 0 gets the check, then the commit as before. While it is
// asked, the item still holds the value it had.
TEST(ValidatedCommit, AcceptedGoesOnToTheCommit)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TreeHost host;
        host.tree.SetValidateCommits(true);
        CPropTreeItem* item = kind.open(host);
        PTREE_VALUE seen = -1;
        const LRESULT accept = 0;
        answer_validation(host, accept, [&] { seen = item->GetItemValue(); });
        host.parent.clear();

        kind.change(item);

        EXPECT_TRUE(same_sequence({validating(item), TreeHost::committed(item)}, host.notifications()));
        EXPECT_EQ(kind.before, seen);
        EXPECT_EQ(kind.after, item->GetItemValue());
        EXPECT_FALSE(item->IsActivated());
        EXPECT_EQ(nullptr, host.tree.GetRefusedItem());
        EXPECT_EQ(nullptr, shown_balloon());
    }
}

// A refusal keeps the editor open with the user's change, the value as it was, and shows
// the balloon; once accepted, the same change commits and the balloon goes.
TEST(ValidatedCommit, RefusedKeepsTheEditorOpen)
{
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TreeHost host;
        host.tree.SetValidateCommits(true);
        CPropTreeItem* item = kind.open(host);
        const HWND editor = dynamic_cast<CWnd*>(item)->GetSafeHwnd();
        LRESULT refuse = 1;
        answer_validation(host, refuse);
        host.parent.clear();

        kind.change(item);

        EXPECT_TRUE(same_sequence({validating(item)}, host.notifications()));
        EXPECT_EQ(kind.before, item->GetItemValue());
        EXPECT_TRUE(item->IsActivated());
        EXPECT_TRUE(IsWindowVisible(editor));
        EXPECT_EQ(editor, GetFocus());
        EXPECT_EQ(item, host.tree.GetRefusedItem());
        EXPECT_NE(nullptr, shown_balloon());

        refuse = 0;
        host.parent.clear();
        item->CommitChanges();
        EXPECT_TRUE(same_sequence({validating(item), TreeHost::committed(item)}, host.notifications()));
        EXPECT_EQ(kind.after, item->GetItemValue());
        EXPECT_FALSE(IsWindowVisible(editor));
        EXPECT_EQ(nullptr, host.tree.GetRefusedItem());
        EXPECT_EQ(nullptr, shown_balloon());
    }
}

TEST(ValidatedCommit, RefusedEditKeepsTheTypedText)
{
    TreeHost host;
    auto* item = open_validated_edit(host);
    refused_enter(host, item, L"typed");
    EXPECT_EQ(L"typed", window_text(item->GetSafeHwnd()));
    EXPECT_EQ(L"before", value_text(item));
}

// Tab and Shift+Tab after a refusal ask again and stay in the editor; accepted, Tab moves
// on to the next row's editor as it always did.
TEST(ValidatedCommit, TabAfterARefusalStaysInTheEditor)
{
    TreeHost host;
    const auto [first, second] = open_first_of_two(host);
    LRESULT refuse = 1;
    answer_validation(host, refuse);
    host.parent.clear();

    press(VK_TAB);
    press(VK_TAB, true);
    EXPECT_TRUE(same_sequence({validating(first), validating(first)}, host.notifications()));
    EXPECT_EQ(first->GetSafeHwnd(), GetFocus());
    EXPECT_FALSE(second->IsActivated());

    refuse = 0;
    host.parent.clear();
    press(VK_TAB);
    EXPECT_TRUE(same_sequence({validating(first), TreeHost::committed(first), note(PTREEN_FOCUSCHANGED, second),
                               note(PTREEN_ACTIVATING, second)},
                              host.notifications()));
    EXPECT_EQ(second->GetSafeHwnd(), GetFocus());
}

// A click on another row while the editor's value is refused gives the editor the keyboard
// back; the click does nothing else.
TEST(ValidatedCommit, ClickElsewhereAfterARefusalReturnsToTheEditor)
{
    TreeHost host;
    const auto [first, second] = open_first_of_two(host);
    const LRESULT refuse = 1;
    answer_validation(host, refuse);
    host.parent.clear();

    const POINT onSecondLabel = {40, 52};
    SendMessageW(host.list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onSecondLabel.x, onSecondLabel.y));
    SendMessageW(host.list(), WM_LBUTTONUP, 0, MAKELPARAM(onSecondLabel.x, onSecondLabel.y));
    TreeHost::pump();

    EXPECT_TRUE(same_sequence({validating(first)}, host.notifications()));
    EXPECT_EQ(first->GetSafeHwnd(), GetFocus());
    EXPECT_TRUE(first->IsActivated());
    EXPECT_FALSE(second->IsSelected());
}

// What the owner does while it is asked, before it accepts: its own message box takes the
// focus (that focus loss asks nothing more, and the one answer decides), or it deletes the
// row (nothing more happens to the freed item).
TEST(ValidatedCommit, OwnerActingWhileAskedDecidesOnce)
{
    const struct {
        const char* name;
        bool deletesTheRow;
    } cases[] = {{"focus taken", false}, {"row deleted", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = open_validated_edit(host);
        const LRESULT accept = 0;
        const HWND owner = host.parent.hwnd();
        CPropTree* tree = &host.tree;
        const bool deletes = c.deletesTheRow;
        answer_validation(host, accept, [=] {
            if (deletes)
                tree->DeleteItem(item);
            else
                SetFocus(owner);
        });
        host.parent.clear();

        press(VK_RETURN);

        const RecordedMessage after = deletes ? note(PTREEN_DELETING, item) : TreeHost::committed(item);
        EXPECT_TRUE(same_sequence({validating(item), after}, host.notifications()));
        EXPECT_EQ(nullptr, host.tree.GetRefusedItem());
        if (!deletes) {
            EXPECT_FALSE(item->IsActivated());
        }
    }
}

// The balloon says what the owner set, or the library's text; it points at the value.
TEST(ValidatedCommit, BalloonTextAndPlace)
{
    wchar_t library[128] = {};
    ASSERT_GT(LoadStringW(GetModuleHandleW(L"mfc_utils.dll"), 8140, library, 128), 0);
    const struct { const wchar_t* set; std::wstring shown; } cases[] = {
        {nullptr, library}, {L"", library}, {L"Enter a number from 1 to 10", L"Enter a number from 1 to 10"},
    };
    for (const auto& c : cases) {
        TreeHost host;
        host.tree.SetValidationMessage(c.set);
        EXPECT_EQ(c.shown, std::wstring(host.tree.GetValidationMessage()));
        refused_enter(host, open_validated_edit(host), L"typed");

        const HWND balloon = shown_balloon();
        ASSERT_NE(nullptr, balloon);
        EXPECT_EQ(c.shown, balloon_text(balloon));
        // The stem's tip is on the value's lower edge, near its left.
        CRect value = propitems_test::first_value_rect();
        MapWindowPoints(host.list(), nullptr, reinterpret_cast<POINT*>(&value), 2);
        CRect tip;
        GetWindowRect(balloon, &tip);
        EXPECT_TRUE(tip.left <= value.left + 12 && value.left + 12 < tip.right) << tip.left << "-" << tip.right;
        EXPECT_TRUE(tip.top == value.bottom || tip.bottom == value.bottom) << tip.top << "-" << tip.bottom;
    }
}

// Escape, when it cancels, also ends a refused edit: the balloon goes with it.
TEST(ValidatedCommit, EscapeEndsARefusedEdit)
{
    TreeHost host;
    host.tree.SetEscapeCancels(true);
    auto* item = open_validated_edit(host);
    refused_enter(host, item, L"typed");
    ASSERT_NE(nullptr, shown_balloon());
    host.parent.clear();

    press(VK_ESCAPE);

    EXPECT_TRUE(same_sequence({}, host.notifications()));
    EXPECT_EQ(nullptr, shown_balloon());
    EXPECT_EQ(nullptr, host.tree.GetRefusedItem());
    EXPECT_EQ(L"before", value_text(item));
    EXPECT_EQ(host.list(), GetFocus());
}

// The balloon has no owner window to go with: it goes with the tree's window.
TEST(ValidatedCommit, BalloonGoesWithTheTreesWindow)
{
    TreeHost host;
    refused_enter(host, open_validated_edit(host), L"typed");
    ASSERT_NE(nullptr, shown_balloon());

    host.tree.DestroyWindow();

    EXPECT_EQ(nullptr, shown_balloon());
}

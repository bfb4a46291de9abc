// Deleting a value item while its editor is open: the editor window goes with it and the
// owner hears of the deletion only, not of a commit.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "modal_driver.h"
#include "poisoned_items.h"
#include "tree_host.h"

using propitems_test::Poisoned;
using propitems_test::TreeHost;
using propitems_test::bury_all;

namespace {

struct OpenEditor {
    const char* name;
    // Adds an item, opens its editor and returns the item and the editor window.
    std::function<std::pair<CPropTreeItem*, HWND>(TreeHost&)> open;
};

template <class T>
std::pair<CPropTreeItem*, HWND> opened(T* item)
{
    item->Activate();
    return {item, item->GetSafeHwnd()};
}

const OpenEditor k_editors[] = {
    {"edit box", [](TreeHost& h) { auto* i = h.add(new CPropTreeItemEdit); i->Check(); return opened(i); }},
    {"drop-down list",
     [](TreeHost& h) {
         auto* i = h.add(new CPropTreeItemCombo);
         i->CreateComboBoxBool();
         return opened(i);
     }},
    {"colour palette", [](TreeHost& h) { return opened(h.add(new CPropTreeItemColor)); }},
};

} // namespace

TEST(ItemLifetime, DeletingAnItemWhileItIsEditedDoesNotCommit)
{
    for (const OpenEditor& e : k_editors) {
        SCOPED_TRACE(e.name);
        TreeHost host;
        const auto [item, editor] = e.open(host);
        ASSERT_TRUE(IsWindowVisible(editor));
        ASSERT_EQ(editor, GetFocus());

        host.tree.DeleteItem(item);
        TreeHost::pump();

        EXPECT_FALSE(IsWindow(editor));
        EXPECT_TRUE(test_support::same_sequence(
            {{WM_NOTIFY, static_cast<int>(PTREEN_DELETING), propitems_test::k_treeId, reinterpret_cast<LPARAM>(item)}},
            host.notifications()));
    }
}

TEST(ItemLifetime, DestroyingTheTreeWhileAnItemIsEdited)
{
    for (const OpenEditor& e : k_editors) {
        SCOPED_TRACE(e.name);
        HWND editor = nullptr;
        {
            TreeHost host;
            editor = e.open(host).second;
            ASSERT_TRUE(IsWindowVisible(editor));
        }
        EXPECT_FALSE(IsWindow(editor));
    }
}

TEST(ItemLifetime, ItemsOutsideATreeOpenNoEditor)
{
    CPropTreeItemEdit edit;
    edit.SetItemValue(reinterpret_cast<PTREE_VALUE>(L"kept"));
    CPropTreeItemColor colour;
    colour.SetItemValue(RGB(1, 2, 3));
    CPropTreeItem* items[] = {&edit, &colour};
    for (CPropTreeItem* item : items) {
        item->Activate();
        item->CommitChanges();
    }
    EXPECT_EQ(nullptr, edit.GetSafeHwnd());
    EXPECT_EQ(nullptr, colour.GetSafeHwnd());
    EXPECT_STREQ(L"kept", reinterpret_cast<const wchar_t*>(edit.GetItemValue()));
    EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(1, 2, 3)), colour.GetItemValue());
}

namespace {

struct EndOfEdit {
    const char* name;
    std::function<CPropTreeItem*(TreeHost&)> open;  // adds the item and opens its editor
    std::function<void(TreeHost&, CPropTreeItem*)> end;
};

CPropTreeItem* open_edit(TreeHost& h)
{
    auto* i = h.add(new Poisoned<CPropTreeItemEdit>);
    i->Check();
    i->Activate();
    return i;
}

CPropTreeItem* open_combo(TreeHost& h)
{
    auto* i = h.add(new Poisoned<CPropTreeItemCombo>);
    i->CreateComboBoxBool();
    i->SetItemValue(0);
    i->Activate();
    return i;
}

CPropTreeItem* open_colour(TreeHost& h)
{
    auto* i = h.add(new Poisoned<CPropTreeItemColor>);
    i->Activate();
    return i;
}

HWND editor_of(CPropTreeItem* item) { return dynamic_cast<CWnd&>(*item).GetSafeHwnd(); }

void key(HWND editor, UINT vk) { SendMessageW(editor, WM_KEYDOWN, vk, 1); }

void focus_list(TreeHost& h, CPropTreeItem*) { SetFocus(h.list()); }

void click_cell_13(TreeHost&, CPropTreeItem* item)
{
    const HWND palette = editor_of(item);
    const LPARAM p = MAKELPARAM(3 + 18 * 5 + 6, 3 + 18 * 1 + 6);
    RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the cells' places
    SendMessageW(palette, WM_MOUSEMOVE, 0, p);
    SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, p);
}

const EndOfEdit k_ends[] = {
    {"Enter in the edit box", open_edit, [](TreeHost&, CPropTreeItem* i) { key(editor_of(i), VK_RETURN); }},
    {"Tab in the edit box", open_edit, [](TreeHost&, CPropTreeItem* i) { key(editor_of(i), VK_TAB); }},
    {"the edit box loses the focus", open_edit, focus_list},
    {"a new entry in the list", open_combo, [](TreeHost&, CPropTreeItem* i) { key(editor_of(i), VK_DOWN); }},
    {"Tab in the list", open_combo, [](TreeHost&, CPropTreeItem* i) { key(editor_of(i), VK_TAB); }},
    {"the list loses the focus", open_combo, focus_list},
    {"a palette cell", open_colour, click_cell_13},
    {"the palette loses the focus", open_colour, focus_list},
    {"the palette is closed", open_colour, [](TreeHost&, CPropTreeItem* i) { SendMessageW(editor_of(i), WM_CLOSE, 0, 0); }},
};

} // namespace

// An owner may delete the row it is told was committed: nothing of the item is used after.
TEST(ItemLifetime, OwnerDeletesTheRowOnItsCommit)
{
    for (const EndOfEdit& e : k_ends) {
        SCOPED_TRACE(e.name);
        {
            TreeHost host;
            CPropTreeItem* item = e.open(host);
            const HWND editor = GetFocus();
            ASSERT_NE(nullptr, editor);
            ASSERT_TRUE(IsWindowVisible(editor));
            // A second row to Tab to, whose editor must not open for a deleted row's Tab.
            host.add(new CPropTreeItemEdit)->Check();
            host.parent.clear();
            int deleted = 0;
            host.parent.set_notify_reply([&](const NMHDR& header) -> LRESULT {
                if (header.code == static_cast<UINT>(PTREEN_COMMITTED) && !deleted++)
                    host.tree.DeleteItem(reinterpret_cast<const PTREE_NMHDR&>(header).pItem);
                return 0;
            });

            e.end(host, item);
            TreeHost::pump();

            EXPECT_EQ(1, deleted);
            EXPECT_FALSE(IsWindow(editor));
            EXPECT_TRUE(test_support::same_sequence(
                {TreeHost::committed(item),
                 {WM_NOTIFY, static_cast<int>(PTREEN_DELETING), propitems_test::k_treeId, reinterpret_cast<LPARAM>(item)}},
                host.notifications()));
            host.parent.set_notify_reply(nullptr);
        }
        bury_all();
    }
}

namespace {

struct RowGoesAway {
    const char* name;
    void (*act)(HWND list);
};

const RowGoesAway k_moves[] = {
    {"scroll bar line down", [](HWND list) { SendMessageW(list, WM_VSCROLL, SB_LINEDOWN, 0); }},
    {"scroll bar thumb dragged",
     [](HWND list) { SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 60), 0); }},
    {"mouse wheel", [](HWND list) { SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(50, 50)); }},
    {"heading collapsed with its box",
     [](HWND list) {
         SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 10));
         SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(8, 10));
     }},
};

size_t commits_in(const std::vector<test_support::RecordedMessage>& notes, const CPropTreeItem* item)
{
    return static_cast<size_t>(std::count(notes.begin(), notes.end(), TreeHost::committed(item)));
}

} // namespace

// An editor left open over a row that scrolled away or was hidden would edit the wrong
// row's place: the list takes the keyboard first, and the edit ends once.
TEST(ItemLifetime, EditorEndsWhenItsRowScrollsOrIsCollapsed)
{
    for (const OpenEditor& e : k_editors) {
        for (const RowGoesAway& m : k_moves) {
            SCOPED_TRACE(std::string(e.name) + ", " + m.name);
            TreeHost host;
            const auto [item, editor] = e.open(host);
            for (int i = 0; i < 15; ++i)
                host.add(new CPropTreeItemEdit);  // enough rows to scroll
            host.parent.clear();
            ASSERT_TRUE(IsWindowVisible(editor));
            ASSERT_EQ(editor, GetFocus());

            m.act(host.list());
            TreeHost::pump();

            EXPECT_FALSE(IsWindowVisible(editor));
            EXPECT_EQ(1u, commits_in(host.notifications(), item));
        }
    }
}

// The colour dialog outlived by what it was opened for (an owner rebuilding its rows on a
// timer, say): the freed item is not touched, and the window the dialog disabled is
// enabled again.
TEST(ItemLifetime, RowOrTreeGoneWhileTheColourDialogIsOpen)
{
    const struct {
        const char* name;
        void (*during)(TreeHost&, CPropTreeItem*, HWND dialog);
        bool rowDeleted;
    } cases[] = {
        // The dialog goes with the palette that owns it.
        {"row deleted", [](TreeHost& h, CPropTreeItem* i, HWND) { h.tree.DeleteItem(i); }, true},
        {"tree window destroyed, then the dialog cancelled",
         [](TreeHost& h, CPropTreeItem*, HWND dialog) {
             h.tree.DestroyWindow();
             test_support::click_button(dialog, IDCANCEL);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            TreeHost host;
            CPropTreeItem* item = open_colour(host);
            const HWND palette = editor_of(item);
            RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            const LPARAM button = MAKELPARAM(75, 104);
            SendMessageW(palette, WM_MOUSEMOVE, 0, button);
            host.parent.clear();

            bool disabledMeanwhile = false;
            test_support::ModalDriver driver({[&](HWND dialog) {
                disabledMeanwhile = !IsWindowEnabled(host.parent.hwnd());
                c.during(host, item, dialog);
            }});
            driver.run([&] {
                SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, button);
                return 0;
            });
            TreeHost::pump();

            EXPECT_FALSE(driver.ended_by_watchdog());
            EXPECT_TRUE(disabledMeanwhile);
            EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
            EXPECT_FALSE(host.tree.IsDisableInput());
            EXPECT_FALSE(IsWindowVisible(palette));
            if (c.rowDeleted) {
                EXPECT_TRUE(test_support::same_sequence(
                    {{WM_NOTIFY, static_cast<int>(PTREEN_DELETING), propitems_test::k_treeId, reinterpret_cast<LPARAM>(item)}},
                    host.notifications()));
            }
        }
        bury_all();
    }
}

// Deleting a value item while its editor is open: the editor window goes with it and the
// owner hears of the deletion only, not of a commit.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <functional>

#include "tree_host.h"

using propitems_test::TreeHost;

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

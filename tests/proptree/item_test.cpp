// The item model: state bits, heights, the commit cycle, hit rectangles and copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "tree_host.h"

using namespace proptree_test;

TEST(PropTreeItem, NewItemIsClearAndStandsAlone)
{
    CPropTreeItem item;
    // The getters' results are combined with OR, so the sum is 0 only if each of them returns 0.
    EXPECT_EQ(0, item.IsSelected() | item.IsExpanded() | item.IsChecked() | item.IsReadOnly() |
                     item.IsCheckBox() | item.IsActivated());
    EXPECT_EQ(0, item.IsRootLevel());
    EXPECT_EQ(21, item.GetTotalHeight());
    EXPECT_EQ(0, item.GetItemValue());
    EXPECT_STREQ(L"", item.GetLabelText());
    EXPECT_EQ(nullptr, item.GetParent());
}

TEST(PropTreeItem, StateOperationsSetAndClearOnlyTheirBit)
{
    // Pairs each setter with its getter, so that every setter can be checked against all getters
    // by index.
    struct Case {
        void (CPropTreeItem::*set)(int);
        int (CPropTreeItem::*get)() const;
    };
    const Case cases[] = {
        {&CPropTreeItem::Select, &CPropTreeItem::IsSelected},   {&CPropTreeItem::Expand, &CPropTreeItem::IsExpanded},
        {&CPropTreeItem::Check, &CPropTreeItem::IsChecked},     {&CPropTreeItem::ReadOnly, &CPropTreeItem::IsReadOnly},
        {&CPropTreeItem::HasCheckBox, &CPropTreeItem::IsCheckBox},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A fresh item for each setter keeps bits set in earlier rounds out of the result.
        CPropTreeItem item;
        (item.*cases[i].set)(7);  // any non-zero value sets the bit
        // Reading every getter after one setter shows bits that overlap. The expected value is 1
        // although 7 was passed in, so the getters report a plain 0 or 1.
        for (size_t j = 0; j < std::size(cases); ++j)
            EXPECT_EQ(i == j ? 1 : 0, (item.*cases[j].get)()) << "set " << i << ", read " << j;
        (item.*cases[i].set)(0);
        EXPECT_EQ(0, (item.*cases[i].get)()) << i;
    }
}

TEST(PropTreeItem, TotalHeightCountsChildrenOnlyWhenExpanded)
{
    TreeHost host;
    TestItem* parent = host.add(L"parent");
    for (int i = 0; i < 3; ++i)
        host.add(L"child", parent);
    TestItem* lone = host.add(L"lone", nullptr, true);

    EXPECT_EQ(21, parent->GetTotalHeight());
    parent->Expand();
    // The parent's own row and three children: 21 + 3 * 21 = 84.
    EXPECT_EQ(84, parent->GetTotalHeight());
    EXPECT_EQ(21, lone->GetTotalHeight());
    EXPECT_FALSE(lone->HasChildrenHook()) << "expanded without children shows no box";
    EXPECT_TRUE(parent->HasChildrenHook());
    // The parent was added without a parent of its own, which makes it root level; its child is
    // not.
    EXPECT_EQ(1, parent->IsRootLevel());
    EXPECT_EQ(0, parent->GetChild()->IsRootLevel());
}

TEST(PropTreeItem, CommitRunsOncePerActivationAndNotifies)
{
    TreeHost host;
    TestItem* heading = host.add(L"heading", nullptr, true);
    TestItem* item = host.add(L"value", heading);
    // Drops what inserting the items has sent, so that the final comparison holds commits only.
    host.parent.clear();

    item->CommitChanges();  // never activated: commits once all the same
    item->CommitChanges();
    EXPECT_EQ(1, item->commits);

    // Activation arms the item for one more commit. The next CommitChanges uses it up and the one
    // after that does nothing, so four calls give two commits.
    item->Activate();
    EXPECT_EQ(1, item->IsActivated());
    EXPECT_EQ(1, item->activations);
    item->CommitChanges();
    EXPECT_EQ(0, item->IsActivated());
    item->CommitChanges();
    EXPECT_EQ(2, item->commits);
    EXPECT_EQ(2, item->refreshes) << "each commit refreshes the item";
    EXPECT_EQ(0, heading->refreshes) << "the refresh covers the item and its descendants only";
    // Order and number both count: exactly one notification for each commit that took effect, none
    // for the two idle calls.
    EXPECT_TRUE(test_support::same_sequence({note(PTREEN_COMMITTED, item), note(PTREEN_COMMITTED, item)},
                                            host.messages()));
}

TEST(PropTreeItem, HitRectanglesIncludeLeftTopAndExcludeRightBottom)
{
    TreeHost host;
    TestItem* heading = host.add(L"heading", nullptr, true);
    TestItem* row = host.add(L"row", heading, true);
    host.add(L"leaf", row);
    row->HasCheckBox();
    host.paint();
    // The row is the second one (tree y 21); its expand box is (4, 25, 12, 33), its check
    // box (21, 25, 35, 39).
    struct Case {
        // The expand box holds x 4 to 11 and y 25 to 32, so (11, 32) is a hit while (12, 30) and
        // (8, 33) just miss. The check box likewise ends at (34, 38).
        POINT pt;
        int expand;
        int check;
    } const cases[] = {
        {{4, 25}, 1, 0},  {{11, 32}, 1, 0}, {{12, 30}, 0, 0}, {{8, 33}, 0, 0}, {{3, 30}, 0, 0},
        {{21, 25}, 0, 1}, {{34, 38}, 0, 1}, {{35, 30}, 0, 0}, {{30, 39}, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expand, row->HitExpand(c.pt)) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(c.check, row->HitCheckBox(c.pt)) << c.pt.x << "," << c.pt.y;
    }
    // This item was never drawn, so its rectangles have no area and even (0, 0) misses.
    CPropTreeItem plain;
    EXPECT_EQ(0, plain.HitExpand(POINT{0, 0})) << "an empty rectangle holds no point";
}

TEST(PropTreeItem, CopySharesLinksButIsInNoTree)
{
    TreeHost host;
    TestItem* heading = host.add(L"heading", nullptr, true);
    TestItem* item = host.add(L"row", heading);
    item->SetInfoText(L"about");
    host.paint();

    CPropTreeItem copy(*item);
    EXPECT_EQ(heading, copy.GetParent());
    EXPECT_STREQ(L"about", copy.GetInfoText());
    EXPECT_EQ(item->GetCtrlID(), copy.GetCtrlID());
    // The copy knows its parent, but the parent's chain of children does not lead to the copy.
    for (CPropTreeItem* child = heading->GetChild(); child; child = child->GetSibling())
        EXPECT_NE(&copy, child);
    // Visibility goes by the item itself and not by its contents: the painted row is visible, its
    // equal copy is not.
    EXPECT_EQ(1, host.tree.IsItemVisible(item));
    EXPECT_EQ(0, host.tree.IsItemVisible(&copy));
}

// A copy names the tree as its owner but is not one of its rows: selecting it leaves the
// tree nothing to reach once the copy is gone.
TEST(PropTreeItem, SelectedCopyIsNeverTouchedByTheTree)
{
    TreeHost host;
    TestItem* heading = host.add(L"heading", nullptr, true);
    TestItem* item = host.add(L"row", heading);
    host.paint();

    CPropTreeItem live(*item);
    live.Select();
    // Raw storage lets the bytes be examined after the object's life has ended, which memory given
    // back to the heap would not allow.
    alignas(CPropTreeItem) unsigned char storage[sizeof(CPropTreeItem)];
    auto* gone = new (storage) CPropTreeItem(*item);
    gone->Select();
    // Placement new has no matching delete, so the destructor is called by hand.
    gone->~CPropTreeItem();
    // Fills the dead object's place with a known pattern, so a write through a stale pointer shows
    // up as a changed byte.
    std::memset(storage, 0xA5, sizeof storage);

    // The first step focuses the heading and the second the row. Each selects anew, which would
    // reach the copies if the tree kept track of them.
    host.tree.FocusNext();  // reselecting clears the selection of the tree's rows
    host.tree.FocusNext();
    EXPECT_EQ(item, host.tree.GetFocusedItem());
    EXPECT_EQ(0, heading->IsSelected());
    // Still selected, so clearing the tree's selection passed over a copy that is alive as well as
    // the one that is gone.
    EXPECT_EQ(1, live.IsSelected()) << "the copy is in no tree";
    EXPECT_TRUE(std::all_of(std::begin(storage), std::end(storage), [](unsigned char b) { return b == 0xA5; }))
        << "the destroyed copy's memory was written";
}

// A long random run of insertions, deletions (with vetoes), expansion, focus moves,
// input and painting; after each step the tree must be whole and reach no freed item.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "tree_host.h"

using namespace proptree_test;

namespace {

// Lists a parent ahead of its children and leaves out the root. Collapsed branches are included,
// so later steps also hit items that no paint shows.
std::vector<CPropTreeItem*> all_items(CPropTree& tree)
{
    std::vector<CPropTreeItem*> items;
    std::function<void(CPropTreeItem*)> walk = [&](CPropTreeItem* parent) {
        for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling()) {
            items.push_back(child);
            walk(child);
        }
    };
    walk(tree.GetRootItem());
    return items;
}

// The rows a paint must list: every row whose ancestors are all expanded, in order.
void shown_rows(CPropTreeItem* parent, std::vector<CPropTreeItem*>& rows)
{
    for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling()) {
        rows.push_back(child);
        // A collapsed row is itself listed; just its descendants are left out.
        if (child->IsExpanded())
            shown_rows(child, rows);
    }
}

// Looks the address up without reading through it, so it may be given a pointer to a freed item.
bool alive(const CPropTreeItem* item) { return TestItem::alive().count(item) != 0; }

// Three layers: the parent and sibling links, then the visible list and focus, then, right after a
// paint, the exact rows and positions. Between paints the visible list may lag behind the tree, so
// its rows are not compared with the expected ones then. A failed ASSERT leaves only this
// function, and the caller has to look for it.
void check_tree(TreeHost& host, bool justPainted)
{
    CPropTree& tree = host.tree;
    // Links: every reachable item is alive, reached once, linked to its parent; nothing
    // alive is lost (vetoed items stay in the tree).
    std::set<const CPropTreeItem*> reached;
    std::function<void(CPropTreeItem*)> walk = [&](CPropTreeItem* parent) {
        for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling()) {
            ASSERT_TRUE(alive(child));
            // Also ends the walk when links form a loop, which would otherwise recurse without
            // end.
            ASSERT_TRUE(reached.insert(child).second) << "an item is linked twice";
            ASSERT_EQ(parent, child->GetParent());
            walk(child);
        }
    };
    walk(tree.GetRootItem());
    // The live set is shared by the whole process, so no second host with items may exist while
    // this runs.
    ASSERT_EQ(TestItem::alive(), reached) << "every live item is in the tree";

    std::set<const CPropTreeItem*> listed;
    std::vector<CPropTreeItem*> rows;
    for (CPropTreeItem* row = tree.GetVisibleList(); row; row = row->GetNextVisible()) {
        ASSERT_TRUE(reached.count(row)) << "the visible list holds a freed or foreign item";
        ASSERT_TRUE(listed.insert(row).second) << "the visible list loops";
        ASSERT_EQ(1, tree.IsItemVisible(row));
        rows.push_back(row);
    }
    for (const CPropTreeItem* item : reached) {
        // Rows outside the visible list are examined as well: a link left from an earlier paint
        // could be followed later.
        CPropTreeItem* next = item->GetNextVisible();
        ASSERT_TRUE(!next || alive(next)) << "a stale visible link names a freed item";
        if (!listed.count(item)) {
            ASSERT_EQ(0, tree.IsItemVisible(const_cast<CPropTreeItem*>(item)));
        }
    }
    CPropTreeItem* focus = tree.GetFocusedItem();
    ASSERT_TRUE(!focus || reached.count(focus)) << "the focus names a freed item";

    if (justPainted) {
        std::vector<CPropTreeItem*> expected;
        shown_rows(tree.GetRootItem(), expected);
        ASSERT_EQ(expected, rows);
        // Rows touch without gaps from y 0, whatever the scroll offset. Heights 15 and 20 give
        // positions 0 and 15 and a total of 35 + 21 = 56, the 21 being the root's own share.
        long y = 0;
        for (CPropTreeItem* row : rows) {
            ASSERT_EQ(y, row->GetLocation().y);
            y += row->GetHeight();
        }
        ASSERT_EQ(y + 21, tree.GetRootItem()->GetTotalHeight());
    }
}

} // namespace

TEST(PropTreeRandom, InvariantsHoldThroughEveryOperation)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        TreeHost host;
        // A fixed seed gives the generator the same sequence again, so a failing seed named in the
        // trace can be rerun.
        std::mt19937 rng(seed);
        auto pick = [&rng](const std::vector<CPropTreeItem*>& items) -> CPropTreeItem* {
            return items.empty() ? nullptr : items[rng() % items.size()];
        };
        // Declared after host and so destroyed first; the reply function that refers to it is
        // removed by the TreeHost destructor before the tree goes.
        std::set<const CPropTreeItem*> vetoed;
        host.parent.set_notify_reply([&vetoed](const NMHDR& h) -> LRESULT {
            return h.code == PTREEN_DELETING && vetoed.count(reinterpret_cast<const PTREE_NMHDR&>(h).pItem) ? 1 : 0;
        });

        for (int step = 0; step < 300; ++step) {
            // Collected anew for each step, because a deletion leaves older pointers dangling.
            const std::vector<CPropTreeItem*> items = all_items(host.tree);
            bool painted = false;
            switch (rng() % 10) {
            case 0:
            case 1:
            case 2: {
                auto* item = new TestItem(L"row", 15 + static_cast<long>(rng() % 12));
                item->HasCheckBox(rng() % 3 == 0);
                item->Expand(rng() % 2);
                CPropTreeItem* parent = rng() % 3 ? pick(items) : nullptr;
                // The item to insert after is drawn independently of the parent, so it need not be
                // one of that parent's children.
                if (rng() % 2)
                    host.tree.InsertItem(item, parent, rng() % 2 != 0);
                else
                    host.tree.InsertItemAfter(item, rng() % 4 ? pick(items) : nullptr, parent, rng() % 2 != 0);
                break;
            }
            case 3: {
                CPropTreeItem* doomed = pick(items);
                vetoed.clear();
                if (rng() % 3 == 0 && !items.empty())
                    vetoed.insert(pick(items));  // sometimes inside the deleted subtree
                host.tree.DeleteItem(rng() % 20 ? doomed : nullptr);
                // A leftover address would also veto a later DeleteAllItems, or a new item
                // allocated at the same place.
                vetoed.clear();
                break;
            }
            case 4:
                if (CPropTreeItem* item = pick(items)) {
                    item->Expand(!item->IsExpanded());
                    host.tree.UpdatedItems();
                }
                break;
            case 5:
                host.paint();
                painted = true;
                break;
            case 6:
                host.tree.SetFocusedItem(rng() % 4 ? pick(items) : nullptr);
                break;
            case 7:
                switch (rng() % 4) {
                case 0: host.tree.FocusNext(); break;
                case 1: host.tree.FocusPrev(); break;
                case 2: host.tree.FocusFirst(); break;
                default: host.tree.FocusLast(); break;
                }
                break;
            case 8:
                if (rng() % 2) {
                    host.click(static_cast<int>(rng() % 300), static_cast<int>(rng() % 200));
                } else {
                    const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_HOME, VK_END, VK_RETURN};
                    host.key(keys[rng() % std::size(keys)]);
                }
                break;
            default:
                if (rng() % 8 == 0)
                    host.tree.DeleteAllItems();
                else
                    ::SendMessageW(host.list(), WM_VSCROLL, MAKEWPARAM(rng() % 4, 0), 0);
                break;
            }
            check_tree(host, painted);
            if (::testing::Test::HasFatalFailure())
                return;
            // The number may be unknown, so null is accepted; an item that is found must be alive.
            if (CPropTreeItem* found = host.tree.FindItem(static_cast<unsigned>(rng() % 40))) {
                ASSERT_TRUE(alive(found));
            }
        }
    }
    // The hosts are gone here, so an item still registered has leaked.
    EXPECT_TRUE(TestItem::alive().empty()) << "every tree destroyed its items";
}

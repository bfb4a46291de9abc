// A long random run of insertions, deletions (with vetoes), expansion, height and column
// changes, renumbering, selection, focus moves, input, scrolling and painting; after each step the tree
// must be whole, reach no freed item, and what it keeps (the visible list, every row's
// place, the hit test, the look-up by id, the scroll range) must be what a full walk gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "tree_host.h"

using namespace proptree_test;

namespace {

// Collects the items in display order, parent before children, and goes into collapsed items too,
// which is where it differs from lay_out. The root item itself is not in the result. The pointers
// stay good until the next deletion.
std::vector<CPropTreeItem*> all_items(CPropTree& tree)
{
    std::vector<CPropTreeItem*> items;
    // A std::function, because the lambda has to call itself by name; that is why it is captured
    // by reference.
    std::function<void(CPropTreeItem*)> walk = [&](CPropTreeItem* parent) {
        for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling()) {
            items.push_back(child);
            walk(child);
        }
    };
    walk(tree.GetRootItem());
    return items;
}

// What a full walk of the tree gives: the shown rows in display order with the place a
// paint puts each one.
struct Layout {
    // rows and places run in parallel: places[i] belongs to rows[i]. height is the sum of the row
    // heights so far, and so also the y at which the next row starts.
    std::vector<CPropTreeItem*> rows;
    std::vector<CPoint> places;
    long height = 0;
};

// Appends the shown rows below parent to layout, using layout.height as the running y. Children of
// a root-level item keep its x, deeper ones move 16 to the right: with rows 20 high, a heading
// lands at (0, 0), its child at (0, 20) and the grandchild at (16, 40). The children of a
// collapsed item are skipped with their whole subtree and take no height.
void lay_out(CPropTreeItem* parent, long x, Layout& layout)
{
    for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling()) {
        layout.rows.push_back(child);
        layout.places.emplace_back(x, layout.height);
        layout.height += child->GetHeight();
        if (child->IsExpanded())
            lay_out(child, child->IsRootLevel() ? x : x + 16, layout);
    }
}

// Looks the pointer up by value and never reads through it, so it may be asked about an item that
// is already freed.
bool alive(const CPropTreeItem* item) { return TestItem::alive().count(item) != 0; }

// Has to run before check_kept, which reads through the links that are proved here. A failed
// ASSERT leaves just this function, so the caller must ask HasFatalFailure before it goes on.
void check_links(TreeHost& host)
{
    CPropTree& tree = host.tree;
    // Links: every reachable item is alive, reached once, linked to its parent; nothing
    // alive is lost (vetoed items stay in the tree).
    std::set<const CPropTreeItem*> reached;
    // An ASSERT in here returns from the current call of the lambda alone; the outer calls carry
    // on with their next sibling and the failure stays recorded. The test for a live child comes
    // first, before anything is read from it, and the insert into reached stops a cycle from being
    // walked for ever.
    std::function<void(CPropTreeItem*)> walk = [&](CPropTreeItem* parent) {
        for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling()) {
            ASSERT_TRUE(alive(child));
            ASSERT_TRUE(reached.insert(child).second) << "an item is linked twice";
            ASSERT_EQ(parent, child->GetParent());
            walk(child);
        }
    };
    walk(tree.GetRootItem());
    // Compares both ways: an item that was unlinked but not destroyed is missing from reached, and
    // a freed one that is still linked is missing from the live set. It needs this tree to be the
    // sole owner of test items at the time.
    ASSERT_EQ(TestItem::alive(), reached) << "every live item is in the tree";
    for (const CPropTreeItem* item : reached) {
        // Asked of hidden items as well, since a link left over from the time when they were shown
        // could still point at a deleted row.
        CPropTreeItem* next = item->GetNextVisible();
        ASSERT_TRUE(!next || alive(next)) << "a stale visible link names a freed item";
    }
    CPropTreeItem* focus = tree.GetFocusedItem();
    ASSERT_TRUE(!focus || reached.count(focus)) << "the focus names a freed item";
}

// The kept rows, their geometry and the look-ups against a full walk, as a caller reads
// them between two paints.
void check_kept(TreeHost& host)
{
    CPropTree& tree = host.tree;
    // Computed afresh from the parent, child and sibling links, the heights and the expanded
    // flags, so it does not depend on the visible list that it is compared with.
    Layout expected;
    lay_out(tree.GetRootItem(), 0, expected);
    // Compares length, order and identity. The loop below indexes by the expected rows, so a
    // missing or swapped row has to stop the check here.
    ASSERT_EQ(expected.rows, host.visible_rows()) << "the kept visible list";
    ASSERT_EQ(expected.height + 21, tree.GetRootItem()->GetTotalHeight());

    CRect client;
    ::GetClientRect(host.list(), &client);
    // Places count from the top of the content, while rectangles and hit tests use client
    // coordinates. Subtracting the origin's y converts one to the other.
    const long oy = tree.GetOrigin().y;
    const long column = tree.GetColumn();
    for (size_t i = 0; i < expected.rows.size(); ++i) {
        auto* row = static_cast<TestItem*>(expected.rows[i]);
        const CPoint place = expected.places[i];
        const long h = row->GetHeight();
        // Visible here means present in the list of shown rows. Rows scrolled out of the client
        // area count as well, and their rectangles and hit tests are checked at negative or large
        // y.
        ASSERT_EQ(1, tree.IsItemVisible(row));
        ASSERT_EQ(place, CPoint(row->GetLocation())) << "row " << i;
        // The rectangle stops one short of the row's height. With column 100, place y 42, origin
        // 21 and height 20, it runs from left 105 and top 21 to bottom 40.
        ASSERT_EQ(CRect(column + 5, place.y - oy, client.right - 2, place.y - oy + h - 1), row->attribute()) << i;
        ASSERT_EQ(row, tree.FindItem(CPoint(0, place.y - oy))) << "the hit test at the top of row " << i;
        ASSERT_EQ(row, tree.FindItem(CPoint(0, place.y - oy + h - 1))) << "and at its bottom";
    }
    // The first y below the last row, then the last y above the first one: content positions
    // height and -1. Both must miss, and on an empty tree they check that nothing is hit at all.
    ASSERT_EQ(nullptr, tree.FindItem(CPoint(0, expected.height - oy)));
    ASSERT_EQ(nullptr, tree.FindItem(CPoint(0, -oy - 1)));
    const std::set<CPropTreeItem*> shown(expected.rows.begin(), expected.rows.end());
    // emplace keeps the entry that is already there, so with repeated ids the map holds the first
    // item in tree order, hidden or not. FindItem has to give that same item.
    std::map<unsigned, CPropTreeItem*> firstWithId;
    for (CPropTreeItem* item : all_items(tree)) {
        ASSERT_EQ(shown.count(item) ? 1 : 0, tree.IsItemVisible(item));
        if (!shown.count(item)) {
            ASSERT_EQ(nullptr, item->GetNextVisible()) << "a hidden row has no next row";
        }
        firstWithId.emplace(item->GetCtrlID(), item);
    }
    for (const auto& [id, first] : firstWithId)
        ASSERT_EQ(first, tree.FindItem(id)) << "the look-up by id " << id;

    // A refresh sets the scroll range from what is kept.
    tree.RefreshItems(tree.GetRootItem()->GetChild());
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE;
    ::GetScrollInfo(host.list(), SB_VERT, &si);
    ASSERT_EQ(expected.height + 21, si.nMax) << "the scroll range";
    // The scroll bar clamps the page to the range.
    ASSERT_EQ(static_cast<UINT>(std::min<long>(client.Height() + 1, expected.height + 22)), si.nPage);
}

// Paints a random band of the list: exactly the rows that meet it draw their value.
void paint_band(TreeHost& host, std::mt19937& rng)
{
    ::UpdateWindow(host.list());
    CRect client;
    ::GetClientRect(host.list(), &client);
    // The band lies inside the client area and is at least one pixel high: for a height of 200 and
    // top 150, bottom falls between 151 and 200. The modulo needs a client area that is not empty.
    const int top = static_cast<int>(rng() % static_cast<unsigned>(client.Height()));
    const int bottom = top + 1 + static_cast<int>(rng() % static_cast<unsigned>(client.Height() - top));
    const CRect band(0, top, client.right, bottom);
    Layout layout;
    lay_out(host.tree.GetRootItem(), 0, layout);
    // The counters are cleared after UpdateWindow has flushed any pending paint and before the
    // band is redrawn, so what they count comes from the band.
    for (CPropTreeItem* row : layout.rows)
        static_cast<TestItem*>(row)->draws = 0;
    ::RedrawWindow(host.list(), &band, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const long oy = host.tree.GetOrigin().y;
    for (size_t i = 0; i < layout.rows.size(); ++i) {
        auto* row = static_cast<TestItem*>(layout.rows[i]);
        const long rowTop = layout.places[i].y - oy;
        // Both ranges exclude their lower end. For a band of 30-40, a row at 20 with height 10
        // ends at 30 and does not meet it; with height 11 it does.
        const bool meets = rowTop < band.bottom && rowTop + row->GetHeight() > band.top;
        // Root-level rows are expected to leave their counter at zero even inside the band. For
        // the others it matters whether they drew, not how often.
        ASSERT_EQ(meets && !row->IsRootLevel(), row->draws != 0)
            << "row " << i << " at " << rowTop << ", band " << band.top << "-" << band.bottom;
    }
}

} // namespace

TEST(PropTreeRandom, InvariantsHoldThroughEveryOperation)
{
    // The last seeds start from a tree of a few thousand rows, so that the kept rows are
    // cut into many pieces that split and join as the run goes on.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        TreeHost host;
        std::mt19937 rng(seed);
        // Seeds 7 and 8 get the 3000 rows below; the other seeds start from an empty tree.
        const bool large = seed > 6;
        std::vector<CPropTreeItem*> bulk;
        for (int row = 0; large && row < 3000; ++row) {
            auto* item = new TestItem(L"bulk", 15 + static_cast<long>(rng() % 12));
            item->Expand(rng() % 4 != 0);
            // Every tenth row is root-level. Of the rest, about half go under the root-level row
            // of their own group of ten (row 37 under bulk[30]) and half under any earlier row,
            // which gives deep nesting. Row 0 takes nullptr, so the modulo by bulk.size() never
            // sees an empty vector.
            CPropTreeItem* parent = row % 10 == 0 ? nullptr : rng() % 2 ? bulk[row - row % 10] : bulk[rng() % bulk.size()];
            bulk.push_back(host.tree.InsertItem(item, parent, false));
        }
        // Gives nullptr for an empty tree, so the operations below also meet null arguments, and
        // those that read from the item test it first.
        auto pick = [&rng](const std::vector<CPropTreeItem*>& items) -> CPropTreeItem* {
            return items.empty() ? nullptr : items[rng() % items.size()];
        };
        std::set<const CPropTreeItem*> vetoed;
        // A reply of 1 to the deleting notice vetoes that item. The code is tested before the
        // cast, because the header is read as a PTREE_NMHDR just for that notice.
        host.parent.set_notify_reply([&vetoed](const NMHDR& h) -> LRESULT {
            return h.code == PTREEN_DELETING && vetoed.count(reinterpret_cast<const PTREE_NMHDR&>(h).pItem) ? 1 : 0;
        });

        for (int step = 0; step < (large ? 150 : 300); ++step) {
            // Taken anew at each step, because a deletion leaves freed pointers in the old list.
            const std::vector<CPropTreeItem*> items = all_items(host.tree);
            switch (rng() % 14) {
            case 0:
            case 1:
            case 2: {
                auto* item = new TestItem(L"row", 15 + static_cast<long>(rng() % 12));
                item->HasCheckBox(rng() % 3 == 0);
                item->Expand(rng() % 2);
                // Root level in about a third of the cases, and whenever the tree is still empty.
                // The item to insert after is picked independently of this parent, so it may be
                // null or sit under quite another one.
                CPropTreeItem* parent = rng() % 3 ? pick(items) : nullptr;
                if (rng() % 2)
                    host.tree.InsertItem(item, parent, rng() % 2 != 0);
                else
                    host.tree.InsertItemAfter(item, rng() % 4 ? pick(items) : nullptr, parent, rng() % 2 != 0);
                break;
            }
            case 3: {
                // The vetoed item may be the doomed one, one of its descendants or an unrelated
                // row. The set is emptied again afterwards so that the veto does not reach the
                // DeleteAllItems of a later step. One time in twenty the call gets nullptr
                // instead.
                CPropTreeItem* doomed = pick(items);
                vetoed.clear();
                if (rng() % 3 == 0 && !items.empty())
                    vetoed.insert(pick(items));  // sometimes inside the deleted subtree
                host.tree.DeleteItem(rng() % 20 ? doomed : nullptr);
                vetoed.clear();
                break;
            }
            case 4:
                if (CPropTreeItem* item = pick(items)) {
                    item->Expand(!item->IsExpanded());
                    // Here the caller reports the change; the second test leaves this call out
                    // after Expand.
                    host.tree.UpdatedItems();
                }
                break;
            case 5:
                if (rng() % 2)
                    host.paint();
                else
                    paint_band(host, rng);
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
            case 9:
                if (CPropTreeItem* item = pick(items)) {
                    static_cast<TestItem*>(item)->set_height(15 + static_cast<long>(rng() % 12));
                    host.tree.UpdatedItems();  // what a caller does after changing heights
                }
                break;
            case 10:
                // The column may be asked for outside its limits. Ids are 0 to 39, half of them
                // shifted up by 24 bits: 5 becomes 0x05000000, whose low 24 bits are those of any
                // other shifted id.
                if (rng() % 2)
                    host.tree.SetColumn(static_cast<long>(rng() % 320));
                else if (CPropTreeItem* item = pick(items))
                    // Ids may repeat; the large ones share their low bits.
                    item->SetCtrlID(static_cast<unsigned>(rng() % 40) << (rng() % 2 ? 24 : 0));
                break;
            case 11:
                if (rng() % 3 == 0) {
                    SCROLLINFO si{};
                    si.cbSize = sizeof(si);
                    si.fMask = SIF_RANGE;
                    ::GetScrollInfo(host.list(), SB_VERT, &si);
                    // nMax + 1 as the modulus lets the thumb reach the end of the range itself.
                    const int pos = static_cast<int>(rng() % static_cast<unsigned>(si.nMax + 1));
                    ::SendMessageW(host.list(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, pos), 0);
                } else {
                    ::SendMessageW(host.list(), WM_MOUSEWHEEL, MAKEWPARAM(0, rng() % 2 ? WHEEL_DELTA : -WHEEL_DELTA), 0);
                }
                break;
            case 12:
                if (rng() % 2) {
                    host.tree.SelectItems(pick(items), TRUE);
                } else {
                    host.tree.SelectItems(nullptr, FALSE);
                    for (CPropTreeItem* item : all_items(host.tree))
                        ASSERT_EQ(0, item->IsSelected()) << "clearing the selection reaches every row";
                }
                break;
            default:
                // About one time in eight the tree is emptied, and the following steps start from
                // nothing. Otherwise the codes 0 to 3 scroll by a line or a page, up or down.
                if (rng() % 8 == 0)
                    host.tree.DeleteAllItems();
                else
                    ::SendMessageW(host.list(), WM_VSCROLL, MAKEWPARAM(rng() % 4, 0), 0);
                break;
            }
            // The links are proved first, because check_kept reads through them. An ASSERT in a
            // helper does not end the test, hence the question after each.
            check_links(host);
            if (::testing::Test::HasFatalFailure())
                return;
            check_kept(host);
            if (::testing::Test::HasFatalFailure())
                return;
            if (CPropTreeItem* found = host.tree.FindItem(static_cast<unsigned>(rng() % 40))) {
                ASSERT_TRUE(alive(found));
            }
        }
    }
    // The hosts of all the seeds are gone by now, so an item still alive was dropped by its tree
    // without being destroyed.
    EXPECT_TRUE(TestItem::alive().empty()) << "every tree destroyed its items";
}

// Wide headings, collapsed and expanded by themselves, while rows come and go inside them
// shown or hidden: what a collapse leaves in the rows it hides never shows through.
TEST(PropTreeRandom, WideHeadingsCollapsedAndExpandedThroughEveryOperation)
{
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        TreeHost host;
        std::mt19937 rng(seed);
        std::vector<CPropTreeItem*> headings;
        for (int h = 0; h < 3; ++h) {
            CPropTreeItem* heading = host.tree.InsertItem(new TestItem(L"heading", 21), nullptr, false);
            heading->Expand(rng() % 2 != 0);
            headings.push_back(heading);
            // The latest sub-heading. Once there is one, it gets about three rows in four; a row
            // inside it can become the next sub-heading, so they may nest.
            CPropTreeItem* sub = nullptr;
            for (int row = 0; row < 1500; ++row) {
                auto* item = new TestItem(L"row", 15 + static_cast<long>(rng() % 12));
                item->Expand(rng() % 2 != 0);
                // Now and then a sub-heading that takes the next rows.
                CPropTreeItem* parent = sub && rng() % 4 ? sub : heading;
                host.tree.InsertItem(item, parent, false);
                if (rng() % 300 == 0)
                    sub = item;
            }
        }
        host.tree.UpdatedItems();
        auto pick = [&rng](const std::vector<CPropTreeItem*>& items) -> CPropTreeItem* {
            return items.empty() ? nullptr : items[rng() % items.size()];
        };

        for (int step = 0; step < 60; ++step) {
            const std::vector<CPropTreeItem*> items = all_items(host.tree);
            // These pointers stay good for the whole run: the headings are root-level, and the
            // deletion below passes them over.
            CPropTreeItem* heading = pick(headings);
            switch (rng() % 8) {
            case 0:
            case 1:
                // No UpdatedItems follows, so check_kept sees what Expand alone did to the visible
                // list.
                heading->Expand(!heading->IsExpanded());
                break;
            case 2:
                host.tree.SetFocusedItem(heading);
                host.key(heading->IsExpanded() ? VK_LEFT : VK_RIGHT);
                break;
            case 3:
                if (CPropTreeItem* item = pick(items)) {
                    if (std::find(headings.begin(), headings.end(), item) == headings.end())
                        host.tree.DeleteItem(item);
                }
                break;
            case 4:
                if (CPropTreeItem* item = pick(items)) {
                    auto* added = new TestItem(L"added", 21);
                    // For a root-level item GetParent gives the tree's root item, so the second
                    // call also passes that item as a parent, where the first test passes nullptr.
                    if (rng() % 2)
                        host.tree.InsertItem(added, item, rng() % 2 != 0);
                    else
                        host.tree.InsertItemAfter(added, item, item->GetParent(), rng() % 2 != 0);
                }
                break;
            case 5:
                if (CPropTreeItem* item = pick(items)) {
                    item->Expand(!item->IsExpanded());
                    // Copied straight after the toggle, before anything else can bring the links
                    // up to date, and gone again before check_links runs.
                    const CPropTreeItem copy(*item);
                    ASSERT_EQ(item->GetNextVisible(), copy.GetNextVisible()) << "a copy's next row";
                }
                break;
            case 6:
                if (rng() % 2)
                    host.paint();
                else
                    ::SendMessageW(host.list(), WM_VSCROLL, MAKEWPARAM(rng() % 4, 0), 0);
                break;
            default:
                host.tree.UpdatedItems();
                break;
            }
            check_links(host);
            if (::testing::Test::HasFatalFailure())
                return;
            check_kept(host);
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
    EXPECT_TRUE(TestItem::alive().empty()) << "every tree destroyed its items";
}

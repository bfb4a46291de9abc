// The container: insertion, ids, deletion with vetoes, enumeration, finding, hit testing,
// focus navigation, the column and the notification filter.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "process_figures.h"
#include "tree_host.h"

using namespace proptree_test;
using test_support::same_sequence;

namespace {

// Follows the sibling links from the first child, so the result has the direct children in tree
// order, whether or not parent is expanded. parent must not be null, as it is read at once.
std::vector<CPropTreeItem*> children_of(CPropTreeItem* parent)
{
    std::vector<CPropTreeItem*> items;
    for (CPropTreeItem* child = parent->GetChild(); child; child = child->GetSibling())
        items.push_back(child);
    return items;
}

} // namespace

TEST(PropTreeInsert, LinksNotifiesAndNumbersItems)
{
    TreeHost host;
    // A null item is refused with a null result. The ids checked below show that it used up no
    // number: a still gets 1.
    EXPECT_EQ(nullptr, host.tree.InsertItem(nullptr));
    auto* a = new TestItem(L"a");
    a->SetCtrlID(500);  // lost on insertion
    EXPECT_EQ(a, host.tree.InsertItem(a));
    // No parent is given here, only the sibling a, which is itself a top-level row.
    auto* b = new TestItem(L"b");
    EXPECT_EQ(b, host.tree.InsertItemAfter(b, a));
    EXPECT_EQ(1u, a->GetCtrlID()) << "the null insertion consumed no id";
    EXPECT_EQ(2u, b->GetCtrlID());
    EXPECT_EQ(host.tree.GetRootItem(), a->GetParent());
    EXPECT_TRUE(same_sequence({note(PTREEN_INSERTED, a), note(PTREEN_INSERTED, b)}, host.messages()));

    // b held id 2. The next row gets 3 and not 2, so the id of a deleted row is not handed out
    // again until DeleteAllItems resets the count.
    host.tree.DeleteItem(b);
    EXPECT_EQ(3u, host.add(L"c")->GetCtrlID()) << "DeleteItem keeps counting";
    host.tree.DeleteAllItems();
    EXPECT_EQ(1u, host.add(L"d")->GetCtrlID()) << "DeleteAllItems starts again at 1";
}

TEST(PropTreeInsert, InsertAfterPlacesTheItemByItsSibling)
{
    TreeHost host;
    TestItem* parent = host.add(L"parent");
    TestItem* other = host.add(L"other parent");
    TestItem* foreign = host.add(L"foreign", other);

    auto* only = new TestItem(L"only");
    host.tree.InsertItemAfter(only, foreign, parent);  // no children: the sibling is not looked at
    auto* first = new TestItem(L"first");
    // A null sibling means the front of the list, so this row goes before "only".
    host.tree.InsertItemAfter(first, nullptr, parent);
    auto* middle = new TestItem(L"middle");
    host.tree.InsertItemAfter(middle, first, parent);
    auto* last = new TestItem(L"last");
    host.tree.InsertItemAfter(last, foreign, parent);  // not a child of parent: appended
    auto* appended = host.add(L"appended", parent);

    // The list grows as only; first, only; first, middle, only. Then "last" goes to the end
    // because its sibling belongs to another parent, and "appended" follows it.
    EXPECT_EQ((std::vector<CPropTreeItem*>{first, middle, only, last, appended}), children_of(parent));
    EXPECT_EQ((std::vector<CPropTreeItem*>{foreign}), children_of(other));
}

// The owner hears of a subtree parent first; a veto keeps an item and all below it.
// Each insertion with the update flag leaves the scroll range at the shown rows' height,
// however the tree changed since the last one.
TEST(PropTreeInsert, UpdateKeepsTheScrollRangeExact)
{
    // act gets a tree with an expanded and a collapsed row, each with one child. Each act ends
    // with an insertion that updates, because the scroll range is checked right after it.
    struct Step {
        const char* name;
        void (*act)(TreeHost& host, CPropTreeItem* open, CPropTreeItem* closed);
    } const steps[] = {
        {"top-level row", [](TreeHost& h, CPropTreeItem*, CPropTreeItem*) { h.add(L"top"); }},
        {"under a collapsed row", [](TreeHost& h, CPropTreeItem*, CPropTreeItem* closed) { h.add(L"hidden", closed); }},
        {"under an expanded row", [](TreeHost& h, CPropTreeItem* open, CPropTreeItem*) { h.add(L"shown", open); }},
        {"a taller row", [](TreeHost& h, CPropTreeItem* open, CPropTreeItem*) { h.tree.InsertItem(new TestItem(L"tall", 40), open); }},
        {"after the caller expanded a row",
         [](TreeHost& h, CPropTreeItem*, CPropTreeItem* closed) { closed->Expand(); h.add(L"top"); closed->Expand(FALSE); h.add(L"top"); }},
        {"after insertions without update",
         [](TreeHost& h, CPropTreeItem* open, CPropTreeItem*) {
             // One quiet row is shown under the open row and one at the top level, and neither
             // insertion updates the range. The add that follows has to account for its own row
             // and both of these, 3 * 21 = 63 in height.
             h.tree.InsertItem(new TestItem(L"quiet"), open, false);
             h.tree.InsertItem(new TestItem(L"quiet"), nullptr, false);
             h.add(L"top");
         }},
        {"first through InsertItemAfter",
         [](TreeHost& h, CPropTreeItem* open, CPropTreeItem*) { h.tree.InsertItemAfter(new TestItem(L"first"), nullptr, open); }},
        {"after a deletion",
         [](TreeHost& h, CPropTreeItem* open, CPropTreeItem*) { h.tree.DeleteItem(open->GetChild()); h.add(L"top"); }},
        {"while the owner inserts on PTREEN_INSERTED",
         [](TreeHost& h, CPropTreeItem* open, CPropTreeItem*) {
             // The nested insertion sends PTREEN_INSERTED as well. Without this flag the handler
             // would call itself for each row it adds, without end.
             bool once = false;
             h.parent.set_notify_reply([&](const NMHDR& n) -> LRESULT {
                 if (n.code == PTREEN_INSERTED && !once) {
                     once = true;
                     // This runs while the outer insertion is still waiting for its notification
                     // to return, so the range must come out right for two insertions, one inside
                     // the other.
                     h.add(L"nested", open);
                 }
                 return 0;
             });
             h.add(L"outer", open);
             // The handler refers to the local variable once. It has to be removed before this
             // function returns, because the tree still sends notifications later, when it is
             // destroyed.
             h.parent.set_notify_reply(nullptr);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // A new tree for each step keeps the rows of one step out of the figures of the next.
        TreeHost host;
        TestItem* open = host.add(L"open", nullptr, true);
        host.add(L"row", open);
        TestItem* closed = host.add(L"closed");
        host.add(L"row", closed);
        step.act(host, open, closed);
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        // Only the range is asked for, so nMin and nMax are the fields to read and the page and
        // position stay zero.
        si.fMask = SIF_RANGE;
        ::GetScrollInfo(host.list(), SB_VERT, &si);
        // nMax is the total height itself, not one less. The root's total is the shown rows plus
        // one row height: 21 rows of 21 give 462, not 441.
        EXPECT_EQ(host.tree.GetRootItem()->GetTotalHeight(), si.nMax);
    }
}

namespace {
// A row of fixed height that counts how often it is measured. The count is shared by every
// instance in every tree, so a test sets it to zero just before the part it measures.
struct CountingItem : CPropTreeItem {
    long GetHeight() override
    {
        ++calls;
        return 21;
    }
    static inline long long calls = 0;
};

// Every hundredth row becomes a top-level heading and the 99 after it go below it, so 1000 rows
// make 10 headings. Returns the number of height queries that the insertions caused.
long long height_calls_to_insert(int rows)
{
    TreeHost host;
    CountingItem::calls = 0;
    CPropTreeItem* heading = nullptr;
    for (int i = 0; i < rows; ++i) {
        auto* item = new CountingItem;
        if (i % 100 == 0) {
            // The heading is expanded before it goes in, so each row added below it is shown and
            // changes the scroll range.
            item->Expand();
            heading = host.tree.InsertItem(item);
        } else {
            host.tree.InsertItem(item, heading);
        }
    }
    return CountingItem::calls;
}
} // namespace

// Inserting row after row with the update flag measures only what changed, not every
// shown row each time.
TEST(PropTreeInsert, InsertionWithUpdateGrowsLinearly)
{
    // Four times the rows should cost about four times the queries, and the factor 5 leaves some
    // room. Measuring every shown row at each insertion would take about 500 000 queries for 1000
    // rows and 8 million for 4000, a factor of 16.
    const long long small = height_calls_to_insert(1000);
    const long long large = height_calls_to_insert(4000);
    EXPECT_LT(large, 5 * small) << small << " height queries for 1000 rows, " << large << " for 4000";
}

// Painting, scrolling, moving the focus, expanding and collapsing ask only the rows they
// show for their height, however many rows the tree holds.
TEST(PropTreeCost, OperationsAskOnlyTheRowsTheyShow)
{
    TreeHost host;  // the list is 200 high: ten rows in view
    auto* wide = new CountingItem;
    // This heading stays collapsed, so its 5000 children are in the tree but not shown until a
    // step below expands it. The rows go in without update, and a single UpdatedItems lays them
    // out at the end.
    host.tree.InsertItem(wide, nullptr, false);
    for (int i = 0; i < 5000; ++i)
        host.tree.InsertItem(new CountingItem, wide, false);
    CPropTreeItem* heading = nullptr;
    for (int i = 0; i < 20000; ++i) {
        auto* item = new CountingItem;
        // One row in ten is an expanded heading, which makes 2000 headings with nine rows each.
        // With the first heading and its children the tree holds 25 001 rows.
        if (i % 10 == 0) {
            item->Expand();
            heading = host.tree.InsertItem(item, nullptr, false);
        } else {
            host.tree.InsertItem(item, heading, false);
        }
    }
    host.tree.UpdatedItems();
    host.paint();
    const HWND list = host.list();
    // Sending the message may only mark the window for painting. UpdateWindow makes the paint
    // happen now, so that its height queries count for this step and not for the next.
    const auto scroll = [list](UINT message, WPARAM wParam) {
        ::SendMessageW(list, message, wParam, 0);
        ::UpdateWindow(list);
    };
    // The steps share one tree and their order matters. The focus goes to the first row, one down
    // and back up, so that the right and left keys expand and collapse the heading of 5000. With
    // ten rows in view, the limit of 100 allows about ten queries a row. Expanding may also
    // measure the 5000 new rows once, but not the 20 000 below them.
    const struct {
        const char* name;
        std::function<void()> act;
        long long most;
    } steps[] = {
        {"a full paint", [&] { host.paint(); }, 100},
        {"a line step", [&] { scroll(WM_VSCROLL, SB_LINEDOWN); }, 100},
        {"a page step", [&] { scroll(WM_VSCROLL, SB_PAGEDOWN); }, 100},
        {"a wheel notch", [&] { scroll(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA)); }, 100},
        {"the focus on the top row", [&] { host.tree.FocusFirst(); ::UpdateWindow(list); }, 100},
        {"the focus a row down", [&] { host.key(VK_DOWN); ::UpdateWindow(list); }, 100},
        {"the focus a row up", [&] { host.key(VK_UP); ::UpdateWindow(list); }, 100},
        {"a look-up by id", [&] { EXPECT_NE(nullptr, host.tree.FindItem(20000u)); }, 0},
        {"expanding a heading of 5 000", [&] { host.key(VK_RIGHT); }, 5000 + 100},
        {"collapsing it", [&] { host.key(VK_LEFT); }, 100},
    };
    for (const auto& step : steps) {
        CountingItem::calls = 0;
        step.act();
        EXPECT_LE(CountingItem::calls, step.most) << step.name;
    }
    // Had the keys acted on another row, the limits above would have been met without testing the
    // large heading. This shows that the focus was on it.
    EXPECT_EQ(wide, host.tree.GetFocusedItem());
}

// OnMove reaches the rows laid out at another place since their last OnMove, and only them.
TEST(PropTreeMove, OnMoveReachesTheRowsThatMoved)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    TestItem* b = host.add(L"b");
    TestItem* c = host.add(L"c");
    // The paint lays the rows out and UpdateMoveAllItems then calls OnMove, so each check needs
    // both, in this order.
    host.paint();
    host.tree.UpdateMoveAllItems();
    const auto moves = [&] { return std::vector<int>{a->moves, b->moves, c->moves}; };
    EXPECT_EQ((std::vector<int>{1, 1, 1}), moves()) << "the first paint placed them";

    // The new row pushes b and c down by 21 while a keeps its place, so only their counters go up.
    // The new row's own first placement counts as one move.
    auto* inserted = new TestItem(L"inserted");
    host.tree.InsertItemAfter(inserted, a);
    host.paint();
    host.tree.UpdateMoveAllItems();
    EXPECT_EQ((std::vector<int>{1, 2, 2}), moves()) << "the rows below the new one moved";
    EXPECT_EQ(1, inserted->moves);

    host.paint();
    host.tree.UpdateMoveAllItems();
    EXPECT_EQ((std::vector<int>{1, 2, 2}), moves()) << "a paint that moves nothing";

    // No row changes its height or order here. The column moves the value part of each row, and
    // that alone counts as a move.
    host.tree.SetColumn(150);
    host.paint();
    host.tree.UpdateMoveAllItems();
    EXPECT_EQ((std::vector<int>{2, 3, 3}), moves()) << "the value rectangles follow the column";
}

TEST(PropTreeDelete, AsksParentsBeforeChildrenAndHonoursVetoes)
{
    TreeHost host;
    TestItem* top = host.add(L"top", nullptr, true);
    TestItem* a = host.add(L"a", top, true);
    TestItem* a1 = host.add(L"a1", a);
    TestItem* b = host.add(L"b", top);
    TestItem* kept = host.add(L"kept", nullptr, true);
    TestItem* kept1 = host.add(L"kept1", kept);
    host.parent.clear();

    const CPropTreeItem* veto = kept;
    // A reply other than zero to PTREEN_DELETING keeps the item. The cast relies on NMHDR being
    // the start of PTREE_NMHDR, and the code is tested before pItem counts.
    host.parent.set_notify_reply([&veto](const NMHDR& h) -> LRESULT {
        const auto& n = reinterpret_cast<const PTREE_NMHDR&>(h);
        return h.code == PTREEN_DELETING && n.pItem == veto ? 1 : 0;
    });
    // The veto on the parent settles the matter for its child too: kept1 is not asked about, and
    // it stays alive under its parent.
    host.tree.DeleteItem(kept);
    EXPECT_TRUE(same_sequence({note(PTREEN_DELETING, kept)}, host.messages())) << "no child is asked";
    EXPECT_EQ(kept, kept1->GetParent());
    EXPECT_EQ(2u, TestItem::alive().count(kept) + TestItem::alive().count(kept1));

    host.parent.clear();
    host.tree.DeleteItem(top);
    // The order is depth first, a parent before its children and siblings in list order. a1
    // therefore comes between a and b.
    EXPECT_TRUE(same_sequence({note(PTREEN_DELETING, top), note(PTREEN_DELETING, a), note(PTREEN_DELETING, a1),
                               note(PTREEN_DELETING, b)},
                              host.messages()));
    // These pointers are dangling now. They serve only as keys to look up in alive() and must not
    // be followed.
    for (const CPropTreeItem* gone : {top, a, a1, b})
        EXPECT_EQ(0u, TestItem::alive().count(gone));
    EXPECT_EQ((std::vector<CPropTreeItem*>{kept}), children_of(host.tree.GetRootItem()));
}

// A vetoed item inside a deleted subtree takes its destroyed parent's place.
TEST(PropTreeDelete, VetoedItemInsideADeletedSubtreeMovesUp)
{
    TreeHost host;
    TestItem* before = host.add(L"before");
    TestItem* top = host.add(L"top", nullptr, true);
    TestItem* a = host.add(L"a", top);
    TestItem* keep = host.add(L"keep", top, true);
    TestItem* keepChild = host.add(L"keep child", keep);
    TestItem* c = host.add(L"c", top);
    TestItem* after = host.add(L"after");
    host.paint();
    // The focus is put on a row that the deletion takes away, while its sibling "keep" stays.
    host.tree.SetFocusedItem(a);

    host.parent.set_notify_reply([keep](const NMHDR& h) -> LRESULT {
        return h.code == PTREEN_DELETING && reinterpret_cast<const PTREE_NMHDR&>(h).pItem == keep ? 1 : 0;
    });
    host.tree.DeleteItem(top);

    // "keep" stands between its former parent's neighbours and not at the end, so moving up keeps
    // the place of the destroyed row.
    EXPECT_EQ((std::vector<CPropTreeItem*>{before, keep, after}), children_of(host.tree.GetRootItem()));
    EXPECT_EQ(host.tree.GetRootItem(), keep->GetParent());
    EXPECT_EQ(keep, keepChild->GetParent());
    EXPECT_EQ(nullptr, host.tree.GetFocusedItem()) << "the focused row was deleted";
    for (const CPropTreeItem* gone : {top, a, c})
        EXPECT_EQ(0u, TestItem::alive().count(gone));
    // The visible list of the last paint holds only live rows, before any repaint.
    for (CPropTreeItem* row : host.visible_rows())
        EXPECT_EQ(1u, TestItem::alive().count(row));
    // "keep" was inserted expanded and stays so, which is why its child is listed right after it.
    EXPECT_EQ((std::vector<CPropTreeItem*>{before, keep, keepChild, after}), host.visible_rows());
}

TEST(PropTreeDelete, DeletingTheFocusedRowDropsFocusSilently)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    TestItem* b = host.add(L"b");
    host.paint();
    host.tree.FocusFirst();
    ASSERT_EQ(a, host.tree.GetFocusedItem());
    host.parent.clear();
    host.tree.DeleteItem(a);
    EXPECT_EQ(nullptr, host.tree.GetFocusedItem());
    // Only the deletion is reported. The owner gets no PTREEN_FOCUSCHANGED when the focus is lost
    // this way and has to infer it.
    EXPECT_TRUE(same_sequence({note(PTREEN_DELETING, a)}, host.messages()));
    // No paint has run since the deletion, so the visible list itself must have been closed up,
    // with b as its only row.
    EXPECT_EQ(b, host.tree.GetVisibleList());
    EXPECT_EQ(nullptr, b->GetNextVisible());
}

TEST(PropTreeDelete, TreeDestructionReportsAndDestroysEveryItem)
{
    // The recorder is declared outside the inner block so that it outlives the tree, whose
    // destructor sends the notifications under test.
    test_support::MessageRecorder parent;
    // The detail keeps the item's address as a plain number. The items are gone when the messages
    // are compared, so only the addresses can be.
    parent.set_notify_detail([](const NMHDR& h) -> LPARAM {
        return reinterpret_cast<LPARAM>(reinterpret_cast<const PTREE_NMHDR&>(h).pItem);
    });
    TestItem* a = nullptr;
    TestItem* a1 = nullptr;
    {
        CPropTree tree;
        tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, CRect(0, 0, 200, 200), CWnd::FromHandle(parent.hwnd()),
                    kTreeId);
        a = new TestItem(L"a");
        a1 = new TestItem(L"a1");
        tree.InsertItem(a);
        tree.InsertItem(a1, a);
        // Drops the two insertion messages, so what is recorded from here on comes from the
        // destructor at the end of this block.
        parent.clear();
    }
    EXPECT_TRUE(same_sequence({note(PTREEN_DELETING, a), note(PTREEN_DELETING, a1)}, parent.messages()));
    EXPECT_EQ(0u, TestItem::alive().count(a) + TestItem::alive().count(a1));
}

TEST(PropTreeFind, ByIdAndByPointUseTheRowBands)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    TestItem* hidden = host.add(L"hidden", a);  // a is collapsed
    TestItem* b = host.add(L"b");
    host.paint();
    EXPECT_EQ(hidden, host.tree.FindItem(hidden->GetCtrlID())) << "shown or not";
    EXPECT_EQ(nullptr, host.tree.FindItem(99u));
    // Only y decides which row is found: x 500 lies outside the control, which is 300 wide. Row a
    // covers y 0 to 20 and b 21 to 41, so 42 is the first line below the rows.
    EXPECT_EQ(a, host.tree.FindItem(CPoint(500, 20)));
    EXPECT_EQ(b, host.tree.FindItem(CPoint(0, 21)));
    EXPECT_EQ(nullptr, host.tree.FindItem(CPoint(0, 42)));

    // A counting callback sees every item but the root, parents first.
    std::vector<CPropTreeItem*> seen;
    // The callback captures nothing, so that it can be passed as a plain function. The list
    // reaches it as an address in the LPARAM.
    auto* seenPtr = &seen;
    host.tree.EnumItems(host.tree.GetRootItem(),
                        [](CPropTree*, CPropTreeItem* item, LPARAM list) -> int {
                            reinterpret_cast<std::vector<CPropTreeItem*>*>(list)->push_back(item);
                            return 1;
                        },
                        reinterpret_cast<LPARAM>(seenPtr));
    EXPECT_EQ((std::vector<CPropTreeItem*>{a, hidden, b}), seen);
}

// The look-up by id follows ids set after insertion, rows sharing an id, copies and
// deletions.
TEST(PropTreeFind, ByIdFollowsRenumberingCopiesAndDeletion)
{
    TreeHost host;
    TestItem* a = host.add(L"a", nullptr, true);
    TestItem* a1 = host.add(L"a1", a);
    TestItem* b = host.add(L"b");
    // Read before the change, to show that a row is no longer found under the id it gave up.
    const unsigned old = a1->GetCtrlID();
    a1->SetCtrlID(500);
    EXPECT_EQ(a1, host.tree.FindItem(500u));
    EXPECT_EQ(nullptr, host.tree.FindItem(old));

    // b takes id 7 first and a1 second, yet a1 is found because it stands before b in the tree.
    // When a takes the same id it wins over both.
    b->SetCtrlID(7);
    a1->SetCtrlID(7);  // shared: the first in EnumItems order wins, whoever took it first
    EXPECT_EQ(a1, host.tree.FindItem(7u));
    a->SetCtrlID(7);
    EXPECT_EQ(a, host.tree.FindItem(7u)) << "a parent comes before its child";

    {
        // The copy belongs to no tree. Neither giving it an id nor destroying it at the end of
        // this block may touch the tree's look-up.
        TestItem copy(*b);  // in no tree
        EXPECT_EQ(a, host.tree.FindItem(7u));
        copy.SetCtrlID(8);
        EXPECT_EQ(nullptr, host.tree.FindItem(8u));
    }
    // Deleting a takes its child a1 along, so of the three rows that shared id 7 only b is left.
    host.tree.DeleteItem(a);
    EXPECT_EQ(b, host.tree.FindItem(7u)) << "deleted rows are not found";
    host.tree.DeleteAllItems();
    EXPECT_EQ(nullptr, host.tree.FindItem(7u));
    TestItem* fresh = host.add(L"fresh");
    EXPECT_EQ(fresh, host.tree.FindItem(1u));
}

TEST(PropTreeFind, ByIdFarBeyondTheInsertedOnesAndAfterTheFirstHolderLeaves)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    TestItem* b = host.add(L"b");
    TestItem* c = host.add(L"c");
    // The ids reach from 0 to the largest 32-bit value, far from the 1 to 3 given on insertion.
    // The same row takes each in turn, so the look-up must follow it across wide gaps in both
    // directions.
    struct Case {
        unsigned id;
    } cases[] = {{0u}, {4095u}, {4096u}, {100000u}, {0xFFFFFFFFu}};
    for (const Case& k : cases) {
        c->SetCtrlID(k.id);
        EXPECT_EQ(c, host.tree.FindItem(k.id)) << k.id;
    }
    // c takes the shared id before b does, but b stands before it in the tree. After a is deleted
    // b must be found, and c only after b has gone as well.
    c->SetCtrlID(a->GetCtrlID());   // a holds the id first, c comes after it
    b->SetCtrlID(a->GetCtrlID());
    EXPECT_EQ(a, host.tree.FindItem(a->GetCtrlID()));
    // Kept in a variable because a cannot be asked for its id once it is deleted.
    const unsigned shared = a->GetCtrlID();
    host.tree.DeleteItem(a);
    EXPECT_EQ(b, host.tree.FindItem(shared)) << "the rows that shared the id are still found";
    host.tree.DeleteItem(b);
    EXPECT_EQ(c, host.tree.FindItem(shared));
}

// A custom item may set its state bits directly; UpdatedItems then lays the shown rows
// anew instead of only measuring the kept ones again.
TEST(PropTreeInsert, UpdatedItemsFollowsAStateBitSetByHand)
{
    struct HandItem : TestItem {
        using TestItem::TestItem;
        // Sets the bit without going through Expand, so the tree is not told and can find out only
        // by looking at the state again.
        void set_expanded_by_hand() { m_dwState |= PTIS_EXPANDED; }
    };
    TreeHost host;
    // InsertItem returns the base type. The cast back holds because the object was created as a
    // HandItem on the same line.
    auto* heading = static_cast<HandItem*>(host.tree.InsertItem(new HandItem(L"heading")));
    TestItem* child = host.add(L"child", heading);
    TestItem* after = host.add(L"after");
    // The heading is still collapsed at this point, so its child is missing from the list. The bit
    // alone makes the difference to the second check.
    EXPECT_EQ((std::vector<CPropTreeItem*>{heading, after}), host.visible_rows());
    heading->set_expanded_by_hand();
    host.tree.UpdatedItems();
    EXPECT_EQ((std::vector<CPropTreeItem*>{heading, child, after}), host.visible_rows());
}

// The items' pools give their slabs back: deleting every row returns the heap to about
// where it was, however many rows there were.
TEST(PropTreeDelete, DeletingEveryRowGivesTheMemoryBack)
{
    TreeHost host(300, 250, WS_CHILD | WS_VISIBLE);   // no notifications for the parent to record
    constexpr int kRows = 50000;
    const unsigned long long before = test_support::heap_bytes_in_use();
    // The rows go in without update to keep the filling cheap. Each gets a label, so the text has
    // to be given back along with the item.
    for (int i = 0; i < kRows; ++i)
        host.tree.InsertItem(new CPropTreeItem, nullptr, false)->SetLabelText(L"A label of some length");
    host.tree.UpdatedItems();
    const unsigned long long filled = test_support::heap_bytes_in_use();
    // Makes sure that the rows show up in the figure at all: 50 000 rows must take more than 5 000
    // 000 bytes. Otherwise the check after the deletion would prove nothing.
    EXPECT_GT(filled, before + 100ull * kRows);
    host.tree.DeleteAllItems();
    // At most a twentieth of the growth may remain. If filling took 10 MB, that would be 500 KB.
    EXPECT_LT(test_support::heap_bytes_in_use(), before + (filled - before) / 20);
}

// Appending goes after the last child however the child list changed before.
TEST(PropTreeInsert, AppendingFindsTheLastChildAfterEveryChange)
{
    TreeHost host;
    TestItem* parent = host.add(L"parent", nullptr, true);
    TestItem* first = host.add(L"first", parent);
    TestItem* last = host.add(L"last", parent);
    TestItem* lastChild = host.add(L"last's child", last);
    TestItem* elsewhere = host.add(L"elsewhere");
    host.add(L"elsewhere's child", elsewhere);  // an append under another parent between

    host.parent.set_notify_reply([lastChild](const NMHDR& h) -> LRESULT {
        return h.code == PTREEN_DELETING && reinterpret_cast<const PTREE_NMHDR&>(h).pItem == lastChild ? 1 : 0;
    });
    // The owner lets "last" go but keeps its child, which moves up and becomes the last child of
    // parent. The next append must go after it, not after the deleted row.
    host.tree.DeleteItem(last);  // its vetoed child takes its place at the end
    // The veto has to end here, because lastChild itself is deleted further down.
    host.parent.set_notify_reply(nullptr);
    TestItem* afterKept = host.add(L"after the kept child", parent);
    EXPECT_EQ((std::vector<CPropTreeItem*>{first, lastChild, afterKept}), children_of(parent));

    // The last child is deleted and another row is put last through InsertItemAfter. The append
    // that follows has to see both changes.
    host.tree.DeleteItem(afterKept);
    auto* afterInserted = new TestItem(L"after an inserted last");
    host.tree.InsertItemAfter(afterInserted, lastChild, parent);
    TestItem* appended = host.add(L"appended", parent);
    EXPECT_EQ((std::vector<CPropTreeItem*>{first, lastChild, afterInserted, appended}), children_of(parent));

    // Deletes the children from first to last until none is left. The next append then has no last
    // child to follow and must become the only one.
    host.tree.DeleteItem(first);
    host.tree.DeleteItem(lastChild);
    host.tree.DeleteItem(afterInserted);
    host.tree.DeleteItem(appended);
    TestItem* again = host.add(L"again", parent);
    EXPECT_EQ((std::vector<CPropTreeItem*>{again}), children_of(parent));
}

TEST(PropTreeHitTest, Boundaries)
{
    TreeHost host;
    TestItem* top = host.add(L"top", nullptr, true);
    TestItem* row = host.add(L"row", top, true);
    host.add(L"leaf", row);
    // Called for its effect and not for a result: it gives the row the check box that the cases
    // below hit.
    row->HasCheckBox();
    host.paint();
    const long c = host.tree.GetColumn();
    ASSERT_EQ(100, c);
    // top at y 0..20, row at 21..41 (expand box (4,25)-(12,33), check box (21,25)-(35,39)).
    struct Case {
        // On the second row the divider takes 5 pixels to each side of column 100: 95 and 105 hit
        // it, 94 is label and 106 value. On the top-level row 103 is still label. The left edge of
        // a box belongs to it and the right edge does not, so x 4 hits the expand box and x 12 the
        // label. Three rows end at y 62, so 64 is empty.
        int x, y;
        long hit;
    } const cases[] = {
        {c - 5, 30, PTHT_DIVIDER}, {c + 5, 30, PTHT_DIVIDER}, {c - 6, 30, PTHT_LABEL}, {c + 6, 30, PTHT_VALUE},
        {c + 3, 10, PTHT_LABEL},   {c + 6, 10, PTHT_VALUE},   {4, 25, PTHT_EXPANDBOX}, {12, 25, PTHT_LABEL},
        {21, 30, PTHT_CHECKBOX},   {35, 30, PTHT_LABEL},      {10, 64, PTHT_EMPTY},    {4, 4, PTHT_EXPANDBOX},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.hit, host.tree.HitTest(CPoint(k.x, k.y))) << k.x << "," << k.y;
}

// The boxes are recorded in tree coordinates; a scrolled list hit-tests them where they show.
TEST(PropTreeHitTest, BoxesFollowTheScrollOffset)
{
    TreeHost host;
    TestItem* top = host.add(L"top", nullptr, true);
    // Each leaf stays hidden below its collapsed row. That leaves 16 shown rows, 336 high, in a
    // list 200 high, enough to scroll by 100.
    for (int i = 0; i < 15; ++i) {
        TestItem* row = host.add(L"row", top);
        row->HasCheckBox();
        host.add(L"leaf", row);
    }
    host.paint();
    // Calls the handler directly with the position 100, as if the thumb had been dragged there,
    // and repaints before the hit tests.
    static_cast<CPropTreeList*>(host.tree.GetCtrlParent())->OnVScroll(SB_THUMBTRACK, 100, nullptr);
    host.paint();
    ASSERT_EQ(100, host.tree.GetOrigin().y);
    // The sixth row spans tree y 126..146, client 26..46: expand box (4,30)-(12,38),
    // check box (21,30)-(35,44) in client coordinates.
    struct Case {
        // The points lie just inside and just outside the edges after scrolling. The last pixel
        // inside the expand box is (11,37) and inside the check box (34,43); x 12, x 35 and y 44
        // are already outside.
        int x, y;
        long hit;
    } const cases[] = {
        {4, 30, PTHT_EXPANDBOX}, {11, 37, PTHT_EXPANDBOX}, {12, 30, PTHT_LABEL}, {4, 29, PTHT_LABEL},
        {21, 30, PTHT_CHECKBOX}, {34, 43, PTHT_CHECKBOX},  {21, 44, PTHT_LABEL}, {35, 30, PTHT_LABEL},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.hit, host.tree.HitTest(CPoint(k.x, k.y))) << k.x << "," << k.y;
}

TEST(PropTreeColumn, SetColumnClampsToTheControlWidth)
{
    struct Case {
        int width;
        long asked;
        // The column stays between 16 and the width less 16: for 300 that is 16 to 284, and 283
        // and 284 pass unchanged. At width 20 the upper limit is 4, below the lower one, and the
        // upper limit wins.
        long column;
    } const cases[] = {{300, 5, 16}, {300, 1000, 284}, {300, 283, 283}, {300, 284, 284}, {20, 0, 4}};
    for (const Case& k : cases) {
        TreeHost host(k.width, 250);
        host.tree.SetColumn(k.asked);
        EXPECT_EQ(k.column, host.tree.GetColumn()) << "width " << k.width << " asked " << k.asked;
    }
}

TEST(PropTreeFocus, NavigationMovesAndReportsTheFocus)
{
    TreeHost host;
    TestItem* a = host.add(L"a", nullptr, true);
    TestItem* a1 = host.add(L"a1", a);
    TestItem* b = host.add(L"b");
    host.paint();
    host.parent.clear();

    EXPECT_EQ(a, host.tree.FocusNext()) << "without a focus: the first row";
    EXPECT_EQ(a1, host.tree.FocusNext());
    EXPECT_EQ(b, host.tree.FocusNext());
    // At the end FocusNext returns null but leaves the focus on b. A null result therefore means
    // that there was no further row, not that the focus is gone.
    EXPECT_EQ(nullptr, host.tree.FocusNext()) << "no wrap";
    EXPECT_EQ(b, host.tree.GetFocusedItem());
    EXPECT_EQ(a1, host.tree.FocusPrev());
    EXPECT_EQ(a, host.tree.FocusFirst());
    EXPECT_EQ(nullptr, host.tree.FocusPrev());
    EXPECT_EQ(b, host.tree.FocusLast());
    // Six messages for eight calls: the two that returned null changed nothing and sent nothing.
    EXPECT_TRUE(same_sequence({note(PTREEN_FOCUSCHANGED, a), note(PTREEN_FOCUSCHANGED, a1),
                               note(PTREEN_FOCUSCHANGED, b), note(PTREEN_FOCUSCHANGED, a1),
                               note(PTREEN_FOCUSCHANGED, a), note(PTREEN_FOCUSCHANGED, b)},
                              host.messages()));
    // Only the focused row stays selected, also after a caller selected others.
    a->Select();
    a1->Select();
    // The focus goes from b to a1. The selection of a, which the caller made and which never had
    // to do with this move, is cleared too.
    host.tree.FocusPrev();
    EXPECT_EQ(0, a->IsSelected());
    EXPECT_EQ(1, a1->IsSelected());
    EXPECT_EQ(0, b->IsSelected());

    host.tree.SetFocusedItem(nullptr);
    EXPECT_EQ(b, host.tree.FocusPrev()) << "without a focus: the last row";
}

// An owner that deletes the row it is told has the focus gets no pointer to it back.
TEST(PropTreeFocus, ARowTheOwnerDeletesOnTheFocusChangeIsNotReturned)
{
    const struct {
        const char* name;
        CPropTreeItem* (CPropTree::*move)();
    } moves[] = {{"FocusNext", &CPropTree::FocusNext},
                 {"FocusPrev", &CPropTree::FocusPrev},
                 {"FocusLast", &CPropTree::FocusLast}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.name);
        TreeHost host;
        host.add(L"a");
        host.add(L"b");
        host.paint();
        CPropTree* tree = &host.tree;
        // The row is deleted from inside the notification, while the focus call that sent it is
        // still running and holds a pointer to that row.
        host.parent.set_notify_reply([tree](const NMHDR& h) -> LRESULT {
            if (h.code == PTREEN_FOCUSCHANGED)
                tree->DeleteItem(reinterpret_cast<const PTREE_NMHDR&>(h).pItem);
            return 0;
        });
        EXPECT_EQ(nullptr, (host.tree.*m.move)());
        EXPECT_EQ(nullptr, host.tree.GetFocusedItem());
        // One of the two rows is left: FocusNext picks a when there is no focus, and the other two
        // calls pick b.
        EXPECT_EQ(1u, TestItem::alive().size());
    }
}

// Selecting and deselecting a row again and again between two focus moves costs no memory.
TEST(PropTreeFocus, ReselectingARowKeepsNothingMore)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    host.paint();
    host.tree.FocusFirst();
    const unsigned long long before = test_support::heap_bytes_in_use();
    // 200 000 rounds against a limit of 65 536 bytes: even one byte kept per round would go over
    // it.
    for (int i = 0; i < 200000; ++i) {
        a->Select(FALSE);
        a->Select(TRUE);
    }
    EXPECT_LT(test_support::heap_bytes_in_use(), before + 64 * 1024);
    // The row already has the focus. Setting it again must leave the row selected after all the
    // toggling.
    host.tree.FocusFirst();
    EXPECT_EQ(1, a->IsSelected());
}

TEST(PropTreeFocus, FocusFirstOnAnEmptyTreeClearsTheFocus)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    host.paint();
    host.tree.SetFocusedItem(a);
    // The row stays in the tree and only the visible list is emptied, which is what the focus
    // calls go by.
    host.tree.ClearVisibleList();
    host.parent.clear();
    EXPECT_EQ(nullptr, host.tree.FocusFirst());
    EXPECT_EQ(nullptr, host.tree.GetFocusedItem());
    // Here the loss of the focus is reported, with a null item, unlike when the focused row is
    // deleted.
    EXPECT_TRUE(same_sequence({note(PTREEN_FOCUSCHANGED, nullptr)}, host.messages()));
}

TEST(PropTreeFocus, EnsureVisibleExpandsAncestorsAndScrolls)
{
    TreeHost host;  // list 200 high: rows at tree y 0, 21, ...
    // The parent is inserted collapsed, so its 20 children are hidden and the last of them cannot
    // be scrolled to before the parent is expanded.
    TestItem* a = host.add(L"a");
    TestItem* deep = nullptr;
    for (int i = 0; i < 20; ++i)
        deep = host.add(L"child", a);
    host.paint();
    ASSERT_EQ(0, host.tree.IsItemVisible(deep));

    host.tree.EnsureVisible(deep);
    EXPECT_EQ(1, a->IsExpanded());
    EXPECT_EQ(1, host.tree.IsItemVisible(deep));
    // deep's top is 420: one row of space below it asks for 420 + 42 - 200 = 262, which
    // the scroll range (462 - page 201) clamps to 261.
    EXPECT_EQ(261, host.tree.GetOrigin().y);
    // Scrolling back needs no space above the row: the first row ends up at offset 0.
    host.tree.EnsureVisible(a);
    EXPECT_EQ(0, host.tree.GetOrigin().y);
}

TEST(PropTreeNotify, ForwardsOnlyTheTreeCodesAndOnlyWithTheStyle)
{
    TreeHost host;
    host.parent.clear();
    host.parent.set_notify_reply([](const NMHDR&) -> LRESULT { return 5; });
    const UINT blocked[] = {static_cast<UINT>(NM_CLICK), static_cast<UINT>(NM_DBLCLK), static_cast<UINT>(-1104),
                            static_cast<UINT>(-1111), static_cast<UINT>(-1100), static_cast<UINT>(-1114)};
    // The handler would answer 5, so a result of 0 and an empty record show that these codes do
    // not reach the parent.
    for (UINT code : blocked)
        EXPECT_EQ(0, host.tree.SendNotify(code)) << static_cast<int>(code);
    EXPECT_TRUE(host.messages().empty());
    // Close to the blocked -1104, this code goes through, and the parent's answer comes back as
    // the result.
    EXPECT_EQ(5, host.tree.SendNotify(static_cast<UINT>(-1103)));
    EXPECT_EQ(5, host.tree.SendNotify(PTREEN_CHECKTOGGLED));
    EXPECT_EQ(5, host.tree.SendNotify(PTREEN_VALIDATING));

    // Created without PTREES_NOTIFY, so even a code that the first tree forwards gets the answer 0
    // and is not sent.
    TreeHost quiet(300, 250, WS_CHILD | WS_VISIBLE);
    quiet.parent.set_notify_reply([](const NMHDR&) -> LRESULT { return 5; });
    EXPECT_EQ(0, quiet.tree.SendNotify(PTREEN_DELETING));
    quiet.add(L"x");
    EXPECT_TRUE(quiet.messages().empty());

    // The style is followed as it changes.
    quiet.tree.ModifyStyle(0, PTREES_NOTIFY);
    TestItem* y = quiet.add(L"y");
    EXPECT_TRUE(same_sequence({note(PTREEN_INSERTED, y)}, quiet.messages()));
    // The style is written next straight to the window, replacing the whole value and with it
    // PTREES_NOTIFY. The tree has to notice this as it noticed ModifyStyle.
    quiet.parent.clear();
    ::SetWindowLongW(quiet.tree.GetSafeHwnd(), GWL_STYLE, WS_CHILD | WS_VISIBLE);
    quiet.add(L"z");
    EXPECT_TRUE(quiet.messages().empty());
}

TEST(PropTreeFonts, SharedByAllTreesAndFreedWithTheLast)
{
    // No other tree exists at this point of the test program.
    std::unique_ptr<CPropTree> first = std::make_unique<CPropTree>();
    // The getters are static and belong to no single tree. The fonts exist while at least one tree
    // does, so a pointer from here must not be kept beyond the last tree.
    CFont* normal = CPropTree::GetNormalFont();
    CFont* bold = CPropTree::GetBoldFont();
    ASSERT_NE(nullptr, normal);
    ASSERT_NE(nullptr, normal->m_hObject);
    LOGFONTW n{}, b{};
    ::GetObjectW(normal->m_hObject, sizeof(n), &n);
    ::GetObjectW(bold->m_hObject, sizeof(b), &b);
    // 700 is the weight that Windows calls bold. Apart from that the face is the same as that of
    // the normal font.
    EXPECT_EQ(700, b.lfWeight);
    EXPECT_STREQ(n.lfFaceName, b.lfFaceName);
    EXPECT_STREQ(L"Tahoma", n.lfFaceName) << "Wine's fonts provide Tahoma";
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 500;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    // The normal font takes its height from the system's menu font.
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, n.lfHeight);

    {
        CPropTree second;
        EXPECT_EQ(normal, CPropTree::GetNormalFont());
        EXPECT_EQ(bold, CPropTree::GetBoldFont());
    }
    EXPECT_EQ(normal, CPropTree::GetNormalFont()) << "the first tree still uses them";
    // GetObjectType gives 0 for a handle that is no longer valid, so this shows that the font
    // itself still exists and not just the pointer to it.
    EXPECT_NE(0u, static_cast<unsigned>(::GetObjectType(normal->m_hObject)));
    first.reset();
    EXPECT_EQ(nullptr, CPropTree::GetNormalFont());
    EXPECT_EQ(nullptr, CPropTree::GetBoldFont());
    // After the fonts were freed with the last tree, the next tree has to create them anew.
    CPropTree again;
    EXPECT_NE(nullptr, CPropTree::GetNormalFont());
}

// An owner that deletes rows itself while answering PTREEN_DELETING meets no freed item.
TEST(PropTreeDelete, OwnerDeletingRowsWhileAskedIsSafe)
{
    TreeHost host;
    TestItem* top = host.add(L"top", nullptr, true);
    TestItem* a = host.add(L"a", top);
    TestItem* b = host.add(L"b", top);
    TestItem* c = host.add(L"c", top);
    host.paint();
    host.parent.clear();
    bool once = false;
    CPropTree* tree = &host.tree;
    // While the owner is asked about a, it deletes a's next sibling through a second, nested
    // DeleteItem. That inner call asks about b and removes it, and the outer deletion must then go
    // on with c.
    host.parent.set_notify_reply([&](const NMHDR& h) -> LRESULT {
        if (h.code == PTREEN_DELETING && reinterpret_cast<const PTREE_NMHDR&>(h).pItem == a && !once) {
            once = true;
            tree->DeleteItem(b);  // the sibling the running deletion would visit next
        }
        return 0;
    });
    host.tree.DeleteItem(top);
    // b appears once, from the nested call. The outer deletion does not ask about it a second
    // time.
    EXPECT_TRUE(same_sequence({note(PTREEN_DELETING, top), note(PTREEN_DELETING, a), note(PTREEN_DELETING, b),
                               note(PTREEN_DELETING, c)},
                              host.messages()));
    EXPECT_TRUE(TestItem::alive().empty());
    EXPECT_EQ(nullptr, host.tree.GetRootItem()->GetChild());
    // Checked without a repaint: the deleted rows must already be out of the visible list.
    EXPECT_EQ(nullptr, host.tree.GetVisibleList());
}

// A row the owner inserts under a row the running deletion has removed goes with that row.
TEST(PropTreeDelete, RowInsertedUnderARemovedRowGoesWithIt)
{
    const struct {
        const char* name;
        bool after;   // InsertItemAfter rather than InsertItem
    } ways[] = {{"InsertItem", false}, {"InsertItemAfter", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        TreeHost host;
        TestItem* top = host.add(L"top", nullptr, true);
        TestItem* a = host.add(L"a", top);
        TestItem* b = host.add(L"b", top);
        host.paint();
        CPropTree* tree = &host.tree;
        // Starts as a value that is not null, so that the null expected below must have come from
        // the insertion. The pointer is only compared and never followed.
        CPropTreeItem* returned = reinterpret_cast<CPropTreeItem*>(1);
        host.parent.set_notify_reply([&](const NMHDR& h) -> LRESULT {
            // Siblings are asked in order, so by the time b is asked about, a has already been
            // removed but the deletion of top is still running.
            if (h.code == PTREEN_DELETING && reinterpret_cast<const PTREE_NMHDR&>(h).pItem == b) {
                auto* late = new TestItem(L"late");
                returned = way.after ? tree->InsertItemAfter(late, nullptr, a) : tree->InsertItem(late, a);
            }
            return 0;
        });
        host.tree.DeleteItem(top);
        // A null result does not give the new item back to the caller. The tree has taken it over
        // and destroys it together with a, so the caller must neither use nor delete it.
        EXPECT_EQ(nullptr, returned);
        EXPECT_TRUE(TestItem::alive().empty()) << "nothing is left over";
        EXPECT_EQ(nullptr, host.tree.GetRootItem()->GetChild());
    }
}

TEST(PropTreeDelete, ItemsOfAnotherTreeAreLeftAlone)
{
    TreeHost one;
    TreeHost two;
    TestItem* theirs = two.add(L"theirs");
    one.parent.clear();
    // The item has another tree as its owner. The call sends no notification and leaves the item
    // where it is.
    one.tree.DeleteItem(theirs);
    EXPECT_TRUE(one.messages().empty());
    EXPECT_EQ(theirs, two.tree.GetRootItem()->GetChild());
    EXPECT_EQ(1u, TestItem::alive().count(theirs));
}

TEST(PropTreeVisibleList, AppendsOnceAndAnswersMembership)
{
    TreeHost host;
    TestItem* a = host.add(L"a");
    TestItem* b = host.add(L"b");
    // Empties the list that the insertions filled, so that the rows in it are just those added by
    // hand below. The null added first is ignored.
    host.tree.ClearVisibleList();
    host.tree.AddToVisibleList(nullptr);
    host.tree.AddToVisibleList(a);
    host.tree.AddToVisibleList(b);
    host.tree.AddToVisibleList(a);  // a second append would close the list into a ring
    EXPECT_EQ((std::vector<CPropTreeItem*>{a, b}), host.visible_rows());
    EXPECT_EQ(1, host.tree.IsItemVisible(b));
    EXPECT_EQ(0, host.tree.IsItemVisible(nullptr));
    // Clearing must also end the membership of each row, not only drop the head of the list.
    host.tree.ClearVisibleList();
    EXPECT_EQ(0, host.tree.IsItemVisible(a));
    EXPECT_EQ(nullptr, host.tree.GetVisibleList());
}

// A chain of rows, each the only child of the one before, all expanded: no operation walks
// it by recursion, so none runs out of stack.
TEST(PropTreeDepth, AChainOfAHundredThousandRowsWorksThroughEveryOperation)
{
    constexpr int kDepth = 100000;
    TreeHost host;
    TestItem* top = nullptr;
    TestItem* deepest = nullptr;
    for (int i = 0; i < kDepth; ++i) {
        auto* link = new TestItem(L"link");
        link->Expand();
        // The first link has no parent yet and becomes a top-level row. Each later one goes under
        // the link before it, without update, so the layout is done once after the loop.
        host.tree.InsertItem(link, deepest, false);
        deepest = link;
        if (!top)
            top = link;
    }
    host.tree.UpdatedItems();
    host.paint();
    auto count_shown = [&host] {
        int shown = 0;
        for (CPropTreeItem* row = host.tree.GetVisibleList(); row; row = row->GetNextVisible())
            ++shown;
        return shown;
    };
    EXPECT_EQ(kDepth, count_shown());
    // One row height more than the rows themselves, as in the scroll range of the smaller trees:
    // 100 001 * 21 = 2 100 021.
    EXPECT_EQ(21 * (kDepth + 1), host.tree.GetRootItem()->GetTotalHeight());
    // Counted from 0, deepest is row 99 999. Its y is 99 999 * 21 = 2 099 979 and its x is 99 998
    // steps of 16, 1 599 968.
    EXPECT_EQ(CPoint(16 * (kDepth - 2), 21 * (kDepth - 1)), CPoint(deepest->GetLocation()));

    host.tree.EnsureVisible(deepest);
    host.paint();
    const long oy = host.tree.GetOrigin().y;
    EXPECT_GT(oy, 0);
    // FindItem takes a point in the list window, while GetLocation gives tree coordinates. Taking
    // the scroll offset away turns one into the other.
    EXPECT_EQ(deepest, host.tree.FindItem(CPoint(0, deepest->GetLocation().y - oy)));
    EXPECT_EQ(deepest, host.tree.FindItem(deepest->GetCtrlID()));
    // The list starts at the lower end of its range, so the steps up have to come first. A step
    // down from there would be cut off, and the four would not cancel.
    for (WPARAM code : {SB_PAGEUP, SB_LINEUP, SB_LINEDOWN, SB_PAGEDOWN})
        ::SendMessageW(host.list(), WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    ::SendMessageW(host.list(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    host.paint();
    EXPECT_EQ(oy - 21, host.tree.GetOrigin().y) << "the steps up and down cancel but the wheel's";
    EXPECT_EQ(deepest, host.tree.FocusLast());
    EXPECT_EQ(deepest->GetParent(), host.tree.FocusPrev());

    // Collapsing the top row hides the whole chain but leaves the other rows' own expanded state
    // alone. That is why one key brings all 100 000 back.
    host.tree.SetFocusedItem(top);
    host.key(VK_LEFT);  // collapses
    EXPECT_EQ(0, top->IsExpanded());
    EXPECT_EQ(1, count_shown());
    host.key(VK_RIGHT);  // expands again
    EXPECT_EQ(kDepth, count_shown());
    host.paint();

    // One call takes the whole chain down, and each of its rows must be destroyed and gone from
    // the visible list.
    host.tree.DeleteItem(top);
    EXPECT_TRUE(TestItem::alive().empty());
    EXPECT_EQ(nullptr, host.tree.GetVisibleList());
}

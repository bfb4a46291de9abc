// The saved view: a round trip gives the same pixels, in the same tree and in a tree built
// again; a state applied to a changed tree takes what still matches; other texts change nothing.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_host.h"

using namespace proptree_test;

namespace {

// General (expanded): Name, "a/b\c" (parent of x), Twin (parent of t1, expanded), Twin
// (parent of t2), row 0 .. row 11; Style (collapsed): Width.
struct StateTree {
    // Each insertion after the first needs the pointer an earlier one returned, so parents go in
    // before their children. General and the first Twin start expanded and the rest collapsed, so
    // a case has both kinds of row to change.
    StateTree()
    {
        general = host.add(L"General", nullptr, true);
        host.add(L"Name", general);
        slashed = host.add(L"a/b\\c", general);
        host.add(L"x", slashed);
        firstTwin = host.add(L"Twin", general, true);
        host.add(L"t1", firstTwin);
        secondTwin = host.add(L"Twin", general);
        host.add(L"t2", secondTwin);
        for (int i = 0; i < 12; ++i)
            host.add((L"row " + std::to_wstring(i)).c_str(), general);
        style = host.add(L"Style");
        host.add(L"Width", style);
        host.paint();
        // Building the tree has already sent notifications. Dropping them lets a case take
        // whatever messages() holds later as its own doing.
        host.parent.clear();
    }

    // Paints before it captures, since a change may not be on the screen yet. Only the client area
    // of the list window is compared, not the rest of the tree control.
    std::vector<COLORREF> pixels()
    {
        host.paint();
        RECT rc;
        ::GetClientRect(host.list(), &rc);
        return capture_client(host.list(), rc.right, rc.bottom);
    }

    void scroll(UINT code, int times)
    {
        for (int i = 0; i < times; ++i)
            ::SendMessageW(host.list(), WM_VSCROLL, code, 0);
    }

    // Moves everything a state holds away from where the cases put it.
    void disturb()
    {
        host.tree.SetFilter(nullptr);
        host.tree.SetAlphabetic(false);
        host.tree.ExpandAll();
        host.tree.SetColumn(60);
        // Home goes before the line step, so that the scroll is the last thing to act on the
        // offset.
        host.key(VK_HOME);
        scroll(SB_LINEDOWN, 1);
    }

    TreeHost host;
    // The tree owns these items. A pointer is good only until its item is deleted, as style and
    // firstTwin are in one of the tests below.
    CPropTreeItem* general;
    CPropTreeItem* slashed;
    CPropTreeItem* firstTwin;
    CPropTreeItem* secondTwin;
    CPropTreeItem* style;
};

struct ViewCase {
    const char* name;
    void (*arrange)(StateTree& t);
};

const ViewCase kViews[] = {
    {"expanded rows of equal labels and odd characters, focus, scroll and column",
     [](StateTree& t) {
         // The two Twins get the opposite of their starting states. A restore that went by label
         // alone, without telling the first from the second, would show here.
         t.secondTwin->Expand(TRUE);
         t.slashed->Expand(TRUE);
         t.firstTwin->Expand(FALSE);
         t.host.tree.UpdatedItems();
         t.host.tree.SetColumn(140);
         t.host.key(VK_HOME);
         // Home focuses General. Six steps down pass Name, a/b\c, x and both Twins and end on t2,
         // so the focused row lies under the second of two equal labels.
         for (int i = 0; i < 6; ++i)
             t.host.key(VK_DOWN);
         t.scroll(SB_LINEDOWN, 2);
     }},
    {"alphabetical and filtered, the last row focused",
     [](StateTree& t) {
         t.host.tree.SetAlphabetic(true);
         t.host.tree.SetFilter(L"t");
         t.host.key(VK_END);
     }},
    {"no focus, scrolled a page down", [](StateTree& t) { t.scroll(SB_PAGEDOWN, 1); }},
};

} // namespace

TEST(PropTreeState, RoundTripGivesTheSamePixels)
{
    for (const ViewCase& c : kViews) {
        SCOPED_TRACE(c.name);
        std::vector<COLORREF> saved;
        CString state;
        {
            StateTree t;
            c.arrange(t);
            saved = t.pixels();
            state = t.host.tree.SaveState();
            t.disturb();
            // Without this check a RestoreState that does nothing would pass whenever the
            // disturbance had no visible effect.
            ASSERT_NE(saved, t.pixels()) << "the disturbance shows";
            t.host.tree.RestoreState(state);
            EXPECT_EQ(saved, t.pixels()) << "the same tree";
            // Saving again compares the text too, which can show a difference in rows that are out
            // of view.
            EXPECT_EQ(state, t.host.tree.SaveState());
        }
        // The first tree is gone by now. Only the text and the pixels outlive it, so the state
        // cannot lean on item pointers.
        StateTree again;   // new items, new ids
        again.host.tree.RestoreState(state);
        EXPECT_EQ(saved, again.pixels()) << "a tree built again";
    }
}

TEST(PropTreeState, AChangedTreeTakesWhatStillMatches)
{
    CString state;
    {
        StateTree t;
        t.firstTwin->Expand(FALSE);
        t.secondTwin->Expand(TRUE);
        t.style->Expand(TRUE);
        t.host.tree.UpdatedItems();
        t.host.tree.SetAlphabetic(true);
        t.host.tree.SetColumn(150);
        t.host.key(VK_END);   // Width
        state = t.host.tree.SaveState();
    }
    StateTree t;
    t.host.tree.DeleteItem(t.style);             // the focused row's heading goes
    t.host.tree.DeleteItem(t.firstTwin);         // the second Twin is now the first
    // The state holds its first Twin as collapsed. Expanding the remaining Twin here means that
    // the collapse expected below can only come from the restore.
    t.secondTwin->Expand(TRUE);
    CPropTreeItem* added = t.host.add(L"Added", nullptr, true);
    t.host.add(L"child", added);
    t.host.key(VK_HOME);
    t.host.key(VK_DOWN);   // Name, which alphabetical order shows too
    CPropTreeItem* focus = t.host.tree.GetFocusedItem();
    t.host.parent.clear();

    t.host.tree.RestoreState(state);
    EXPECT_TRUE(t.host.tree.IsAlphabetic());
    EXPECT_EQ(150, t.host.tree.GetColumn());
    EXPECT_FALSE(t.secondTwin->IsExpanded()) << "the state's first Twin was collapsed";
    EXPECT_TRUE(added->IsExpanded()) << "a row the state does not name keeps its state";
    EXPECT_EQ(focus, t.host.tree.GetFocusedItem()) << "the focused row of the state is gone";
    // The restore changes order, column and expansion, yet the owner is not notified.
    EXPECT_TRUE(t.host.messages().empty());
}

TEST(PropTreeState, OtherTextsChangeNothingAndBrokenLinesAreSkipped)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        bool applies;   // false: the view stays as it was
    } const cases[] = {
        {"empty", L"", false},
        {"garbage", L"\x01\x02 garbage \xFFFF", false},
        {"another version", L"property-tree-state 2\norder alphabetic", false},
        {"a header with trailing text", L"property-tree-state 1x\norder alphabetic", false},
        {"broken lines around a good one",
         L"property-tree-state 1\ncolumn wide\nscroll -5\n+\nfocus nowhere/at all\n+ Nowhere\norder alphabetic\n"
         L"- Style/Width\nwhat\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StateTree t;
        t.host.key(VK_DOWN);
        t.host.key(VK_DOWN);   // Name, which alphabetical order shows too
        const CString before = t.host.tree.SaveState();
        const std::vector<COLORREF> pixels = t.pixels();
        t.host.parent.clear();
        t.host.tree.RestoreState(c.text);
        // A new tree is not alphabetical, so the order alone tells whether the text was applied.
        EXPECT_EQ(c.applies, t.host.tree.IsAlphabetic());
        if (!c.applies) {
            EXPECT_EQ(before, t.host.tree.SaveState());
            EXPECT_EQ(pixels, t.pixels());
        }
        // 100 is the column of a new tree. "column wide" has no number and must leave it there,
        // even in the case whose order line is applied.
        EXPECT_EQ(100, t.host.tree.GetColumn());
        EXPECT_TRUE(t.host.messages().empty());
    }
}

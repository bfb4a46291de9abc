// The display order: categorized and alphabetical, the filter, both together, rows inserted
// and deleted in each, the focus and the expanded states across every switch, and
// expanding or collapsing all.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>

#include "tree_host.h"

using namespace proptree_test;
using test_support::same_sequence;

namespace {

// Every row is named by its categorized path, so that equal labels are told apart:
//   General            heading, expanded
//     Name             "Parcel 12"
//     Écluse           "lock"
//     area             "12.5 ha"
//     Zone             "Z1", collapsed, parent of Code "Z1-a"
//   Style              heading, collapsed
//     Width            "2 pt"
//     colour           "Rouge été"
//     Name             "Bold"
//   Notes              top level, no children
struct OrderTree {
    // The tree is painted once and the recorded messages are then dropped, so a test sees only the
    // messages its own steps cause and can click on rows straight away.
    OrderTree()
    {
        general = host.add(L"General", nullptr, true);
        name = row(L"Name", general, L"Parcel 12");
        ecluse = row(L"\u00C9cluse", general, L"lock");
        area = row(L"area", general, L"12.5 ha");
        zone = row(L"Zone", general, L"Z1");
        code = row(L"Code", zone, L"Z1-a");
        // Added without the expanded flag that General gets, so Style's three rows start hidden in
        // the categorized view.
        style = host.add(L"Style");
        width = row(L"Width", style, L"2 pt");
        colour = row(L"colour", style, L"Rouge \u00E9t\u00E9");
        styleName = row(L"Name", style, L"Bold");
        notes = host.add(L"Notes");
        host.paint();
        host.parent.clear();
    }

    // Appends a row through InsertItem. The values passed in this file are string literals, which
    // live as long as the program, so the pointer handed over as a PTREE_VALUE stays valid
    // whatever the item does with it.
    CPropTreeItem* row(const wchar_t* label, CPropTreeItem* parent, const wchar_t* value)
    {
        auto* item = new CPropTreeItemStatic;
        item->SetLabelText(label);
        item->SetItemValue(reinterpret_cast<PTREE_VALUE>(value));
        return host.tree.InsertItem(item, parent);
    }

    static std::wstring path(CPropTreeItem* item)
    {
        std::wstring text = item->GetLabelText();
        // The walk stops at the item that has no parent, the tree's root, so the root's label
        // never enters a path. For Code the text grows from "Code" to "Zone/Code" to
        // "General/Zone/Code".
        for (CPropTreeItem* up = item->GetParent(); up && up->GetParent(); up = up->GetParent())
            text = std::wstring(up->GetLabelText()) + L"/" + text;
        return text;
    }

    // The rows the list painted, top to bottom.
    std::vector<std::wstring> shown()
    {
        // Painting comes first because the visible rows are read from the last paint. Without it,
        // a mode just switched would be judged by the rows of the previous view.
        host.paint();
        std::vector<std::wstring> rows;
        for (CPropTreeItem* item : host.visible_rows())
            rows.push_back(path(item));
        return rows;
    }

    // The scroll range counts the shown rows and the root's own height.
    long scroll_range()
    {
        // Zeroed first, so that a failed GetScrollInfo leaves nMax at 0, which no expected range
        // equals: even an empty list expects 21.
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE;
        ::GetScrollInfo(host.list(), SB_VERT, &si);
        return si.nMax;
    }

    // The tree in the host holds the rows. The pointers below only name them for the tests, and
    // nothing in this struct deletes them.
    TreeHost host;
    CPropTreeItem* general;
    CPropTreeItem* name;
    CPropTreeItem* ecluse;
    CPropTreeItem* area;
    CPropTreeItem* zone;
    CPropTreeItem* code;
    CPropTreeItem* style;
    CPropTreeItem* width;
    CPropTreeItem* colour;
    CPropTreeItem* styleName;
    CPropTreeItem* notes;
};

using Rows = std::vector<std::wstring>;

} // namespace

// Runs each combination of mode and filter on a fresh tree, so no state carries over between
// cases. In the alphabetical view Style's rows show although Style is collapsed, because its
// heading has left the list, while Code stays hidden under the collapsed Zone. A matching heading
// does not bring its rows along: "styl" gives Style alone. A row that does not match is still kept
// as the parent of one that does, as Zone is for "z1-".
TEST(PropTreeOrder, ShownRowsByModeAndFilter)
{
    struct Case {
        const char* name;
        bool alphabetic;
        // A null pointer and an empty string both mean no filter, and each has a case.
        const wchar_t* filter;
        Rows expected;
    } const cases[] = {
        {"categorized", false, nullptr,
         {L"General", L"General/Name", L"General/\u00C9cluse", L"General/area", L"General/Zone", L"Style", L"Notes"}},
        {"alphabetical: headings leave, equal labels in categorized order, accents sort with their letter", true,
         nullptr,
         {L"General/area", L"Style/colour", L"General/\u00C9cluse", L"General/Name", L"Style/Name", L"Notes",
          L"Style/Width", L"General/Zone"}},
        {"label, case ignored, under a collapsed heading", false, L"nAmE",
         {L"General", L"General/Name", L"Style", L"Style/Name"}},
        {"label, accent ignored", false, L"ECLU", {L"General", L"General/\u00C9cluse"}},
        {"value, accents ignored", false, L"ete", {L"Style", L"Style/colour"}},
        {"value, a match below a collapsed row opens it", false, L"z1-",
         {L"General", L"General/Zone", L"General/Zone/Code"}},
        {"a row and its matching child", false, L"z1", {L"General", L"General/Zone", L"General/Zone/Code"}},
        {"a heading's own label", false, L"styl", {L"Style"}},
        {"nothing matches", false, L"qqq", {}},
        {"alphabetical and filtered", true, L"name", {L"General/Name", L"Style/Name"}},
        {"alphabetical and filtered below a row", true, L"z1-", {L"General/Zone", L"General/Zone/Code"}},
        {"alphabetical: a heading's label is not shown to match", true, L"styl", {}},
        {"an empty filter is none", true, L"", {L"General/area", L"Style/colour", L"General/\u00C9cluse",
                                                 L"General/Name", L"Style/Name", L"Notes", L"Style/Width",
                                                 L"General/Zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderTree t;
        // Both settings are applied in every case, so the second call must keep what the first one
        // set.
        t.host.tree.SetAlphabetic(c.alphabetic);
        t.host.tree.SetFilter(c.filter);
        const Rows shown = t.shown();
        EXPECT_EQ(c.expected, shown);
        // A row is 21 pixels high and the root adds one more: the seven categorized rows give 21 *
        // 8 = 168, and a filter matching nothing still gives 21.
        EXPECT_EQ(static_cast<long>(21 * (shown.size() + 1)), t.scroll_range());
        EXPECT_EQ(c.alphabetic, t.host.tree.IsAlphabetic());
        // A null filter has to read back as an empty string. EXPECT_STREQ tells a null pointer
        // from an empty string, so a null result would fail here.
        EXPECT_STREQ(c.filter ? c.filter : L"", t.host.tree.GetFilter());
    }
}

// Rows inserted or deleted while a mode holds take their place in it at once.
TEST(PropTreeOrder, InsertionsAndDeletionsFollowTheMode)
{
    // The change runs with the mode already in force, so the tree has to place or drop the rows
    // itself, without another SetAlphabetic or SetFilter call. A heading depends on its rows here:
    // with "name" as the filter, Style goes once its only matching row is deleted.
    struct Case {
        const char* name;
        bool alphabetic;
        const wchar_t* filter;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // tree and its rows through the argument.
        void (*change)(OrderTree& t);
        Rows expected;
    } const cases[] = {
        {"alphabetical: appended under a heading, sorted in", true, nullptr,
         [](OrderTree& t) { t.row(L"Beta", t.style, L""); },
         {L"General/area", L"Style/Beta", L"Style/colour", L"General/\u00C9cluse", L"General/Name", L"Style/Name",
          L"Notes", L"Style/Width", L"General/Zone"}},
        {"alphabetical: a new top-level row without children", true, nullptr,
         [](OrderTree& t) { t.host.add(L"Aaa"); },
         {L"Aaa", L"General/area", L"Style/colour", L"General/\u00C9cluse", L"General/Name", L"Style/Name",
          L"Notes", L"Style/Width", L"General/Zone"}},
        {"alphabetical: deleted", true, nullptr, [](OrderTree& t) { t.host.tree.DeleteItem(t.area); },
         {L"Style/colour", L"General/\u00C9cluse", L"General/Name", L"Style/Name", L"Notes", L"Style/Width",
          L"General/Zone"}},
        {"alphabetical: a heading deleted with its rows", true, nullptr,
         [](OrderTree& t) { t.host.tree.DeleteItem(t.style); },
         {L"General/area", L"General/\u00C9cluse", L"General/Name", L"Notes", L"General/Zone"}},
        {"filtered: a new match shows, another row does not", false, L"name",
         [](OrderTree& t) {
             // "Other" does not contain "name" and must stay out, while "Surname" does and shows
             // at the end of General's rows.
             t.row(L"Other", t.general, L"");
             t.row(L"Surname", t.general, L"");
         },
         {L"General", L"General/Name", L"General/Surname", L"Style", L"Style/Name"}},
        {"filtered: the last match of a heading deleted", false, L"name",
         [](OrderTree& t) { t.host.tree.DeleteItem(t.styleName); }, {L"General", L"General/Name"}},
        {"categorized: inserted after a row", false, nullptr,
         [](OrderTree& t) {
             auto* item = new CPropTreeItemStatic;
             item->SetLabelText(L"Between");
             t.host.tree.InsertItemAfter(item, t.name, t.general);
             t.host.tree.DeleteItem(t.area);
         },
         {L"General", L"General/Name", L"General/Between", L"General/\u00C9cluse", L"General/Zone", L"Style",
          L"Notes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderTree t;
        t.host.tree.SetAlphabetic(c.alphabetic);
        t.host.tree.SetFilter(c.filter);
        c.change(t);
        EXPECT_EQ(c.expected, t.shown());
    }
}

// Switching back gives the categorized view as it was: the headings' expanded states, the
// rows' order, the focus where its row is shown throughout.
TEST(PropTreeOrder, SwitchesKeepTheFocusAndTheExpandedStates)
{
    OrderTree t;
    const Rows before = t.shown();
    // Rows are 21 pixels high, so y = 31 falls in the second row, which spans 21 to 41.
    t.host.click(50, 21 + 10);   // General/Name
    ASSERT_EQ(t.name, t.host.tree.GetFocusedItem());
    // Drops what the click itself reported, so the check for an empty list below covers the
    // switches alone.
    t.host.parent.clear();

    t.host.tree.SetAlphabetic(true);
    EXPECT_EQ(t.name, t.host.tree.GetFocusedItem());
    EXPECT_TRUE(t.name->IsSelected());
    // "nam" matches the focused row's label, so the focus has no reason to move while the filter
    // holds.
    t.host.tree.SetFilter(L"nam");
    EXPECT_EQ(t.name, t.host.tree.GetFocusedItem());
    // The filter ends while the alphabetical view still holds, so the two modes are left one at a
    // time and not together.
    t.host.tree.SetFilter(nullptr);
    t.host.tree.SetAlphabetic(false);
    EXPECT_EQ(t.name, t.host.tree.GetFocusedItem());
    EXPECT_TRUE(t.host.messages().empty()) << "neither a focus change nor an expansion was reported";
    EXPECT_EQ(before, t.shown());
    EXPECT_TRUE(t.general->IsExpanded());
    EXPECT_FALSE(t.style->IsExpanded());
    EXPECT_FALSE(t.zone->IsExpanded());
}

// When a change hides the focused row, the focus goes to the first row of the new view and is
// reported once; with no rows left it becomes null, which is reported too. When the row stays
// shown, nothing is reported.
TEST(PropTreeOrder, AFocusNoLongerShownGoesToTheFirstShownRow)
{
    using Row = CPropTreeItem* OrderTree::*;
    // Rows are named by pointers to members because each case builds its own tree, so the items do
    // not exist yet when the table is filled.
    struct Case {
        const char* name;
        void (*change)(CPropTree& tree);
        Row focused;                // clicked first
        int focusedAt;              // its row in the list, 0 at the top
        bool reported;              // a focus change is reported, to:
        Row movedTo;                // null: no row
    } const cases[] = {
        {"alphabetical hides the focused heading", [](CPropTree& tree) { tree.SetAlphabetic(true); },
         &OrderTree::general, 0, true, &OrderTree::area},
        {"the filter hides the focused row", [](CPropTree& tree) { tree.SetFilter(L"ete"); }, &OrderTree::name, 1,
         true, &OrderTree::style},
        {"nothing is left", [](CPropTree& tree) { tree.SetFilter(L"qqq"); }, &OrderTree::name, 1, true, nullptr},
        {"the filter keeps the focused row", [](CPropTree& tree) { tree.SetFilter(L"parcel"); }, &OrderTree::name,
         1, false, &OrderTree::name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderTree t;
        t.host.click(50, 21 * c.focusedAt + 10);
        ASSERT_EQ(t.*c.focused, t.host.tree.GetFocusedItem());
        t.host.parent.clear();

        c.change(t.host.tree);
        // A null member pointer must not be applied to an object, so the case that leaves no row
        // is sorted out first.
        CPropTreeItem* movedTo = c.movedTo ? t.*c.movedTo : nullptr;
        // Left empty when no report is expected, so the comparison then demands that no message
        // was sent at all.
        std::vector<test_support::RecordedMessage> expected;
        if (c.reported)
            expected.push_back(note(PTREEN_FOCUSCHANGED, movedTo));
        EXPECT_TRUE(same_sequence(expected, t.host.messages()));
        EXPECT_EQ(movedTo, t.host.tree.GetFocusedItem());
        // The old row must lose its selection unless the focus stayed on it; in that case the
        // check below requires it to be selected.
        EXPECT_FALSE((t.*c.focused)->IsSelected() && movedTo != t.*c.focused);
        if (movedTo) {
            EXPECT_TRUE(movedTo->IsSelected());
        }
        // Only checked when the focus moved. With "parcel" the focus rightly stays on Name,
        // although General is the first row shown.
        if (movedTo && c.reported) {
            EXPECT_EQ(t.host.tree.GetVisibleList(), movedTo) << "the first shown row";
        }
    }
}

// A row the filter keeps only for a matching child goes with that child's deletion, and
// the focus on it moves on.
TEST(PropTreeOrder, TheFocusLeavesARowTheFilterNoLongerKeeps)
{
    OrderTree t;
    // Style's own label does not contain "name"; it is listed only because of the Name row below
    // it.
    t.host.tree.SetFilter(L"name");   // General, Name, Style, Name
    t.host.click(50, 2 * 21 + 10);    // Style
    ASSERT_EQ(t.style, t.host.tree.GetFocusedItem());
    t.host.parent.clear();
    t.host.tree.DeleteItem(t.styleName);
    // The order counts: the deletion is announced first, and the focus change follows once Style
    // has dropped out of the view.
    EXPECT_TRUE(same_sequence({note(PTREEN_DELETING, t.styleName), note(PTREEN_FOCUSCHANGED, t.general)},
                              t.host.messages()));
    EXPECT_EQ(t.general, t.host.tree.GetFocusedItem());
    EXPECT_EQ((Rows{L"General", L"General/Name"}), t.shown());
}

// A row is judged once per filter text: a value changed later counts from the next text on.
TEST(PropTreeOrder, ARowIsJudgedOncePerFilterText)
{
    OrderTree t;
    t.host.tree.SetFilter(L"parcel");
    // "Lot 3" no longer matches "parcel", yet the row must stay listed, because it was already
    // judged under this text.
    t.name->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"Lot 3"));
    t.row(L"Parcel id", t.style, L"");   // a change of rows: the new one is judged
    EXPECT_EQ((Rows{L"General", L"General/Name", L"Style", L"Style/Parcel id"}), t.shown());
    // "parce" still matches "Parcel id", so only the changed value can make Name drop out. General
    // was kept just for Name and goes with it.
    t.host.tree.SetFilter(L"parce");
    EXPECT_EQ((Rows{L"Style", L"Style/Parcel id"}), t.shown());
}

// Each new filter text starts from the states before the first; ending it brings them back,
// even after the user collapsed a row the filter had opened.
TEST(PropTreeOrder, TheFilterOpensRowsOnlyWhileItHolds)
{
    OrderTree t;
    // Matches Zone by its label and Code by its value "Z1-a", so the collapsed Zone is opened to
    // show Code.
    t.host.tree.SetFilter(L"z");
    EXPECT_TRUE(t.zone->IsExpanded());
    // Matches only the value of Style's Name row, so Style has to open and Zone has to return to
    // its collapsed state.
    t.host.tree.SetFilter(L"bold");
    EXPECT_FALSE(t.zone->IsExpanded()) << "opened for the previous text only";
    EXPECT_TRUE(t.style->IsExpanded());
    EXPECT_EQ((Rows{L"Style", L"Style/Name"}), t.shown());
    // Style is the first row under this filter, so y = 8 lies within it.
    t.host.click(6, 8);   // the user collapses Style on its expand box
    EXPECT_EQ((Rows{L"Style"}), t.shown());
    // General was out of view under "bold" and must come back expanded. Style was collapsed before
    // the first filter text, so its restored state happens to agree with the user's click.
    t.host.tree.SetFilter(L"");
    EXPECT_TRUE(t.general->IsExpanded());
    EXPECT_FALSE(t.style->IsExpanded());
    EXPECT_FALSE(t.zone->IsExpanded());
    EXPECT_EQ((Rows{L"General", L"General/Name", L"General/\u00C9cluse", L"General/area", L"General/Zone",
                    L"Style", L"Notes"}),
              t.shown());
}

// Checks both calls with and without a starting row. Expanding from General also opens Zone below
// it but leaves Style closed. Collapsing General alone looks the same as collapsing everything,
// since Style starts out collapsed.
TEST(PropTreeOrder, ExpandAndCollapseAll)
{
    struct Case {
        const char* name;
        bool expand;
        // True calls the function without an argument; false passes General as the row to start
        // from.
        bool wholeTree;
        Rows expected;
    } const cases[] = {
        {"expand all", true, true,
         {L"General", L"General/Name", L"General/\u00C9cluse", L"General/area", L"General/Zone",
          L"General/Zone/Code", L"Style", L"Style/Width", L"Style/colour", L"Style/Name", L"Notes"}},
        {"expand one heading and what is below it", true, false,
         {L"General", L"General/Name", L"General/\u00C9cluse", L"General/area", L"General/Zone",
          L"General/Zone/Code", L"Style", L"Notes"}},
        {"collapse all", false, true, {L"General", L"Style", L"Notes"}},
        {"collapse one heading", false, false, {L"General", L"Style", L"Notes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderTree t;
        if (c.expand)
            c.wholeTree ? t.host.tree.ExpandAll() : t.host.tree.ExpandAll(t.general);
        else
            c.wholeTree ? t.host.tree.CollapseAll() : t.host.tree.CollapseAll(t.general);
        EXPECT_EQ(c.expected, t.shown());
        // The range must follow without a mode switch: the eleven rows of the fully expanded tree
        // give 21 * 12 = 252.
        EXPECT_EQ(static_cast<long>(21 * (c.expected.size() + 1)), t.scroll_range());
        EXPECT_TRUE(t.host.messages().empty()) << "no PTREEN_EXPANDING for a caller's call";
    }
}

// Collapsing the focused row's parents hands the focus to the nearest row still shown.
TEST(PropTreeOrder, CollapseAllMovesTheFocusUp)
{
    OrderTree t;
    t.host.tree.ExpandAll();
    // With everything expanded Code is the sixth row, spanning 105 to 125, and y = 115 hits it.
    t.host.click(50, 21 * 5 + 10);   // General/Zone/Code
    ASSERT_EQ(t.code, t.host.tree.GetFocusedItem());
    t.host.parent.clear();
    t.host.tree.CollapseAll();
    // Zone collapses as well, so the focus must pass over it to General, and this is reported as
    // one change and not one per level.
    EXPECT_TRUE(same_sequence({note(PTREEN_FOCUSCHANGED, t.general)}, t.host.messages()));
    EXPECT_EQ(t.general, t.host.tree.GetFocusedItem());
    EXPECT_TRUE(t.general->IsSelected());
    EXPECT_FALSE(t.code->IsSelected());
}

// The keys walk the rows in the order shown.
TEST(PropTreeOrder, KeysFollowTheDisplayOrder)
{
    OrderTree t;
    t.host.tree.SetAlphabetic(true);
    // No row was clicked before this, so Home has to find the first displayed row, area, which is
    // not the first one in the tree.
    t.host.key(VK_HOME);
    EXPECT_EQ(t.area, t.host.tree.GetFocusedItem());
    t.host.key(VK_DOWN);
    EXPECT_EQ(t.colour, t.host.tree.GetFocusedItem());
    t.host.key(VK_END);
    EXPECT_EQ(t.zone, t.host.tree.GetFocusedItem());
    t.host.key(VK_RIGHT);   // Zone opens: Code is shown below it
    EXPECT_EQ((Rows{L"General/area", L"Style/colour", L"General/\u00C9cluse", L"General/Name", L"Style/Name",
                    L"Notes", L"Style/Width", L"General/Zone", L"General/Zone/Code"}),
              t.shown());
    t.host.key(VK_DOWN);
    EXPECT_EQ(t.code, t.host.tree.GetFocusedItem());
    // The first step goes from Code to its parent Zone, the second to Width, which belongs to
    // another heading but is displayed just above Zone.
    t.host.key(VK_UP);
    t.host.key(VK_UP);
    EXPECT_EQ(t.width, t.host.tree.GetFocusedItem());
}

// A caller's change ends an open editor as a scroll does: one commit, the editor hidden,
// the keyboard in the list.
TEST(PropTreeOrder, AnOpenEditorCommitsBeforeTheChange)
{
    // The three changes treat the edited row differently: the alphabetical view still shows it,
    // while the filter and the collapse hide it. The editor must close in each case.
    struct Case {
        const char* name;
        void (*change)(CPropTree& tree);
    } const cases[] = {
        {"alphabetical", [](CPropTree& tree) { tree.SetAlphabetic(true); }},
        {"the filter leaves the row out", [](CPropTree& tree) { tree.SetFilter(L"colour"); }},
        {"collapse all", [](CPropTree& tree) { tree.CollapseAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderTree t;
        // The rows of OrderTree are static items, so a row with an edit window is added for this
        // test.
        auto* edit = new CPropTreeItemEdit;
        edit->SetLabelText(L"Edited");
        t.host.tree.InsertItem(edit, t.general);
        // Paints the new row before the clicks. It is appended behind Zone as the sixth row, hence
        // the offset of 5 * 21.
        t.host.paint();
        t.host.click(50, 5 * 21 + 10);   // focuses Edited
        t.host.click(150, 5 * 21 + 10);  // opens its editor
        // These two checks establish that the editor is open and has the keyboard; otherwise the
        // checks after the change could pass without an editor ever having been opened.
        ASSERT_TRUE(::IsWindowVisible(edit->GetSafeHwnd()));
        ASSERT_EQ(edit->GetSafeHwnd(), ::GetFocus());
        t.host.parent.clear();

        c.change(t.host.tree);
        EXPECT_FALSE(::IsWindowVisible(edit->GetSafeHwnd()));
        EXPECT_EQ(t.host.list(), ::GetFocus());
        // Commits are counted instead of comparing the whole sequence, since a change that hides
        // the focused row also reports a focus change.
        int commits = 0;
        for (const auto& m : t.host.messages())
            commits += m.code == static_cast<int>(PTREEN_COMMITTED) ? 1 : 0;
        EXPECT_EQ(1, commits);
    }
}

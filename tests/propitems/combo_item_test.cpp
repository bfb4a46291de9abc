// The combo item: creating its drop-down list, its value as entry data, and activation
// and commit.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_combo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "creation_log.h"
#include "tree_host.h"

using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

// Text and data of one list entry. The comparison lets a test check a whole list, order included,
// in one step.
struct Entry {
    std::wstring text;
    DWORD_PTR data;
    bool operator==(const Entry& o) const { return text == o.text && data == o.data; }
};

std::vector<Entry> entries_of(HWND combo)
{
    std::vector<Entry> entries;
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXTLEN leaves out the terminating null, but CB_GETLBTEXT writes it. It lands on
        // the terminator the string already holds, so the buffer needs no extra character.
        std::wstring text(static_cast<size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)), L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(&text[0]));
        entries.push_back({text, static_cast<DWORD_PTR>(SendMessageW(combo, CB_GETITEMDATA, i, 0))});
    }
    return entries;
}

// Returns the position of the selected entry, or CB_ERR (-1) when nothing is selected.
int selection_of(HWND combo)
{
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

// A combo item under the host's heading with entries "Points" (10), "Lines" (20),
// "Polygons" (30) in that order.
CPropTreeItemCombo* add_shapes(TreeHost& host)
{
    auto* item = host.add(new CPropTreeItemCombo);
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(item->CreateComboBox());
    // AddString returns the position of the new entry, so the data lands on the right one. The
    // default style has no CBS_SORT, which keeps this order; a sorted list would put "Lines"
    // first.
    const struct { const wchar_t* text; DWORD_PTR data; } shapes[] = {{L"Points", 10}, {L"Lines", 20}, {L"Polygons", 30}};
    for (const auto& s : shapes)
        item->SetItemData(item->AddString(s.text), s.data);
    return item;
}

} // namespace

TEST(ComboItem, BoolListHoldsFalseThenTrueFromTheLibrary)
{
    TreeHost host;
    test_support::CreationLog log;
    auto* item = host.add(new CPropTreeItemCombo);
    ASSERT_TRUE(item->CreateComboBoxBool());

    const auto* created = log.find(host.list(), static_cast<int>(item->GetCtrlID()));
    ASSERT_NE(nullptr, created);
    // Only the bool list is sorted. "False" sorts before "True", so each entry's position equals
    // its data, 0 and 1.
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT), created->style);
    EXPECT_FALSE(IsWindowVisible(item->GetSafeHwnd()));
    EXPECT_EQ((std::vector<Entry>{{L"False", 0}, {L"True", 1}}), entries_of(item->GetSafeHwnd()));
    EXPECT_EQ(reinterpret_cast<HFONT>(CPropTree::GetNormalFont()->GetSafeHandle()),
              reinterpret_cast<HFONT>(SendMessageW(item->GetSafeHwnd(), WM_GETFONT, 0, 0)));
}

TEST(ComboItem, ValueSelectsTheFirstEntryWithThatData)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemCombo);
    ASSERT_TRUE(item->CreateComboBoxBool());
    const HWND combo = item->GetSafeHwnd();

    const struct { PTREE_VALUE value; int selection; } steps[] = {
        {1, 1}, {0, 0}, {1, 1},
        // No entry has 7: the selection stays, the value is kept until the next commit.
        {7, 1},
    };
    for (const auto& step : steps) {
        item->SetItemValue(step.value);
        EXPECT_EQ(step.selection, selection_of(combo)) << "value " << step.value;
        EXPECT_EQ(step.value, item->GetItemValue());
    }
    // The value is still 7 here while "True" stays selected from the step before. The commit
    // replaces it with that entry's data, 1.
    item->CommitChanges();
    EXPECT_EQ(1, item->GetItemValue()) << "the commit reads the selected entry";

    // Sending -1 clears the selection. The commit must then give 0, the same value that "False"
    // has, and not keep the old one.
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    item->Activate();
    item->CommitChanges();
    EXPECT_EQ(0, item->GetItemValue()) << "no selection commits 0";
}

TEST(ComboItem, CreateComboBoxStyleAndRecreation)
{
    TreeHost host;
    test_support::CreationLog log;
    auto* item = add_shapes(host);
    const auto* created = log.find(host.list(), static_cast<int>(item->GetCtrlID()));
    ASSERT_NE(nullptr, created);
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST), created->style);
    const HWND first = item->GetSafeHwnd();

    // WS_VISIBLE is dropped; a second creation replaces the window and its entries.
    ASSERT_TRUE(item->CreateComboBox(WS_VISIBLE | CBS_DROPDOWN));
    // Window and entries go together: a caller that creates the list again has to fill it again
    // and must not hold on to the old handle.
    EXPECT_FALSE(IsWindow(first));
    // Searched from the newest entry back, because the system may reuse the handle of a destroyed
    // window and an older entry could then match.
    const auto& windows = log.windows();
    const auto second = std::find_if(windows.rbegin(), windows.rend(),
                                     [&](const auto& w) { return w.handle == item->GetSafeHwnd(); });
    ASSERT_NE(windows.rend(), second);
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VSCROLL | CBS_DROPDOWN), second->style);
    EXPECT_FALSE(IsWindowVisible(item->GetSafeHwnd()));
    EXPECT_EQ(0, item->GetCount());
}

TEST(ComboItem, CreationOutsideATreeFails)
{
    CPropTreeItemCombo item;
    EXPECT_FALSE(item.CreateComboBox());
    EXPECT_FALSE(item.CreateComboBoxBool());
    EXPECT_EQ(nullptr, item.GetSafeHwnd());
    // With no window behind it the item must still take a value, an activation and a commit. The 3
    // survives, unlike in an existing list without a selection, where the commit gives 0.
    item.SetItemValue(3);
    item.Activate();
    item.CommitChanges();
    EXPECT_EQ(3, item.GetItemValue()) << "without a list there is no selection to read";
}

TEST(ComboItem, ActivationShowsAndDropsTheList)
{
    // An empty list is shown and focused like a filled one but is not dropped down.
    const struct { bool withEntries; bool dropped; } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.withEntries ? "with entries" : "empty");
        TreeHost host;
        auto* item = c.withEntries ? add_shapes(host) : host.add(new CPropTreeItemCombo);
        if (!c.withEntries) {
            ASSERT_TRUE(item->CreateComboBox());
        }
        item->SetDropDownHeight(150);
        EXPECT_EQ(150, item->GetDropDownHeight());
        item->Activate();

        const HWND combo = item->GetSafeHwnd();
        EXPECT_TRUE(IsWindowVisible(combo));
        EXPECT_EQ(combo, GetFocus());
        EXPECT_EQ(c.dropped, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0);
        CRect r;
        GetWindowRect(combo, &r);
        // Passing two points converts the whole rectangle from screen to list coordinates, the
        // system in which first_value_rect is given.
        MapWindowPoints(nullptr, host.list(), reinterpret_cast<POINT*>(&r), 2);
        const CRect value = first_value_rect();
        EXPECT_EQ(value.TopLeft(), r.TopLeft());
        // The combo is one pixel wider than the value rectangle, so its right edge lies one pixel
        // beyond it.
        EXPECT_EQ(value.Width() + 1, r.Width());
        item->CommitChanges();
        EXPECT_FALSE(IsWindowVisible(combo));
    }
}

TEST(ComboItem, SelectionChangeCommitsOnce)
{
    TreeHost host;
    auto* item = add_shapes(host);
    // Selects "Points" at position 0, so one press of the down arrow leads to "Lines" with the
    // data 20.
    item->SetItemValue(10);
    item->Activate();
    const HWND combo = item->GetSafeHwnd();
    ASSERT_EQ(combo, GetFocus());

    // The arrow key moves the selection in the dropped list: the edit ends there.
    SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 1);
    TreeHost::pump();

    // Hiding the focused combo also takes its focus away, and a focus loss commits as well. The
    // single entry shows that the two do not add up to a second commit.
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    EXPECT_EQ(20, item->GetItemValue());
    EXPECT_FALSE(IsWindowVisible(combo));
    EXPECT_EQ(0, SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST(ComboItem, FocusLossCommitsTheSelection)
{
    TreeHost host;
    auto* item = add_shapes(host);
    item->SetItemValue(30);
    item->Activate();
    // Nothing was picked, so the commit reads back the entry that the value 30 had selected, and
    // the value stays the same.
    SetFocus(host.list());
    TreeHost::pump();
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    EXPECT_EQ(30, item->GetItemValue());
    EXPECT_FALSE(IsWindowVisible(item->GetSafeHwnd()));
}

TEST(ComboItem, OpenListFollowsTheColumn)
{
    TreeHost host;
    auto* item = add_shapes(host);
    item->Activate();
    // Closes only the dropped part. The combo stays visible and its edit open, which is what makes
    // it follow the column.
    item->ShowDropDown(FALSE);
    host.tree.SetColumn(150);
    host.paint();
    host.tree.UpdateMoveAllItems();
    CRect r;
    GetWindowRect(item->GetSafeHwnd(), &r);
    MapWindowPoints(nullptr, host.list(), reinterpret_cast<POINT*>(&r), 2);
    // Column 150 plus 5 pixels gives x 155. The value ends at 298, and with the extra pixel the
    // combo is 298 - 155 + 1 = 144 wide.
    EXPECT_EQ(CPoint(155, 21), r.TopLeft());
    EXPECT_EQ(298 - 155 + 1, r.Width());

    // A hidden list is not moved.
    item->CommitChanges();
    host.tree.SetColumn(120);
    host.paint();
    host.tree.UpdateMoveAllItems();
    GetWindowRect(item->GetSafeHwnd(), &r);
    MapWindowPoints(nullptr, host.list(), reinterpret_cast<POINT*>(&r), 2);
    // A move to column 120 would have put it at x 125. It keeps 155 because the commit had hidden
    // it.
    EXPECT_EQ(CPoint(155, 21), r.TopLeft());
}

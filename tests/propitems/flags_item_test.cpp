// The flags row: the flags a caller adds (duplicates and empty bits ignored), the names of
// the set ones as the drawn value, the drop-down list of check boxes with its keys and
// clicks, and the ends of an edit.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_flags.h>

#include <functional>
#include <string>

#include "creation_log.h"
#include "editor_support.h"
#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

CPropTreeItemFlags* add_layers(TreeHost& host, PTREE_VALUE mask)
{
    auto* item = host.add(new CPropTreeItemFlags);
    item->SetLabelText(L"Layers");
    item->AddFlag(L"Rivers", 0x1);
    item->AddFlag(L"Roads", 0x2);
    item->AddFlag(L"Parcels", 0x4);
    item->AddFlag(L"Contours", 0x8);
    item->SetItemValue(mask);
    return item;
}

HWND list_of(CPropTreeItemFlags& item) { return item.GetSafeHwnd(); }

// Whether the entry's check box is drawn checked: its centre pixel is the check mark's colour.
bool drawn_checked(CPropTreeItemFlags& item, int index)
{
    const HWND popup = list_of(item);
    RedrawWindow(popup, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const CRect entry = item.GetFlagRect(index);
    CRect client;
    GetClientRect(popup, &client);
    const auto pixels = propitems_test::capture_client(popup, client.Width(), client.Height());
    // The box is 13 pixels from x 3, centred in the entry; the mark crosses its middle.
    int ink = 0;
    for (int y = entry.top + entry.Height() / 2 - 2; y <= entry.top + entry.Height() / 2 + 2; ++y)
        for (int x = 6; x <= 12; ++x)
            ink += (pixels[static_cast<size_t>(y * client.Width() + x)] & 0xFFFFFF) == (GetSysColor(COLOR_WINDOWTEXT) & 0xFFFFFF);
    return ink > 0;
}

} // namespace

TEST(FlagsItemValue, FlagsAddedAndTheNamesOfTheSetOnesShown)
{
    const struct { PTREE_VALUE mask; const wchar_t* shown; } cases[] = {
        {0x0, L"(none)"},
        {0x1, L"Rivers"},
        {0x5, L"Rivers, Parcels"},
        {0xF, L"Rivers, Roads, Parcels, Contours"},
        {0x30, L"(none)"},  // bits no flag names show nothing
        {0x32, L"Roads"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        TreeHost host;
        auto* item = add_layers(host, c.mask);
        EXPECT_EQ(c.shown, propitems_test::accessible_value(host.list(), L"Layers"));
        EXPECT_EQ(c.mask, item->GetItemValue());
    }

    CPropTreeItemFlags item;
    item.AddFlag(L"Rivers", 0x1);
    item.AddFlag(L"Streams", 0x1);  // the same bit again
    item.AddFlag(L"Nothing", 0);
    item.AddFlag(nullptr, 0x2);
    item.AddFlag(L"Water", 0x3);    // a flag of two bits
    EXPECT_EQ(3, item.GetFlagCount());

    // A flag of two bits is set when both are.
    TreeHost host;
    auto* both = host.add(new CPropTreeItemFlags);
    both->SetLabelText(L"Water");
    both->AddFlag(L"Rivers", 0x1);
    both->AddFlag(L"Lakes", 0x2);
    both->AddFlag(L"All water", 0x3);
    both->SetItemValue(0x3);
    EXPECT_EQ(L"Rivers, Lakes, All water", propitems_test::accessible_value(host.list(), L"Water"));
    both->SetItemValue(0x2);
    EXPECT_EQ(L"Lakes", propitems_test::accessible_value(host.list(), L"Water"));

    // No flags at all: nothing is set.
    auto* none = host.add(new CPropTreeItemFlags);
    none->SetLabelText(L"Empty");
    none->SetItemValue(0x7);
    EXPECT_EQ(L"(none)", propitems_test::accessible_value(host.list(), L"Empty"));
}

TEST(FlagsItemDrawing, NamesInTheValueFont)
{
    TreeHost host;
    auto* item = add_layers(host, 0x6);
    Canvas drawn(300, 30);
    item->DrawAttribute(&drawn.dc, CRect(10, 5, 210, 25));
    Canvas expected(300, 30);
    expected.text(L"Roads, Parcels", CRect(10, 5, 210, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(0, 0, 300, 30)));
    EXPECT_TRUE(propitems_test::has_ink(drawn, CRect(10, 5, 210, 25)));
}

TEST(FlagsItemEditor, ADropDownOfCheckBoxesBelowTheRow)
{
    TreeHost host;
    test_support::CreationLog log;
    auto* item = add_layers(host, 0x5);
    item->Activate();
    const HWND popup = list_of(*item);
    ASSERT_NE(nullptr, popup);
    ASSERT_FALSE(log.windows().empty());
    EXPECT_EQ(popup, log.windows().back().handle);
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_BORDER), log.windows().back().style);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_EQ(popup, GetFocus());

    CPoint below(first_value_rect().left, first_value_rect().bottom + 1);
    ClientToScreen(host.list(), &below);
    CRect r;
    GetWindowRect(popup, &r);
    EXPECT_EQ(below, r.TopLeft());
    EXPECT_EQ(first_value_rect().Width() + 2, r.Width());
    CRect client;
    GetClientRect(popup, &client);
    EXPECT_EQ(4 * item->GetFlagRect(0).Height(), client.Height()) << "one entry per flag";
    EXPECT_EQ(CRect(0, 60, client.Width(), 80), item->GetFlagRect(3));

    const bool expected[] = {true, false, true, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], drawn_checked(*item, i)) << i;
}

TEST(FlagsItemEditor, KeysAndClicksWorkTheList)
{
    const struct {
        const char* name;
        std::function<void(CPropTreeItemFlags&)> act;
        int current;
        PTREE_VALUE afterEnter;
    } cases[] = {
        {"Space toggles the first", [](CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_SPACE); }, 0, 0x4},
        {"Down, Space", [](CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_DOWN); propitems_test::press(list_of(i), VK_SPACE); }, 1, 0x7},
        {"End, Space, Up, Space",
         [](CPropTreeItemFlags& i) {
             propitems_test::press(list_of(i), VK_END);
             propitems_test::press(list_of(i), VK_SPACE);
             propitems_test::press(list_of(i), VK_UP);
             propitems_test::press(list_of(i), VK_SPACE);
         },
         2, 0x9},
        {"Up stops at the first, Down at the last",
         [](CPropTreeItemFlags& i) {
             propitems_test::press(list_of(i), VK_UP);
             for (int k = 0; k < 6; ++k)
                 propitems_test::press(list_of(i), VK_DOWN);
         },
         3, 0x5},
        {"Home after Down", [](CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_DOWN); propitems_test::press(list_of(i), VK_HOME); }, 0, 0x5},
        {"Space twice", [](CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_SPACE); propitems_test::press(list_of(i), VK_SPACE); }, 0, 0x5},
        {"a click on the second",
         [](CPropTreeItemFlags& i) {
             const CPoint p = i.GetFlagRect(1).CenterPoint();
             SendMessageW(list_of(i), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
             SendMessageW(list_of(i), WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
         },
         1, 0x7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = add_layers(host, 0x5 | 0x100);
        item->Activate();
        c.act(*item);
        EXPECT_EQ(c.current, item->GetCurrentFlag());
        EXPECT_TRUE(IsWindowVisible(list_of(*item)));
        EXPECT_EQ(0x105, item->GetItemValue()) << "the value changes at the commit";
        EXPECT_TRUE(host.notifications().empty());
        const PTREE_VALUE mask = c.afterEnter;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(((mask >> i) & 1) != 0, drawn_checked(*item, i)) << i;

        propitems_test::press(list_of(*item), VK_RETURN);
        EXPECT_EQ(c.afterEnter | 0x100, item->GetItemValue()) << "unnamed bits are kept";
        EXPECT_EQ(c.afterEnter == 0x5 ? 0u : 1u, propitems_test::commits_of(host.notifications(), item));
        EXPECT_FALSE(IsWindowVisible(list_of(*item)));
    }
}

TEST(FlagsItemEditor, OneCommitForEachEndWithAChangeAndNoneWithout)
{
    const struct {
        const char* name;
        bool toggle;
        std::function<void(TreeHost&, CPropTreeItemFlags&)> end;
        size_t commits;
        PTREE_VALUE value;
        bool listFocused;
    } cases[] = {
        {"Enter after a change", true, [](TreeHost&, CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_RETURN); }, 1, 0x4, true},
        {"focus loss after a change", true, [](TreeHost& h, CPropTreeItemFlags&) { SetFocus(h.parent.hwnd()); }, 1, 0x4, false},
        {"Tab after a change", true, [](TreeHost&, CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_TAB); }, 1, 0x4, true},
        {"Escape after a change", true, [](TreeHost&, CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_ESCAPE); }, 0, 0x5, true},
        {"Enter unchanged", false, [](TreeHost&, CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_RETURN); }, 0, 0x5, true},
        {"focus loss unchanged", false, [](TreeHost& h, CPropTreeItemFlags&) { SetFocus(h.parent.hwnd()); }, 0, 0x5, false},
        {"Tab unchanged", false, [](TreeHost&, CPropTreeItemFlags& i) { propitems_test::press(list_of(i), VK_TAB); }, 0, 0x5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = add_layers(host, 0x5);
        SetFocus(host.list());
        item->Activate();
        const HWND popup = list_of(*item);
        if (c.toggle)
            propitems_test::press(popup, VK_SPACE);

        c.end(host, *item);
        TreeHost::pump();

        EXPECT_EQ(c.commits, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(c.value, item->GetItemValue());
        EXPECT_FALSE(IsWindowVisible(popup));
        EXPECT_FALSE(item->IsActivated());
        EXPECT_EQ(c.listFocused ? host.list() : host.parent.hwnd(), GetFocus()) << "the keyboard is back in the tree";
    }
}

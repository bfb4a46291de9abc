// Tips for cut text: hovering a label or value drawn cut off shows the whole text in a tip
// laid over it; texts that fit show none; the tip goes with the mouse, a scroll, a key or
// an edit.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "message_pump.h"
#include "pointer.h"
#include "tree_host.h"

#include <commctrl.h>

using proptree_test::TreeHost;

namespace {

const wchar_t kLong[] = L"A text far too long to be shown whole in its column";

// The in-place tip: the visible pop-up of the thread that neither activates nor shows in
// the task bar; its window text is the whole text.
HWND shown_tip()
{
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hwnd, LPARAM out) CALLBACK -> BOOL {
            const LONG_PTR tool = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW;
            if (IsWindowVisible(hwnd) && (GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & tool) == tool) {
                *reinterpret_cast<HWND*>(out) = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring tip_text(HWND tip)
{
    wchar_t text[128] = {};
    GetWindowTextW(tip, text, 128);
    return text;
}

// The dark pixels (text) of a window's client area within area (client coordinates), as
// screen points.
std::vector<CPoint> ink(HWND window, CRect area)
{
    CRect client;
    GetClientRect(window, &client);
    area.IntersectRect(area, client);
    const std::vector<COLORREF> pixels = capture_client(window, client.Width(), client.Height());
    std::vector<CPoint> dark;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            const COLORREF p = pixels[static_cast<size_t>(y * client.Width() + x)];
            if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 3 * 96) {
                CPoint screen(x, y);
                ClientToScreen(window, &screen);
                dark.push_back(screen);
            }
        }
    }
    return dark;
}

// The tip's ink over a part of the screen, so that it can be compared with the row's.
std::vector<CPoint> ink_within(const std::vector<CPoint>& tipInk, const CRect& screenArea)
{
    std::vector<CPoint> within;
    for (const CPoint& p : tipInk)
        if (screenArea.PtInRect(p))
            within.push_back(p);
    return within;
}

void hover(TreeHost& host, int x, int y)
{
    SendMessageW(host.list(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

// A tree with one heading and, below it, a row with an edit value.
struct Rows {
    explicit Rows(TreeHost& host, const wchar_t* heading = L"Group")
    {
        group = host.add(heading);
        group->Expand();
        row = new CPropTreeItemEdit;
        host.tree.InsertItem(row, group);
        host.paint();
    }
    CPropTreeItem* group;
    CPropTreeItemEdit* row;
};

} // namespace

// The first row below the heading spans y 21 to 42; the column is at 100, values start at
// 105 and end at the list's frame (298).
TEST(CutTextTips, ShownOnlyForCutTextLaidOverIt)
{
    const struct {
        const char* name;
        const wchar_t* heading;
        const wchar_t* label;
        const wchar_t* value;
        bool checkBox;
        bool readOnly;
        POINT at;
        bool shown;
        CRect text;  // the part of the row that shows the cut text
    } cases[] = {
        {"label that fits", L"Group", L"Width", L"10", false, false, {40, 30}, false, {}},
        {"cut label", L"Group", kLong, L"10", false, false, {40, 30}, true, {17, 21, 99, 41}},
        {"cut label after a check box", L"Group", kLong, L"10", true, false, {60, 30}, true, {41, 21, 99, 41}},
        {"heading that fits", L"Group", L"Width", L"10", false, false, {150, 10}, false, {}},
        {"cut heading, over its right half", kLong, L"Width", L"10", false, false, {250, 10}, true, {17, 0, 297, 20}},
        {"value that fits", L"Group", L"Width", L"10", false, false, {150, 30}, false, {}},
        {"cut value", L"Group", L"Width", kLong, false, false, {150, 30}, true, {105, 21, 297, 41}},
        {"cut read-only value", L"Group", L"Width", kLong, false, true, {150, 30}, true, {105, 21, 297, 41}},
        {"cut label, over the divider", L"Group", kLong, L"10", false, false, {100, 30}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        Rows rows(host, c.heading);
        rows.row->SetLabelText(c.label);
        rows.row->SetItemValue(reinterpret_cast<PTREE_VALUE>(c.value));
        rows.row->HasCheckBox(c.checkBox);
        rows.row->ReadOnly(c.readOnly);
        host.paint();

        // The row's own text, read before any tip covers it.
        const std::vector<CPoint> rowInk = ink(host.list(), c.text);

        hover(host, c.at.x, c.at.y);

        const HWND tip = shown_tip();
        ASSERT_EQ(c.shown, tip != nullptr);
        if (!tip)
            continue;
        EXPECT_EQ(kLong, tip_text(tip));
        // In place: where the row shows its text, the tip shows the same pixels of text in
        // the same font, and it goes on beyond the cut.
        ASSERT_FALSE(rowInk.empty());
        const std::vector<CPoint> tipInk = ink(tip, CRect(0, 0, 2000, 100));
        CRect visible(c.text);
        MapWindowPoints(host.list(), nullptr, reinterpret_cast<POINT*>(&visible), 2);
        EXPECT_EQ(rowInk, ink_within(tipInk, visible));
        EXPECT_GT(tipInk.size(), rowInk.size() + 20);
    }
}

TEST(CutTextTips, OffShowsNone)
{
    TreeHost host;
    Rows rows(host);
    rows.row->SetLabelText(kLong);
    host.tree.SetTruncatedTips(false);
    EXPECT_FALSE(host.tree.GetTruncatedTips());
    host.paint();
    hover(host, 40, 30);
    EXPECT_EQ(nullptr, shown_tip());
}

// The tip stays while the mouse moves over its text and goes with each of these.
TEST(CutTextTips, GoesWithTheMouseAScrollAKeyOrAnEdit)
{
    const struct {
        const char* name;
        void (*act)(TreeHost& host, CPropTreeItemEdit* row);
    } cases[] = {
        {"mouse to a text that fits", [](TreeHost& host, CPropTreeItemEdit*) { hover(host, 40, 52); }},
        {"mouse to the value", [](TreeHost& host, CPropTreeItemEdit*) { hover(host, 150, 30); }},
        {"mouse leaves the list",
         [](TreeHost& host, CPropTreeItemEdit*) { SendMessageW(host.list(), WM_MOUSELEAVE, 0, 0); }},
        {"scroll", [](TreeHost& host, CPropTreeItemEdit*) { SendMessageW(host.list(), WM_VSCROLL, SB_LINEDOWN, 0); }},
        {"wheel",
         [](TreeHost& host, CPropTreeItemEdit*) {
             SendMessageW(host.list(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(40, 30));
         }},
        {"key", [](TreeHost& host, CPropTreeItemEdit*) { host.key(VK_DOWN); }},
        {"edit", [](TreeHost&, CPropTreeItemEdit* row) { row->Activate(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        Rows rows(host);
        rows.row->SetLabelText(kLong);
        host.add(L"Height", rows.group);
        host.paint();
        hover(host, 40, 30);
        const HWND tip = shown_tip();
        ASSERT_NE(nullptr, tip);
        hover(host, 60, 35);
        EXPECT_EQ(tip, shown_tip()) << "a move over the same text";

        c.act(host, rows.row);

        EXPECT_EQ(nullptr, shown_tip());
    }
}

// An open editor shows the value itself: no tip over it. The owner hears nothing of tips.
TEST(CutTextTips, NoneOverAnOpenEditorAndNoNotifications)
{
    TreeHost host;
    Rows rows(host);
    rows.row->SetLabelText(kLong);
    rows.row->SetItemValue(reinterpret_cast<PTREE_VALUE>(kLong));
    host.paint();
    host.parent.clear();
    hover(host, 40, 30);
    ASSERT_NE(nullptr, shown_tip());
    hover(host, 150, 30);
    ASSERT_NE(nullptr, shown_tip());
    EXPECT_TRUE(test_support::same_sequence({}, host.messages()));

    rows.row->Activate();
    hover(host, 150, 30);
    EXPECT_EQ(nullptr, shown_tip());
}

// The tip lets the mouse through: a real click on a cut value reaches the row under it and
// opens its editor.
TEST(CutTextTips, ClickThroughTheTipOpensTheEditor)
{
    TreeHost host;
    Rows rows(host);
    rows.row->SetItemValue(reinterpret_cast<PTREE_VALUE>(kLong));
    host.paint();
    POINT value{150, 30};
    ClientToScreen(host.list(), &value);
    ASSERT_TRUE(test_support::hold_pointer_at(value));
    ASSERT_TRUE(test_support::pump_until([] { return shown_tip() != nullptr; })) << "the tip over the value";

    test_support::click_at(value);

    EXPECT_TRUE(test_support::pump_until([&] { return rows.row->GetSafeHwnd() && IsWindowVisible(rows.row->GetSafeHwnd()); }))
        << "the click never reached the row";
    EXPECT_EQ(rows.row->GetSafeHwnd(), GetFocus());
}

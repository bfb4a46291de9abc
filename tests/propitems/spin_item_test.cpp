// The spin number row: range, step and clamping at the ends of int, the drawn number, the
// edit box with its up-down control, the keys and arrows that step, the ends of an edit
// and the refusal of text that is no number within the range.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_spin.h>

#include <commctrl.h>

#include <climits>
#include <functional>
#include <string>

#include "creation_log.h"
#include "editor_support.h"
#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

// The range is set before the value, since SetItemValue clamps to the range in force when it is
// called. The setters run after host.add has emptied the recorder, so a test that expects no
// notifications also requires that these calls send none. The label is the key by which the tests
// look the row up in accessible_value.
CPropTreeItemSpin* add_spin(TreeHost& host, int low, int high, int value, int step = 1)
{
    auto* item = host.add(new CPropTreeItemSpin);
    item->SetLabelText(L"Scale");
    item->SetRange(low, high);
    item->SetStep(step);
    item->SetItemValue(value);
    return item;
}

// A click on the upper or lower half of the up-down control.
void click_arrow(HWND spin, bool up)
{
    RECT r;
    GetClientRect(spin, &r);
    // The points lie at a quarter and three quarters of the height, well away from the line
    // between the arrows: in a control 20 pixels high, y is 5 for up and 15 for down.
    const LPARAM at = MAKELPARAM(r.right / 2, up ? r.bottom / 4 : r.bottom * 3 / 4);
    SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The release follows at once because an up-down control held down repeats its step on a
    // timer; a press left open could step more than once.
    SendMessageW(spin, WM_LBUTTONUP, 0, at);
    TreeHost::pump();
}

} // namespace

TEST(SpinItemValue, RangeStepAndClamping)
{
    // Each row gives the limits and the value to set, then the lower limit, upper limit and value
    // expected back. {INT_MAX, INT_MAX, 0} is a range of a single number, so whatever is set
    // becomes that number.
    const struct {
        int low, high, set;
        int min, max, value;
    } cases[] = {
        {0, 100, 50, 0, 100, 50},
        {0, 100, 101, 0, 100, 100},
        {0, 100, -1, 0, 100, 0},
        {100, 0, 7, 0, 100, 7},  // limits given the wrong way round
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN},
        {INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX},
        {INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX, INT_MAX},
        {-5, -5, 3, -5, -5, -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << ".." << c.high << " set " << c.set);
        // The item is used without a tree or window: range and clamping must work before it is
        // inserted anywhere. A new item for each case keeps one case's range from clamping the
        // next one's value.
        CPropTreeItemSpin item;
        item.SetRange(c.low, c.high);
        item.SetItemValue(c.set);
        EXPECT_EQ(c.min, item.GetRangeMin());
        EXPECT_EQ(c.max, item.GetRangeMax());
        // The item value is of a type that elsewhere carries string pointers, so it is brought
        // back to int before it is compared.
        EXPECT_EQ(c.value, static_cast<int>(item.GetItemValue()));
    }
    // A narrower range moves the value into it.
    CPropTreeItemSpin item;
    item.SetItemValue(500);
    // Here the order is the reverse of the cases above: 500 is stored first, and SetRange itself
    // must pull it down to 100 without another SetItemValue.
    item.SetRange(0, 100);
    EXPECT_EQ(100, item.GetItemValue());
    // Pairs of the step set and the step expected. Zero and negative steps become 1, so Up cannot
    // stand still or count downwards; INT_MAX is kept as it is.
    const int steps[][2] = {{5, 5}, {0, 1}, {-3, 1}, {INT_MAX, INT_MAX}};
    for (const auto& s : steps) {
        item.SetStep(s[0]);
        EXPECT_EQ(s[1], item.GetStep()) << s[0];
    }
}

TEST(SpinItemDrawing, TheRowShowsTheNumber)
{
    const struct { int value; const wchar_t* shown; } cases[] = {
        {0, L"0"}, {-12, L"-12"}, {INT_MAX, L"2147483647"}, {INT_MIN, L"-2147483648"},
    };
    for (const auto& c : cases) {
        TreeHost host;
        // The range spans all of int so that no value is clamped and the text read back is that of
        // the very number set.
        add_spin(host, INT_MIN, INT_MAX, c.value);
        EXPECT_EQ(c.shown, propitems_test::accessible_value(host.list(), L"Scale"));
    }

    // By pixels: the number in the bold value font, where the edit item draws its text.
    TreeHost host;
    auto* item = add_spin(host, 0, 100, 42);
    Canvas drawn(300, 30);
    // The value is drawn straight into the bitmap, without the tree's painting. The rectangle
    // leaves a margin on each side, and the comparison covers the whole canvas, so ink spilled
    // outside the rectangle fails too.
    item->DrawAttribute(&drawn.dc, CRect(10, 5, 210, 25));
    Canvas expected(300, 30);
    expected.text(L"42", CRect(10, 5, 210, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(0, 0, 300, 30)));
    // Two blank canvases would also compare equal; this makes sure that a number was drawn at all.
    EXPECT_TRUE(propitems_test::has_ink(drawn, CRect(10, 5, 210, 25)));
}

TEST(SpinItemEditor, EditBoxWithTheArrowsInsideItsRightEnd)
{
    TreeHost host;
    // The log has to exist before Activate, as the check of the edit box further down is given it.
    test_support::CreationLog log;
    auto* item = add_spin(host, 0, 100, 42);
    item->Activate();
    const HWND edit = item->GetSafeHwnd();
    const HWND spin = item->GetSpinControl();
    ASSERT_NE(nullptr, edit);
    ASSERT_NE(nullptr, spin);

    propitems_test::expect_edit_box_over_first_value(log, host.list(), edit, item->GetCtrlID(), L"42");
    // A fatal assertion inside a helper function ends only that helper, so the test has to stop
    // itself here.
    if (HasFatalFailure())
        return;
    // The start values differ from the expected 0 and 2, so a message that fills in nothing fails
    // the test. The selection 0 to 2 is all of "42": the first key typed replaces the number.
    DWORD start = 1, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(2u, end);

    wchar_t name[64] = {};
    GetClassNameW(spin, name, 64);
    // Window class names are not case-sensitive, hence the comparison that ignores case.
    EXPECT_EQ(0, _wcsicmp(UPDOWN_CLASSW, name));
    EXPECT_EQ(edit, GetParent(spin));
    EXPECT_EQ(edit, reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)));
    EXPECT_EQ(0, GetWindowLongW(spin, GWL_STYLE) & UDS_SETBUDDYINT) << "the item formats the number itself";
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    const CRect value = first_value_rect();
    // The arrows are a child of the edit box, so their place is measured from its corner. At 96
    // DPI the value is 298 - 105 = 193 wide and 20 high; with a scroll bar width of 17 the arrows
    // span x 176 to 193.
    EXPECT_EQ(CRect(value.Width() - width, 0, value.Width(), value.Height()),
              CRect(propitems_test::rect_in(spin, edit)));
    EXPECT_TRUE(IsWindowVisible(spin));
    const LRESULT margins = SendMessageW(edit, EM_GETMARGINS, 0, 0);
    // EM_GETMARGINS answers with the left margin in the low word and the right one in the high
    // word.
    EXPECT_EQ(width, HIWORD(margins)) << "the text keeps off the arrows";
}

TEST(SpinItemEditor, KeysAndArrowsStepWithinTheRange)
{
    // A page is ten steps: 50 + 10 * 5 = 100 and 50 - 10 * 3 = 20. A step past a limit stops at
    // it: 98 + 5 gives 100, and -8 - 4 gives -10. With a step of INT_MAX a page is far beyond int,
    // so the sum must not be formed in int before it is clamped.
    const struct {
        const char* name;
        int low, high, step, start;
        std::function<void(CPropTreeItemSpin&)> act;
        const wchar_t* shown;
    } cases[] = {
        {"Up", 0, 100, 5, 50, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_UP); }, L"55"},
        {"Down", 0, 100, 5, 50, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_DOWN); }, L"45"},
        {"Page Up", 0, 100, 5, 50, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_PRIOR); }, L"100"},
        {"Page Down", 0, 100, 3, 50, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_NEXT); }, L"20"},
        {"Up at the top", 0, 100, 5, 98, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_UP); }, L"100"},
        {"Down at the bottom", -10, 10, 4, -8, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_DOWN); }, L"-10"},
        {"upper arrow", 0, 100, 5, 50, [](CPropTreeItemSpin& i) { click_arrow(i.GetSpinControl(), true); }, L"55"},
        {"lower arrow", 0, 100, 5, 50, [](CPropTreeItemSpin& i) { click_arrow(i.GetSpinControl(), false); }, L"45"},
        // The ends of int: no step wraps around.
        {"Up at INT_MAX", INT_MIN, INT_MAX, 1, INT_MAX, [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_UP); }, L"2147483647"},
        {"Page Down from INT_MIN + 1", INT_MIN, INT_MAX, INT_MAX, INT_MIN + 1,
         [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_NEXT); }, L"-2147483648"},
        {"Page Up by the largest step", INT_MIN, INT_MAX, INT_MAX, INT_MIN,
         [](CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_PRIOR); }, L"2147483647"},
        // From what was typed, moved into the range first; from the value when it is no number.
        {"Up from typed text", 0, 100, 1, 50,
         [](CPropTreeItemSpin& i) { SetWindowTextW(i.GetSafeHwnd(), L"70"); propitems_test::press(i.GetSafeHwnd(), VK_UP); }, L"71"},
        {"Up from text above the range", 0, 100, 1, 50,
         [](CPropTreeItemSpin& i) { SetWindowTextW(i.GetSafeHwnd(), L"900"); propitems_test::press(i.GetSafeHwnd(), VK_UP); }, L"100"},
        {"Up from no number", 0, 100, 1, 50,
         [](CPropTreeItemSpin& i) { SetWindowTextW(i.GetSafeHwnd(), L"x"); propitems_test::press(i.GetSafeHwnd(), VK_UP); }, L"51"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = add_spin(host, c.low, c.high, c.start, c.step);
        item->Activate();
        c.act(*item);
        // The box shows the stepped number while the item still holds the old one; the checks
        // below keep these two states apart.
        EXPECT_EQ(c.shown, propitems_test::text_of(item->GetSafeHwnd()));
        EXPECT_TRUE(IsWindowVisible(item->GetSafeHwnd())) << "stepping does not end the edit";
        EXPECT_TRUE(host.notifications().empty());
        EXPECT_EQ(c.start, static_cast<int>(item->GetItemValue())) << "the value changes at the commit";
    }
}

TEST(SpinItemEditor, OneCommitForEachEndWithAChangeAndNoneWithout)
{
    // A commit depends on the number, not on the text: "042" reads as 42, equals the value and
    // sends nothing, while " 64 " is accepted with its blanks and commits 64.
    const struct {
        const char* name;
        const wchar_t* typed;  // null: the text is left as it opened
        // The end gets both host and item because keys go to the edit box, while a focus loss is
        // made by giving the focus to the list.
        std::function<void(TreeHost&, CPropTreeItemSpin&)> end;
        size_t commits;
        int value;
    } cases[] = {
        {"Enter after typing", L"17", [](TreeHost&, CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 1, 17},
        {"Enter after Up", nullptr,
         [](TreeHost&, CPropTreeItemSpin& i) {
             propitems_test::press(i.GetSafeHwnd(), VK_UP);
             propitems_test::press(i.GetSafeHwnd(), VK_RETURN);
         },
         1, 43},
        {"focus loss after typing", L" 64 ", [](TreeHost& h, CPropTreeItemSpin&) { SetFocus(h.list()); }, 1, 64},
        {"Tab after typing", L"0", [](TreeHost&, CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_TAB); }, 1, 0},
        {"Enter unchanged", nullptr, [](TreeHost&, CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 0, 42},
        {"Enter after typing the same number", L"042", [](TreeHost&, CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 0, 42},
        {"focus loss unchanged", nullptr, [](TreeHost& h, CPropTreeItemSpin&) { SetFocus(h.list()); }, 0, 42},
        {"Tab unchanged", nullptr, [](TreeHost&, CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_TAB); }, 0, 42},
        {"Escape after typing", L"17", [](TreeHost&, CPropTreeItemSpin& i) { propitems_test::press(i.GetSafeHwnd(), VK_ESCAPE); }, 0, 42},
        {"focus loss after typing no number", L"abc", [](TreeHost& h, CPropTreeItemSpin&) { SetFocus(h.list()); }, 0, 42},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        auto* item = add_spin(host, 0, 100, 42);
        item->Activate();
        // The handle is taken while the editor is open, since the checks after the end still ask
        // about this window.
        const HWND edit = item->GetSafeHwnd();
        if (c.typed)
            SetWindowTextW(edit, c.typed);

        c.end(host, *item);
        TreeHost::pump();

        EXPECT_EQ(c.commits, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(c.value, static_cast<int>(item->GetItemValue()));
        EXPECT_FALSE(IsWindowVisible(edit));
        EXPECT_FALSE(item->IsActivated());
        EXPECT_EQ(host.list(), GetFocus()) << "the keyboard is back in the tree";
        // This holds for "abc" too: losing the focus drops the text without a balloon, whereas
        // Enter on such text keeps the box open and shows one.
        EXPECT_EQ(nullptr, propitems_test::shown_tool_tip());
        // The row shows the number written afresh from the value, so " 64 " appears as "64".
        EXPECT_EQ(std::to_wstring(c.value), propitems_test::accessible_value(host.list(), L"Scale"));
    }
}

TEST(SpinItemEditor, TextOutsideTheRangeIsRefusedWithABalloon)
{
    // Besides empty and malformed text, the list holds the nearest numbers outside the range (-1
    // and 101), INT_MAX + 1, and a number of twenty digits that is too large even for 64 bits.
    const wchar_t* refused[] = {L"", L"abc", L"12x", L"101", L"-1", L"1.5", L"99999999999999999999", L"2147483648"};
    const struct {
        const char* name;
        std::function<void(TreeHost&, HWND edit)> after;
    } closes[] = {
        {"Escape", [](TreeHost&, HWND edit) { propitems_test::press(edit, VK_ESCAPE); }},
        {"a click elsewhere", [](TreeHost& h, HWND) { SetFocus(h.list()); }},
    };
    for (const wchar_t* text : refused) {
        for (const auto& close : closes) {
            SCOPED_TRACE(::testing::Message() << "\"" << ::testing::PrintToString(std::wstring(text)) << "\", then " << close.name);
            TreeHost host;
            auto* item = add_spin(host, 0, 100, 42);
            item->Activate();
            const HWND edit = item->GetSafeHwnd();
            SetWindowTextW(edit, text);

            // Both keys go to the same open box in turn, so the second also shows that a refusal
            // leaves the editor able to refuse again.
            const UINT keys[] = {VK_RETURN, VK_TAB};
            for (const UINT key : keys) {
                propitems_test::press(edit, key);
                EXPECT_TRUE(IsWindowVisible(edit)) << key;
                EXPECT_EQ(edit, GetFocus()) << key;
                EXPECT_TRUE(item->IsActivated());
                const HWND balloon = propitems_test::shown_tool_tip();
                ASSERT_NE(nullptr, balloon) << key;
                EXPECT_EQ(L"Enter a whole number from 0 to 100.", propitems_test::tool_tip_text(balloon));
            }
            EXPECT_EQ(text, propitems_test::text_of(edit)) << "the typed text stays to be corrected";

            close.after(host, edit);
            TreeHost::pump();
            EXPECT_FALSE(IsWindowVisible(edit));
            EXPECT_EQ(nullptr, propitems_test::shown_tool_tip());
            EXPECT_EQ(42, item->GetItemValue());
            // The whole run is covered here: neither the two refusals nor the closing may have
            // sent a tree notification.
            EXPECT_TRUE(test_support::same_sequence({}, propitems_test::tree_notes(host.notifications())));
        }
    }
}

TEST(SpinItemEditor, TheBalloonNamesTheRangeAtTheEndsOfInt)
{
    TreeHost host;
    auto* item = add_spin(host, INT_MIN, INT_MAX, 0);
    item->Activate();
    // One below INT_MIN: cut down to int it would wrap to INT_MAX and pass as within the range.
    SetWindowTextW(item->GetSafeHwnd(), L"-2147483649");
    propitems_test::press(item->GetSafeHwnd(), VK_RETURN);
    const HWND balloon = propitems_test::shown_tool_tip();
    ASSERT_NE(nullptr, balloon);
    EXPECT_EQ(L"Enter a whole number from -2147483648 to 2147483647.", propitems_test::tool_tip_text(balloon));
    // Typing hides it again; a number within the range then commits.
    SendMessageW(item->GetSafeHwnd(), WM_CHAR, L'0', 1);
    EXPECT_EQ(nullptr, propitems_test::shown_tool_tip());
    // This replaces the whole text, so whatever the typed 0 left in the box does not matter.
    // INT_MIN itself belongs to the range.
    SetWindowTextW(item->GetSafeHwnd(), L"-2147483648");
    propitems_test::press(item->GetSafeHwnd(), VK_RETURN);
    EXPECT_EQ(INT_MIN, static_cast<int>(item->GetItemValue()));
    // Exactly one: the refused Enter before it must not have been counted as a commit.
    EXPECT_EQ(1u, propitems_test::commits_of(host.notifications(), item));
}

// The date row: the date copied in and moved into the picker's range, drawn in the user's
// short date format (with the long time format, or empty for "no date"), the date picker
// over the value and the ends of an edit.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_date.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include "creation_log.h"
#include "editor_support.h"
#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

// Fields go in unchecked, so the range test can build impossible dates such as month 13. The day
// of the week and the milliseconds stay zero.
SYSTEMTIME day(WORD year, WORD month, WORD dayOfMonth, WORD hour = 0, WORD minute = 0, WORD second = 0)
{
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = dayOfMonth;
    st.wHour = hour;
    st.wMinute = minute;
    st.wSecond = second;
    return st;
}

// The user's formats, as the row is to show them.
std::wstring short_date(const SYSTEMTIME& st)
{
    // Zeroed, so a failed call gives an empty string. The drawing test asserts that the text is
    // not empty before it compares pixels.
    wchar_t text[128] = {};
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, text, 128, nullptr);
    return text;
}

std::wstring long_time(const SYSTEMTIME& st)
{
    wchar_t text[128] = {};
    // Flags of 0 ask for the user's long time format, seconds included.
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, nullptr, text, 128);
    return text;
}

// The flags go in before the value. Some callers pass a temporary, as in add_date(host, day(2026,
// 6, 15)), whose address is good only until this call returns, so the row has to copy the date
// rather than keep the pointer.
CPropTreeItemDate* add_date(TreeHost& host, const SYSTEMTIME& st, bool withTime = false, bool allowNone = false)
{
    auto* item = host.add(new CPropTreeItemDate);
    item->SetLabelText(L"Survey date");
    item->SetWithTime(withTime);
    item->SetAllowNone(allowNone);
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(&st));
    return item;
}

// PTREE_VALUE carries the address of a SYSTEMTIME here, and null stands for "no date". Callers
// that need a date assert on null before they read a field.
const SYSTEMTIME* value_of(CPropTreeItemDate& item)
{
    return reinterpret_cast<const SYSTEMTIME*>(item.GetItemValue());
}

// Gives dates a fixed text that does not depend on the locale, so a failed comparison prints
// something readable. The day of the week and the milliseconds are left out, so a test that cares
// about them has to check them apart.
std::string ymdhms(const SYSTEMTIME* st)
{
    if (!st)
        return "none";
    // Six WORDs of at most five digits and five separators need 35 characters, so even fields out
    // of range fit.
    char text[64];
    snprintf(text, sizeof(text), "%04u-%02u-%02u %02u:%02u:%02u", st->wYear, st->wMonth, st->wDay, st->wHour,
             st->wMinute, st->wSecond);
    return text;
}

// As a pick in the calendar would leave the picker.
void pick(CPropTreeItemDate& item, const SYSTEMTIME* st)
{
    const SYSTEMTIME any = day(2000, 1, 1);  // Wine refuses GDT_NONE with a null address
    SendMessageW(item.GetSafeHwnd(), DTM_SETSYSTEMTIME, st ? GDT_VALID : GDT_NONE, reinterpret_cast<LPARAM>(st ? st : &any));
}

} // namespace

TEST(DateItemValue, CopiedAndMovedIntoThePickersRange)
{
    // A year outside the range replaces the whole date with that end of it: noon on 1500-06-15
    // becomes 1753-01-01 at midnight, and 30000-01-01 becomes the last second of 9999. With a
    // usable year each field is moved on its own, the day to the last one its month has: 29
    // February 2023 becomes the 28th, and 25:61:61 becomes 23:59:59. The weekday counts from
    // Sunday as 0, so Monday 15 June 2026 gives 1.
    const struct { const char* name; SYSTEMTIME given; const char* kept; WORD dayOfWeek; } cases[] = {
        {"an ordinary date", day(2026, 6, 15, 9, 30, 5), "2026-06-15 09:30:05", 1},
        {"before the range", day(1500, 6, 15, 12), "1753-01-01 00:00:00", 1},
        {"the first day", day(1753, 1, 1), "1753-01-01 00:00:00", 1},
        {"after the range", day(30000, 1, 1), "9999-12-31 23:59:59", 5},
        {"month 13, day 40", day(2020, 13, 40), "2020-12-31 00:00:00", 4},
        {"29 February of a common year", day(2023, 2, 29), "2023-02-28 00:00:00", 2},
        {"29 February of a leap year", day(2024, 2, 29), "2024-02-29 00:00:00", 4},
        {"month 0, day 0, hour 25", day(2020, 0, 0, 25, 61, 61), "2020-01-01 23:59:59", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPropTreeItemDate item;
        // A copy that can be changed, since the table is const and the next steps overwrite the
        // year.
        SYSTEMTIME given = c.given;
        item.SetItemValue(reinterpret_cast<PTREE_VALUE>(&given));
        given.wYear = 2000;  // the item keeps its own copy
        ASSERT_NE(nullptr, value_of(item));
        EXPECT_EQ(c.kept, ymdhms(value_of(item)));
        // day() leaves this field at 0 and no row expects 0, so a match shows that the item worked
        // out the weekday itself, and from the moved date rather than the given one.
        EXPECT_EQ(c.dayOfWeek, value_of(item)->wDayOfWeek);
        EXPECT_NE(reinterpret_cast<PTREE_VALUE>(&given), item.GetItemValue());
    }

    // Null: "no date" where allowed, else ignored.
    const SYSTEMTIME st = day(2026, 1, 2);
    CPropTreeItemDate item;
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(&st));
    // A new item does not allow "no date", so this null must leave the value alone.
    item.SetItemValue(0);
    EXPECT_EQ("2026-01-02 00:00:00", ymdhms(value_of(item)));
    item.SetAllowNone(true);
    item.SetItemValue(0);
    EXPECT_EQ(nullptr, value_of(item));
    // Taking the permission away cannot leave the item without a date. It returns to the one it
    // held before the null, so going to "no date" must not wipe the stored date.
    item.SetAllowNone(false);
    EXPECT_EQ("2026-01-02 00:00:00", ymdhms(value_of(item))) << "the last date comes back";
}

TEST(DateItemDrawing, UserFormatsOrNothing)
{
    const SYSTEMTIME st = day(2026, 6, 15, 14, 5, 9);
    // The expected texts are built at run time from the user's own formats, so the test holds in
    // any locale. Date and time are joined by a single space.
    const struct { const char* name; bool withTime; bool none; std::wstring shown; } cases[] = {
        {"date", false, false, short_date(st)},
        {"date and time", true, false, short_date(st) + L" " + long_time(st)},
        {"no date", false, true, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        // "No date" is allowed in all the cases, or the null set below would be ignored and the
        // date would still show.
        auto* item = add_date(host, st, c.withTime, true);
        if (c.none)
            item->SetItemValue(0);
        EXPECT_EQ(c.shown, propitems_test::accessible_value(host.list(), L"Survey date"));
    }
    ASSERT_FALSE(short_date(st).empty());

    TreeHost host;
    auto* item = add_date(host, st);
    // The canvas is larger than the value's rectangle, and the whole of it is compared, so ink
    // that strays outside the rectangle fails the test too.
    Canvas drawn(300, 30);
    item->DrawAttribute(&drawn.dc, CRect(10, 5, 210, 25));
    Canvas expected(300, 30);
    expected.text(short_date(st), CRect(10, 5, 210, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(0, 0, 300, 30)));
    // Two blank canvases would also be equal, so the comparison needs proof that something was
    // drawn.
    EXPECT_TRUE(propitems_test::has_ink(drawn, CRect(10, 5, 210, 25)));
}

TEST(DateItemEditor, ThePickerOpensOverTheValueWithTheDate)
{
    const SYSTEMTIME st = day(2026, 6, 15, 14, 5, 9);
    // DTS_SHOWNONE gives the picker its check box and depends only on whether "no date" is
    // allowed, not on whether the value is a date at the moment.
    const struct { const char* name; bool allowNone; bool none; DWORD showNone; } cases[] = {
        {"a date", false, false, 0},
        {"a date where none is allowed", true, false, DTS_SHOWNONE},
        {"no date", true, true, DTS_SHOWNONE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        // Stands before Activate, so that the creation of the picker is on record with the class
        // and style it was asked for.
        test_support::CreationLog log;
        auto* item = add_date(host, st, false, c.allowNone);
        if (c.none)
            item->SetItemValue(0);
        item->Activate();
        const HWND picker = item->GetSafeHwnd();
        ASSERT_NE(nullptr, picker);
        const auto* created = log.find(host.list(), static_cast<int>(item->GetCtrlID()));
        ASSERT_NE(nullptr, created);
        // Window class names do not depend on case.
        EXPECT_EQ(0, _wcsicmp(DATETIMEPICK_CLASSW, created->className.c_str()));
        // WS_VISIBLE is not among the creation styles: the picker is made hidden and shown by the
        // activation, which is why visibility is checked apart.
        EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_TABSTOP | DTS_SHORTDATEFORMAT) | c.showNone, created->style);
        EXPECT_EQ(first_value_rect(), CRect(propitems_test::rect_in(picker, host.list())));
        EXPECT_TRUE(IsWindowVisible(picker));
        EXPECT_EQ(picker, GetFocus());
        SYSTEMTIME shown{};
        const LRESULT kind = SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
        // The message returns the kind of value, and with GDT_NONE it does not fill in the
        // structure. The date is therefore compared only where there is one. The time must come
        // through as well, though the picker shows only the date.
        EXPECT_EQ(c.none ? GDT_NONE : GDT_VALID, kind);
        if (!c.none) {
            EXPECT_EQ("2026-06-15 14:05:09", ymdhms(&shown));
        }
        propitems_test::press(picker, VK_ESCAPE);
    }
}

TEST(DateItemEditor, TurningNoDateOnRemakesThePicker)
{
    TreeHost host;
    auto* item = add_date(host, day(2026, 6, 15));
    item->Activate();
    propitems_test::press(item->GetSafeHwnd(), VK_ESCAPE);
    EXPECT_EQ(0, GetWindowLongW(item->GetSafeHwnd(), GWL_STYLE) & DTS_SHOWNONE);
    item->SetAllowNone(true);
    item->Activate();
    // The handle is asked for again after the second Activate, because a picker with another style
    // may be another window.
    EXPECT_NE(0, GetWindowLongW(item->GetSafeHwnd(), GWL_STYLE) & DTS_SHOWNONE);
    EXPECT_EQ(item->GetSafeHwnd(), GetFocus());
}

TEST(DateItemEditor, OneCommitForEachEndWithAChangeAndNoneWithout)
{
    // Static, so that the lambdas below can use the dates without a capture and so need no
    // reference to this frame.
    static const SYSTEMTIME later = day(2027, 1, 31, 8, 0, 0);
    static const SYSTEMTIME sameDayOtherTime = day(2026, 6, 15, 23, 0, 0);
    // Whether an edit counts as a change depends on what the row shows. Moving 14:05:09 to
    // 23:00:00 on the same day commits when the time is shown. With the date alone it commits
    // nothing, and the old time stays. When the day does change, the picker's whole value is
    // taken, so picking 2027-01-31 08:00 stores 08:00 even in a row without the time.
    const struct {
        const char* name;
        bool withTime;
        std::function<void(CPropTreeItemDate&)> change;  // null: none
        std::function<void(TreeHost&, CPropTreeItemDate&)> end;
        size_t commits;
        std::string value;
    } cases[] = {
        {"Enter after a pick", false, [](CPropTreeItemDate& i) { pick(i, &later); },
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 1, "2027-01-31 08:00:00"},
        {"focus loss after a pick", false, [](CPropTreeItemDate& i) { pick(i, &later); },
         [](TreeHost& h, CPropTreeItemDate&) { SetFocus(h.list()); }, 1, "2027-01-31 08:00:00"},
        {"Tab after a pick", false, [](CPropTreeItemDate& i) { pick(i, &later); },
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_TAB); }, 1, "2027-01-31 08:00:00"},
        {"no date picked", false, [](CPropTreeItemDate& i) { pick(i, nullptr); },
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 1, "none"},
        {"another time, with the time shown", true, [](CPropTreeItemDate& i) { pick(i, &sameDayOtherTime); },
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 1, "2026-06-15 23:00:00"},
        {"another time, the date alone shown", false, [](CPropTreeItemDate& i) { pick(i, &sameDayOtherTime); },
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 0, "2026-06-15 14:05:09"},
        {"Escape after a pick", false, [](CPropTreeItemDate& i) { pick(i, &later); },
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_ESCAPE); }, 0, "2026-06-15 14:05:09"},
        {"Enter unchanged", false, nullptr,
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_RETURN); }, 0, "2026-06-15 14:05:09"},
        {"focus loss unchanged", false, nullptr, [](TreeHost& h, CPropTreeItemDate&) { SetFocus(h.list()); }, 0, "2026-06-15 14:05:09"},
        {"Tab unchanged", false, nullptr,
         [](TreeHost&, CPropTreeItemDate& i) { propitems_test::press(i.GetSafeHwnd(), VK_TAB); }, 0, "2026-06-15 14:05:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHost host;
        // "No date" is allowed throughout, as a picker without DTS_SHOWNONE cannot take the
        // GDT_NONE that one of the cases sends.
        auto* item = add_date(host, day(2026, 6, 15, 14, 5, 9), c.withTime, true);
        SetFocus(host.list());
        item->Activate();
        // Kept from before the end of the edit, for the checks that this same window is hidden and
        // has lost the focus.
        const HWND picker = item->GetSafeHwnd();
        if (c.change)
            c.change(*item);

        c.end(host, *item);
        // Lets posted messages run before the count, so that a late commit is seen.
        TreeHost::pump();

        // An exact count: Enter and Tab also take the focus from the picker, and that loss must
        // not commit the same change a second time.
        EXPECT_EQ(c.commits, propitems_test::commits_of(host.notifications(), item));
        EXPECT_EQ(c.value, ymdhms(value_of(*item)));
        EXPECT_FALSE(IsWindowVisible(picker));
        EXPECT_FALSE(item->IsActivated());
        EXPECT_NE(picker, GetFocus());
    }
}

TEST(DateItemEditor, TheKeyboardChangesTheDateInThePicker)
{
    TreeHost host;
    auto* item = add_date(host, day(2026, 6, 15));
    item->Activate();
    const HWND picker = item->GetSafeHwnd();
    propitems_test::press(picker, VK_RIGHT);  // a field to change
    propitems_test::press(picker, VK_UP);
    SYSTEMTIME shown{};
    // Read before Enter ends the edit. Which field the keys move depends on the order in the
    // user's date format, so the test asks only that the date differs, and then that the row takes
    // over exactly what the picker showed.
    SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
    EXPECT_NE("2026-06-15 00:00:00", ymdhms(&shown)) << "Up moves a field of the date";
    propitems_test::press(picker, VK_RETURN);
    EXPECT_EQ(ymdhms(&shown), ymdhms(value_of(*item)));
    EXPECT_EQ(1u, propitems_test::commits_of(host.notifications(), item));
}

TEST(DateItemEditor, TheDropDownCalendarDoesNotEndTheEdit)
{
    TreeHost host;
    auto* item = add_date(host, day(2026, 6, 15));
    item->Activate();
    const HWND picker = item->GetSafeHwnd();
    // A click on the picker's drop-down button.
    RECT r;
    GetClientRect(picker, &r);
    // Client coordinates, six pixels in from the right edge and halfway down, which falls on the
    // button: a picker of 200 by 20 is clicked at 194, 10.
    const LPARAM button = MAKELPARAM(r.right - 6, r.bottom / 2);
    SendMessageW(picker, WM_LBUTTONDOWN, MK_LBUTTON, button);
    SendMessageW(picker, WM_LBUTTONUP, 0, button);
    TreeHost::pump();
    // The picker has a calendar window only while it is dropped down, so a null handle would mean
    // that the click did not open it.
    const HWND calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
    ASSERT_NE(nullptr, calendar);
    EXPECT_TRUE(IsWindowVisible(calendar));
    EXPECT_TRUE(item->IsActivated());
    EXPECT_TRUE(IsWindowVisible(picker));

    SYSTEMTIME later = day(2026, 6, 20);
    // Stands in for a pick in the calendar. The new date is held by the picker alone until the
    // edit ends.
    SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&later));
    SendMessageW(picker, DTM_CLOSEMONTHCAL, 0, 0);
    TreeHost::pump();
    EXPECT_TRUE(item->IsActivated()) << "closing the calendar leaves the picker open";
    // Neither opening the calendar nor changing the date in it may notify the owner; the one
    // commit comes with Enter.
    EXPECT_TRUE(host.notifications().empty());
    // Puts the focus on the picker wherever the closing calendar left it, so that Enter ends the
    // edit from there.
    SetFocus(picker);
    propitems_test::press(picker, VK_RETURN);
    EXPECT_EQ("2026-06-20 00:00:00", ymdhms(value_of(*item)));
    EXPECT_EQ(1u, propitems_test::commits_of(host.notifications(), item));
}

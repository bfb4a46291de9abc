// The edit item: its value in each format, the edit box it opens over the row, and the
// ways an edit ends.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <climits>
#include <string>
#include <vector>

#include "creation_log.h"
#include "dialog_host.h"
#include "tree_host.h"

using propitems_test::DialogHost;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

// Leaves the item in the text format, so a caller that goes on with numbers or floats must set the
// format again. The result is a copy and stays good when the item changes.
std::wstring text_of(CPropTreeItemEdit& item)
{
    // The text format hands out the text itself, whatever format wrote it.
    item.SetValueFormat(CPropTreeItemEdit::ValueFormatText);
    return reinterpret_cast<const wchar_t*>(item.GetItemValue());
}

// Null until the item is first activated. After a commit the handle is still the same one, because
// the box is hidden and used again.
HWND edit_of(CPropTreeItemEdit& item)
{
    return item.GetSafeHwnd();
}

// The rectangle is taken in screen coordinates, which a null source window stands for. It is
// mapped as two points, so both corners move together into the list's client area.
CRect client_rect_in_list(HWND window, HWND list)
{
    CRect r;
    GetWindowRect(window, &r);
    MapWindowPoints(nullptr, list, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

} // namespace

TEST(EditItemValue, NumberFormatWritesDecimalText)
{
    const struct { PTREE_VALUE value; const wchar_t* text; } cases[] = {
        {-42, L"-42"}, {0, L"0"}, {INT_MAX, L"2147483647"}, {INT_MIN, L"-2147483648"},
    };
    for (const auto& c : cases) {
        CPropTreeItemEdit item;
        item.SetValueFormat(CPropTreeItemEdit::ValueFormatNumber);
        item.SetItemValue(c.value);
        // The value went in as a number and is read back through the text format, so this checks
        // the decimal text itself and not a round trip. One operand is a std::wstring, so
        // characters are compared, not addresses.
        EXPECT_EQ(c.text, text_of(item)) << c.value;
    }
}

TEST(EditItemValue, NumberFormatReadsLeadingDigits)
{
    // A hundred nines overflow a 64-bit number as well as a 32-bit one, so a parser that goes
    // through a wider type and then cuts the result down fails too.
    const std::wstring hundredDigits(100, L'9');
    const struct { std::wstring text; PTREE_VALUE value; } cases[] = {
        {L"12abc", 12},
        {L"", 0},
        {L"abc", 0},
        {L"  -7", -7},
        {L"+15 apples", 15},
        // Beyond the 32-bit range the number saturates rather than wrapping around.
        {hundredDigits, INT_MAX},
        {L"-" + hundredDigits, INT_MIN},
    };
    for (const auto& c : cases) {
        CPropTreeItemEdit item;
        // A new item starts in the text format, so the pointer is taken as text here. The number
        // format must come after it, or the address itself would be taken as the number.
        item.SetItemValue(reinterpret_cast<PTREE_VALUE>(c.text.c_str()));
        item.SetValueFormat(CPropTreeItemEdit::ValueFormatNumber);
        EXPECT_EQ(c.value, item.GetItemValue()) << "text of " << c.text.size() << " characters";
    }
}

TEST(EditItemValue, FloatFormatUsesTheItemsOwnFloat)
{
    CPropTreeItemEdit item;
    item.SetValueFormat(CPropTreeItemEdit::ValueFormatFloatPointer);
    float source = 1.5f;
    // The value is the address of the float, which only makes sense once the float pointer format
    // is set, so the two calls cannot change places.
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(&source));
    source = 99.0f;  // the item took a copy

    const auto* value = reinterpret_cast<const float*>(item.GetItemValue());
    ASSERT_NE(nullptr, value);
    EXPECT_NE(&source, value);
    EXPECT_EQ(1.5f, *value);
    EXPECT_EQ(L"1.500000", text_of(item));

    // The float is parsed again from the text at every call; text that does not parse
    // leaves the last good value.
    const struct { const wchar_t* text; float value; } steps[] = {
        {L"2.25", 2.25f}, {L"-0.5kg", -0.5f}, {L"abc", -0.5f}, {L"", -0.5f}, {L"1e3", 1000.0f},
    };
    // One item runs through all the steps, so their order matters: "-0.5kg" leaves -0.5, which
    // "abc" and the empty text must then keep, and "1e3" shows that parsing goes on after such
    // failures.
    for (const auto& step : steps) {
        item.SetValueFormat(CPropTreeItemEdit::ValueFormatText);
        item.SetItemValue(reinterpret_cast<PTREE_VALUE>(step.text));
        item.SetValueFormat(CPropTreeItemEdit::ValueFormatFloatPointer);
        // This call does the parsing, so it has to come before the next line reads the float
        // through the pointer kept from the start.
        EXPECT_EQ(value, reinterpret_cast<const float*>(item.GetItemValue())) << "always the same field";
        EXPECT_EQ(step.value, *value) << "after text " << std::wstring(step.text).c_str();
    }

    // A null address is ignored in the float format as in the text format.
    item.SetItemValue(0);
    // The last step left the item in the float format, so that is where the null arrived. The text
    // is still "1e3" as it was set; reading it as 1000 did not rewrite it as "1000.000000".
    EXPECT_EQ(L"1e3", text_of(item));
}

TEST(EditItemValue, TextFormatCopiesAndIgnoresNull)
{
    CPropTreeItemEdit item;
    wchar_t buffer[] = L"layer";
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(buffer));
    // Changing the caller's buffer after the call shows whether the item kept the address or the
    // characters.
    buffer[0] = L'L';
    EXPECT_EQ(L"layer", text_of(item));
    item.SetItemValue(0);
    EXPECT_EQ(L"layer", text_of(item));

    // A format code the item does not know is the text format.
    item.SetValueFormat(static_cast<CPropTreeItemEdit::ValueFormat>(7));
    // Read directly and not with text_of, which would set the text format first and so hide what
    // the unknown code 7 does.
    EXPECT_STREQ(L"layer", reinterpret_cast<const wchar_t*>(item.GetItemValue()));
}

TEST(EditItemEditor, FirstActivationCreatesTheBoxOverTheValue)
{
    TreeHost host;
    // Has to exist before Activate, since the box is created there and its class and style are
    // looked up in this log afterwards.
    test_support::CreationLog log;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"Parcels"));
    ASSERT_EQ(nullptr, edit_of(*item)) << "no window before the first activation";

    item->Activate();
    const HWND edit = edit_of(*item);
    ASSERT_NE(nullptr, edit);
    const auto* created = log.find(host.list(), static_cast<int>(item->GetCtrlID()));
    ASSERT_NE(nullptr, created) << "a child of the list window with the item's id";
    EXPECT_EQ(0, _wcsicmp(L"Edit", created->className.c_str())) << created->className.c_str();
    // The whole style is compared, so an extra bit fails as well. WS_VISIBLE is not among them:
    // the box is created hidden and shown afterwards.
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | ES_AUTOHSCROLL), created->style);

    EXPECT_TRUE(IsWindowVisible(edit));
    EXPECT_EQ(first_value_rect(), client_rect_in_list(edit, host.list()));
    EXPECT_EQ(edit, GetFocus());
    EXPECT_EQ(reinterpret_cast<HFONT>(CPropTree::GetNormalFont()->GetSafeHandle()),
              reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    wchar_t shown[32] = {};
    GetWindowTextW(edit, shown, 32);
    EXPECT_STREQ(L"Parcels", shown);
    // Both start from wrong values, so a message that goes unanswered cannot pass for a selection.
    // "Parcels" has 7 characters, hence the expected range 0 to 7.
    DWORD start = 1, end = 0;
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(7u, end) << "the whole text is selected";
    EXPECT_TRUE(item->IsActivated());
}

TEST(EditItemEditor, ReadOnlyUnlessCheckedAtTheFirstActivation)
{
    const struct { bool checkedFirst; bool checkedLater; bool readOnly; } cases[] = {
        {false, false, true},
        {true, true, false},
        // The state is taken once, when the box is created.
        {false, true, true},
        {true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "checked " << c.checkedFirst << " then " << c.checkedLater);
        TreeHost host;
        auto* item = host.add(new CPropTreeItemEdit);
        item->Check(c.checkedFirst);
        item->Activate();
        // The first edit has to end before the check changes, so that the next Activate is a real
        // second opening. In the third case the box is created unchecked, the item is checked
        // afterwards, and the box still has ES_READONLY.
        item->CommitChanges();
        item->Check(c.checkedLater);
        item->Activate();
        const HWND edit = edit_of(*item);
        ASSERT_NE(nullptr, edit);
        EXPECT_EQ(c.readOnly, (GetWindowLongW(edit, GWL_STYLE) & ES_READONLY) != 0);
        item->CommitChanges();
    }
}

TEST(EditItemEditor, EnterCommitsOnceAlthoughTheBoxThenLosesFocus)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    item->SetValueFormat(CPropTreeItemEdit::ValueFormatNumber);
    item->SetItemValue(5);
    item->Activate();
    const HWND edit = edit_of(*item);
    ASSERT_EQ(edit, GetFocus());
    SetWindowTextW(edit, L"17");

    // Enter hides the box, which takes the focus from it, and losing the focus is itself a way to
    // commit (see FocusLossCommitsTheTypedText). The list of notifications must still hold one
    // commit, not two.
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    TreeHost::pump();

    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_NE(edit, GetFocus());
    // The item is still in the number format, so the typed "17" comes back as the integer 17; 5
    // would mean that the edit was lost.
    EXPECT_EQ(17, item->GetItemValue());
    EXPECT_FALSE(item->IsActivated());
}

TEST(EditItemEditor, FocusLossCommitsTheTypedText)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    item->Activate();
    const HWND edit = edit_of(*item);
    // WM_CHAR carries the finished character, so the capital needs no Shift key and no message
    // translation. The item has no value yet, so the box holds just what is typed here.
    SendMessageW(edit, WM_CHAR, L'A', 1);
    SendMessageW(edit, WM_CHAR, L'b', 1);

    SetFocus(host.list());
    TreeHost::pump();

    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_EQ(L"Ab", text_of(*item));
}

TEST(EditItemEditor, ClickOnTheValueOpensAndEnterCommits)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    const CRect value = first_value_rect();
    // The point is in the list's client coordinates, 20 right and 5 down from the corner of the
    // value cell, so the click falls on the value and not on the label or the column's edge.
    SendMessageW(host.list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(value.left + 20, value.top + 5));
    SendMessageW(host.list(), WM_LBUTTONUP, 0, MAKELPARAM(value.left + 20, value.top + 5));
    const HWND edit = edit_of(*item);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(edit, GetFocus());
    SendMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    TreeHost::pump();

    // The notification carries the address of the CPropTreeItem part. The item is a window too, so
    // that address may differ from the one of the whole object, and the static_cast has to come
    // before the reinterpret_cast. Nothing is typed in this test, so an unchanged edit is notified
    // as committed as well.
    const auto item_id = reinterpret_cast<LPARAM>(static_cast<CPropTreeItem*>(item));
    EXPECT_TRUE(test_support::same_sequence(
        {{WM_NOTIFY, static_cast<int>(PTREEN_FOCUSCHANGED), propitems_test::k_treeId, item_id},
         {WM_NOTIFY, static_cast<int>(PTREEN_ACTIVATING), propitems_test::k_treeId, item_id},
         TreeHost::committed(item)},
        host.notifications()));
}

TEST(EditItemEditor, SecondActivationReusesTheBoxAtTheRowsNewPlace)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Activate();
    const HWND first = edit_of(*item);
    item->CommitChanges();

    // A row inserted above moves this one down by a row.
    host.tree.InsertItemAfter(new CPropTreeItemEdit, nullptr, host.heading);
    host.paint();
    item->Activate();
    EXPECT_EQ(first, edit_of(*item));
    CRect expected = first_value_rect();
    // A row takes 21 pixels, so a box whose top was at 21 is expected at 42, with its left and
    // right edges unchanged.
    expected.OffsetRect(0, 21);
    EXPECT_EQ(expected, client_rect_in_list(first, host.list()));
}

TEST(EditItemEditor, OpenBoxFollowsTheColumn)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Activate();
    const HWND edit = edit_of(*item);

    host.tree.SetColumn(150);
    host.paint();
    host.tree.UpdateMoveAllItems();

    EXPECT_TRUE(IsWindowVisible(edit));
    // The box starts 5 pixels right of the column, 150 + 5 = 155, and is 298 - 155 = 143 wide and
    // 41 - 21 = 20 high.
    EXPECT_EQ(CRect(155, 21, 298, 41), client_rect_in_list(edit, host.list()));
}

TEST(EditItemEditor, PasswordMasksTheBox)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->SetAsPassword(TRUE);
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"abc"));
    item->Activate();
    EXPECT_EQ(L'*', static_cast<wchar_t>(SendMessageW(edit_of(*item), EM_GETPASSWORDCHAR, 0, 0)));
    item->CommitChanges();
    EXPECT_EQ(L"abc", text_of(*item)) << "the value is the real text";

    item->SetAsPassword(FALSE);
    // The box is created only once, so the mask set for the first edit has to be taken off the
    // existing window when it opens again. EM_GETPASSWORDCHAR gives 0 when there is no mask.
    item->Activate();
    EXPECT_EQ(0, SendMessageW(edit_of(*item), EM_GETPASSWORDCHAR, 0, 0));
    item->CommitChanges();
}

TEST(EditItemEditor, LongTextSurvivesAnEdit)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    // The length is past 65,535, so a size kept in 16 bits anywhere on the way would show. The
    // ends get their own characters because a lost head or tail could not be told apart in a run
    // of x.
    std::wstring text(100000, L'x');
    text[0] = L'<';
    text[text.size() - 1] = L'>';
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(text.c_str()));
    host.paint();
    item->Activate();
    EXPECT_EQ(static_cast<int>(text.size()), GetWindowTextLengthW(edit_of(*item)));
    item->CommitChanges();
    EXPECT_EQ(text, text_of(*item));
}

TEST(EditItemEditor, CommitRefreshesTheBoxFromTheValue)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemEdit);
    item->Check();
    item->Activate();
    item->CommitChanges();
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"set by the owner"));
    // The value was set while the box was closed, and the refresh is what carries it into the
    // existing window. The text of a hidden window can be read like that of a shown one, so no
    // activation is needed.
    host.tree.RefreshItems(item);
    wchar_t shown[32] = {};
    GetWindowTextW(edit_of(*item), shown, 32);
    EXPECT_STREQ(L"set by the owner", shown);
}

// In a dialog, Enter and Escape belong to the open edit box: the dialog neither ends with
// IDOK nor IDCANCEL; Enter commits once, Escape leaves the edit open (it does not cancel).
TEST(EditItemEditor, EnterAndEscapeInADialogStayWithTheBox)
{
    const struct { UINT key; bool open; int commits; } cases[] = {
        {VK_ESCAPE, true, 0},
        {VK_RETURN, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A new dialog for each key, so the commands and commits start from nothing.
        DialogHost host;
        host.item->Activate();
        const HWND edit = host.item->GetSafeHwnd();
        ASSERT_EQ(edit, GetFocus());

        // The key has to go through the dialog's message loop. Sent straight to the box it would
        // bypass IsDialogMessage, which is what turns Enter and Escape into IDOK and IDCANCEL.
        host.press(c.key);

        EXPECT_TRUE(host.commands.empty()) << "dialog command " << (host.commands.empty() ? 0 : host.commands[0]);
        EXPECT_EQ(c.open, IsWindowVisible(edit) != FALSE);
        EXPECT_EQ(c.commits, host.commits);
        EXPECT_TRUE(IsWindow(host.dialog));
    }
}

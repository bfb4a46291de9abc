// Standard control wrappers round-tripping values through real controls.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform_test_util.h"

namespace {

using platform_test::ControlHost;

// Builds real combo box, edit, static, button and scroll bar windows under the fixture's parent
// window, sets values through the wrappers and reads them back. Every test makes its own controls,
// so no control state passes from one test to the next. Creation is asserted because the later
// calls need a window, while value checks are mostly expectations, so that one wrong value does
// not hide the rest. ItemText turns a list entry into a std::wstring, so that comparisons are by
// content and not by pointer.
std::wstring ItemText(const CComboBox& combo, int index)
{
    CString text;
    combo.GetLBText(index, text);
    return text.GetString();
}

TEST_F(ControlHost, ComboBoxKeepsItemDataWithItsSortedItems)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT,
                             CRect(0, 0, 120, 100), &parent, 5));
    // AddString returns the sorted position at the time of the call, so the data has to be set at
    // once: "True" goes in at 0, "False" also at 0 and pushes "True" to 1, then "maybe" lands at 1
    // between them.
    for (const auto& [text, data] : {std::pair{L"True", 1u}, std::pair{L"False", 0u}, std::pair{L"maybe", 7u}})
        ASSERT_NE(CB_ERR, combo.SetItemData(combo.AddString(text), data));

    ASSERT_EQ(3, combo.GetCount());
    EXPECT_EQ(L"False", ItemText(combo, 0));
    EXPECT_EQ(L"maybe", ItemText(combo, 1));
    EXPECT_EQ(L"True", ItemText(combo, 2));
    EXPECT_EQ(L"", ItemText(combo, 3));  // past the end
    // The search ignores case, and -1 starts it at the first item. "MAYBE" finds index 1, whose
    // data is 7.
    EXPECT_EQ(7u, combo.GetItemData(combo.FindStringExact(-1, L"MAYBE")));
    EXPECT_EQ(1u, combo.GetItemData(2));
    // A prefix is not an exact match, although "maybe" begins with "may".
    EXPECT_EQ(CB_ERR, combo.FindStringExact(-1, L"may"));

    EXPECT_EQ(CB_ERR, combo.GetCurSel());
    EXPECT_EQ(2, combo.SetCurSel(2));
    EXPECT_EQ(2, combo.GetCurSel());
    EXPECT_EQ(2, combo.DeleteString(0));  // the count that remains
    EXPECT_EQ(CB_ERR, combo.FindStringExact(-1, L"False"));
    EXPECT_EQ(7u, combo.GetItemData(0));  // the data moved with the items
    EXPECT_EQ(1u, combo.GetItemData(1));

    combo.ShowDropDown();
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);
    EXPECT_FALSE(combo.GetDroppedState());

    combo.ResetContent();
    EXPECT_EQ(0, combo.GetCount());
}

TEST_F(ControlHost, EditLinesCopyAtMostTheGivenLength)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 200, 80), &parent, 6));
    edit.SetWindowText(L"first\r\nsecond line\r\nthird");
    ASSERT_EQ(3, edit.GetLineCount());

    struct Case { int line; int maxLength; const wchar_t* expected; };
    const Case cases[] = {
        {1, 64, L"second line"},
        {1, 6, L"second"},
        {2, 64, L"third"},
        {0, 1, L"f"},
    };
    for (const Case& c : cases) {
        // The buffer has to be longer than the largest maxLength, 64, because buffer[maxLength] is
        // read below. The fill character shows where copying stopped.
        std::vector<wchar_t> buffer(70, L'#');
        const int copied = edit.GetLine(c.line, buffer.data(), c.maxLength);
        // The edit control adds no terminator to a copied line, so the returned count sets the
        // length of the string.
        EXPECT_EQ(std::wstring(c.expected), std::wstring(buffer.data(), copied)) << "line " << c.line;
        EXPECT_EQ(L'#', buffer[c.maxLength]) << "nothing written past the length, line " << c.line;
    }

    edit.SetSel(7, 13);
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(7, start);
    EXPECT_EQ(13, end);
    EXPECT_EQ(static_cast<DWORD>(MAKELONG(7, 13)), edit.GetSel());
    edit.ReplaceSel(L"2nd");
    wchar_t line[16] = {16};  // the two-argument form takes the size from the buffer
    EXPECT_EQ(8, edit.GetLine(1, line));
    EXPECT_EQ(L"2nd line", std::wstring(line, 8));

    edit.LimitText(4);
    EXPECT_EQ(4u, edit.GetLimitText());
    edit.SetReadOnly();
    EXPECT_NE(0u, edit.GetStyle() & ES_READONLY);
}

// A control that records the owner-draw calls it gets.
template <class Base>
class RecordingControl : public Base {
public:
    // Ids in order of arrival. A control may be painted more than once, so the test looks at the
    // first entry and not at the count.
    std::vector<UINT> drawnIds;
    // Windows sends WM_DRAWITEM to the parent, so an entry here shows that the message was passed
    // on to the control itself.
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawnIds.push_back(lpDrawItemStruct->CtlID); }
};

TEST_F(ControlHost, OwnerDrawnStaticsAndButtonsPaintThemselves)
{
    RecordingControl<CStatic> picture;
    ASSERT_TRUE(picture.Create(L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, CRect(0, 0, 50, 50), &parent, 21));
    RecordingControl<CButton> button;
    ASSERT_TRUE(button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(60, 0, 110, 30), &parent, 22));
    // No message loop runs here. UpdateWindow delivers a pending WM_PAINT directly, which is what
    // triggers the owner-draw calls.
    parent.UpdateWindow();
    picture.UpdateWindow();
    button.UpdateWindow();
    // These two are assertions because front() on an empty vector is undefined.
    ASSERT_FALSE(picture.drawnIds.empty());
    ASSERT_FALSE(button.drawnIds.empty());
    EXPECT_EQ(21u, picture.drawnIds.front());
    EXPECT_EQ(22u, button.drawnIds.front());
}

TEST_F(ControlHost, StaticTakesTheIconSize)
{
    CStatic icon;
    const CPoint corner(8, 8);
    // Both corners are the same point, so the control starts with no area and the size checked
    // below has to come from the icon.
    ASSERT_TRUE(icon.Create(L"", WS_CHILD | WS_VISIBLE | SS_ICON, CRect(corner, corner), &parent, 0xFFFF));
    const HICON question = ::LoadIconW(nullptr, IDI_QUESTION);
    EXPECT_EQ(nullptr, icon.SetIcon(question));
    EXPECT_EQ(question, icon.GetIcon());
    CRect rect;
    icon.GetWindowRect(rect);
    EXPECT_EQ(::GetSystemMetrics(SM_CXICON), rect.Width());
    EXPECT_EQ(::GetSystemMetrics(SM_CYICON), rect.Height());
}

TEST_F(ControlHost, ButtonCheckAndStyle)
{
    CButton check;
    ASSERT_TRUE(check.Create(L"check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 80, 20), &parent, 7));
    EXPECT_EQ(BST_UNCHECKED, check.GetCheck());
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(BST_CHECKED, check.GetCheck());
    // The result holds just the button type, without WS_CHILD and WS_VISIBLE.
    EXPECT_EQ(static_cast<UINT>(BS_AUTOCHECKBOX), check.GetButtonStyle());
    check.SetButtonStyle(BS_AUTORADIOBUTTON);
    EXPECT_EQ(static_cast<UINT>(BS_AUTORADIOBUTTON), check.GetButtonStyle());
}

TEST_F(ControlHost, ScrollBarLimitLeavesRoomForThePage)
{
    CScrollBar bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 16, 100), &parent, 8));
    bar.SetScrollRange(0, 100);
    EXPECT_EQ(100, bar.GetScrollLimit());
    SCROLLINFO info{};
    // With the page alone in the mask, the range stays 0 to 100. The limit becomes 100 - (21 - 1)
    // = 80.
    info.fMask = SIF_PAGE;
    info.nPage = 21;
    bar.SetScrollInfo(&info);
    EXPECT_EQ(80, bar.GetScrollLimit());
    // The return value is the previous position, 0. The requested 95 is beyond the limit and is
    // cut to 80.
    EXPECT_EQ(0, bar.SetScrollPos(95));
    EXPECT_EQ(80, bar.GetScrollPos());
}

}  // namespace

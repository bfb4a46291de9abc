// The spin, file, date, flags and font rows at the tree's DPI (the screen's, 144 in the
// second run, and another one a tree takes over), and in a high-contrast scheme.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_date.h>
#include <mfc_utils/proptree/prop_tree_item_file.h>
#include <mfc_utils/proptree/prop_tree_item_flags.h>
#include <mfc_utils/proptree/prop_tree_item_font.h>
#include <mfc_utils/proptree/prop_tree_item_spin.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "editor_support.h"
#include "high_contrast_scheme.h"
#include "tree_host.h"

using propitems_test::TreeHost;
using propitems_test::rect_in;
using test_support::at_dpi;

namespace {

constexpr UINT kWmDpiChangedAfterParent = 0x02E3;

LOGFONTW font_of(const wchar_t* face, LONG height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

HWND window_of(CPropTreeItem* item) { return dynamic_cast<CWnd*>(item)->GetSafeHwnd(); }

HFONT font_of_window(HWND window) { return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)); }

// The first row's value rectangle at `dpi` (list client coordinates), as the rows lay it:
// the sizes at 96 DPI scaled by the one rule.
CRect value_rect_at(UINT dpi)
{
    return CRect(at_dpi(105, dpi), at_dpi(21, dpi), 298, 2 * at_dpi(21, dpi) - 1);
}

// The columns [first, last] of rc whose pixels differ from `background`, or {-1, -1}.
// Whether rc lies within pixels captured `width` wide: a rectangle beyond them would read
// memory after the capture, or wrap into the next line.
bool within_capture(const std::vector<COLORREF>& pixels, int width, const RECT& rc)
{
    const bool within = rc.left >= 0 && rc.top >= 0 && rc.left <= rc.right && rc.top <= rc.bottom &&
                        rc.right <= width && static_cast<size_t>(rc.bottom) * width <= pixels.size();
    EXPECT_TRUE(within) << "rectangle " << rc.left << "," << rc.top << "," << rc.right << "," << rc.bottom
                        << " beyond the " << width << " x " << pixels.size() / std::max(width, 1) << " captured";
    return within;
}

std::pair<int, int> ink_columns(const std::vector<COLORREF>& pixels, int width, const RECT& rc, COLORREF background)
{
    std::pair<int, int> span{-1, -1};
    if (!within_capture(pixels, width, rc))
        return span;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != background) {
                span.first = span.first < 0 ? x : std::min(span.first, x);
                span.second = std::max(span.second, x);
            }
    return span;
}

bool has_colour(const std::vector<COLORREF>& pixels, int width, const RECT& rc, COLORREF c)
{
    if (!within_capture(pixels, width, rc))
        return false;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) == c)
                return true;
    return false;
}

std::vector<COLORREF> client_pixels(HWND window, RECT& client)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GetClientRect(window, &client);
    return propitems_test::capture_client(window, client.right, client.bottom);
}

CPropTreeItemFlags* add_flags(TreeHost& host)
{
    auto* item = host.add(new CPropTreeItemFlags);
    item->AddFlag(L"Rivers", 0x1);
    item->AddFlag(L"Roads", 0x2);
    item->AddFlag(L"Parcels", 0x4);
    item->SetItemValue(0x5);
    return item;
}

// Each kind's open editor where its row and the tree's DPI put it, in the tree's font.
void expect_editors_at(TreeHost& host, UINT dpi)
{
    const CRect value = value_rect_at(dpi);
    const int h = value.Height();
    CFont* treeFont = CPropTree::GetNormalFont(&host.tree);
    const struct {
        const char* name;
        std::function<CPropTreeItem*()> add;
        // The window that opens over the value, and the one that takes the row's right end.
        std::function<HWND(CPropTreeItem*)> endPart;
        CRect editor;    // in the list
        CRect endPlace;  // in the editor
        bool endShowsText;
    } cases[] = {
        {"spin: the arrows as wide as a scroll bar at the tree's DPI",
         [&] { return host.add(new CPropTreeItemSpin); },
         [](CPropTreeItem* item) { return dynamic_cast<CPropTreeItemSpin*>(item)->GetSpinControl(); }, value,
         CRect(value.Width() - MulDiv(GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(dpi),
                                      static_cast<int>(test_support::screen_dpi())),
               0, value.Width(), h),
         false},
        {"file: a square button", [&] { return host.add(new CPropTreeItemFile); },
         [](CPropTreeItem* item) { return dynamic_cast<CPropTreeItemFile*>(item)->GetBrowseButton(); }, value,
         CRect(value.Width() - h, 0, value.Width(), h), true},
        {"font: the square button itself", [&] { return host.add(new CPropTreeItemFont); },
         [](CPropTreeItem* item) { return window_of(item); },
         CRect(value.right - h, value.top, value.right, value.bottom), CRect(0, 0, h, h), true},
        {"date: the picker over the value", [&] { return host.add(new CPropTreeItemDate); },
         [](CPropTreeItem* item) { return window_of(item); }, value, CRect(0, 0, value.Width(), h), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPropTreeItem* item = c.add();
        item->Activate();
        const HWND editor = window_of(item);
        EXPECT_EQ(c.editor, CRect(rect_in(editor, host.list())));
        const HWND end = c.endPart(item);
        ASSERT_NE(nullptr, end);
        EXPECT_EQ(c.endPlace, CRect(rect_in(end, editor == end ? host.list() : editor)) -
                                  (editor == end ? c.editor.TopLeft() : CPoint(0, 0)));
        EXPECT_EQ(treeFont->GetSafeHandle(), font_of_window(editor)) << "the tree's font at its DPI";
        if (end != editor && c.endShowsText) {
            EXPECT_EQ(treeFont->GetSafeHandle(), font_of_window(end));
        }
        host.tree.DeleteItem(item);
    }
}

// The flags list: rows as high as the value or the scaled check box with its margins,
// the boxes at the scaled margin and size, as wide as the value with its border.
void expect_flags_list_at(TreeHost& host, UINT dpi)
{
    const CRect value = value_rect_at(dpi);
    auto* item = add_flags(host);
    item->Activate();
    const HWND list = window_of(item);
    CRect window;
    GetWindowRect(list, &window);
    EXPECT_EQ(value.Width() + 2 * GetSystemMetrics(SM_CXBORDER), window.Width());
    const int entry = std::max<int>(value.Height(), at_dpi(13 + 2 * 3, dpi));
    EXPECT_EQ(CRect(0, entry, window.Width() - 2 * GetSystemMetrics(SM_CXBORDER), 2 * entry), item->GetFlagRect(1));

    RECT client;
    const auto pixels = client_pixels(list, client);
    // The second entry is not the current one: the box's frame on the window colour.
    const CRect boxColumns(0, entry, at_dpi(3, dpi) + at_dpi(13, dpi) + at_dpi(3, dpi), 2 * entry);
    const auto ink = ink_columns(pixels, client.right, boxColumns, GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
    EXPECT_EQ(at_dpi(3, dpi), ink.first) << "the box's left edge";
    EXPECT_EQ(at_dpi(3, dpi) + at_dpi(13, dpi) - 1, ink.second) << "the box's right edge";
    host.tree.DeleteItem(item);
}

} // namespace

// The screen reader hears a file row's path shortened as the row shows it: to the width
// of the value, whose text starts the value's inset at the tree's DPI past the column and
// ends at the list's frame.
TEST(EditorsScaling, FileValueSaysThePathAsShortenedInTheRow)
{
    TreeHost host;
    const int width = value_rect_at(test_support::screen_dpi()).Width();
    CClientDC dc(CWnd::FromHandle(host.list()));
    CFont* old = dc.SelectObject(CPropTree::GetBoldFont(&host.tree));
    const auto extent = [&dc](const std::wstring& text) {
        return dc.GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    };
    // Longer and longer names leave every slack from one to a few pixels somewhere.
    int fitting = 0;
    for (int length = 1; length <= 40; ++length) {
        const std::wstring name = std::wstring(length, L'r') + L".shp";
        const std::wstring path = L"C:\\projects\\county survey\\2026\\layers\\" + name;
        // The name is never cut: where even "C:\\...\\name" is too wide nothing fits.
        if (extent(L"C:\\...\\" + name) > width)
            break;
        SCOPED_TRACE(path.c_str());
        ++fitting;
        auto* item = host.add(new CPropTreeItemFile);
        item->SetLabelText(L"Data source");
        item->SetItemValue(reinterpret_cast<PTREE_VALUE>(path.c_str()));
        const std::wstring shown = propitems_test::accessible_value(host.list(), L"Data source");
        EXPECT_NE(std::wstring::npos, shown.find(L"...")) << "shortened";
        EXPECT_LE(extent(shown), width) << shown.c_str();
        host.tree.DeleteItem(item);
    }
    dc.SelectObject(old);
    EXPECT_GE(fitting, 5) << "names that fit at this DPI";
}

TEST(EditorsScaling, EditorsFollowTheRowAtTheScreensDpi)
{
    TreeHost host;
    expect_editors_at(host, test_support::screen_dpi());
}

TEST(EditorsScaling, FlagsListAtTheScreensDpi)
{
    TreeHost host;
    expect_flags_list_at(host, test_support::screen_dpi());
}

// A tree moved to a screen of another DPI lays its editors out for that one.
TEST(EditorsScaling, EditorsTakeTheTreesNewDpi)
{
    TreeHost host;
    test_support::DpiStub stub(192);
    SendMessageW(host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    ASSERT_EQ(192u, host.tree.GetDpi());
    expect_editors_at(host, 192);
    expect_flags_list_at(host, 192);
}

// The point size is counted at the tree's DPI: the same font of 10 points at each.
TEST(EditorsScaling, FontPointsAtTheTreesDpi)
{
    for (const UINT dpi : {test_support::screen_dpi(), 192u}) {
        SCOPED_TRACE(dpi);
        TreeHost host;
        std::unique_ptr<test_support::DpiStub> stub;
        if (dpi != test_support::screen_dpi()) {
            stub = std::make_unique<test_support::DpiStub>(dpi);
            SendMessageW(host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
        }
        auto* item = host.add(new CPropTreeItemFont);
        item->SetLabelText(L"Label font");
        const LOGFONTW lf = font_of(L"Arial", -at_dpi(40, dpi) / 3);  // 10 points: 13.33 pixels at 96
        item->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
        EXPECT_EQ(L"Arial, 10 pt", propitems_test::accessible_value(host.list(), L"Label font"));
    }
}

// In high contrast each kind's value is in the scheme's text colour, with no black left;
// the font row's sample keeps the caller's colour, and the open flags list is in the
// scheme's window and selection colours.
TEST(EditorsScaling, HighContrastValuesAndFlagsList)
{
    constexpr auto kScheme = test_support::HighContrastScheme::kDistinct;
    TreeHost host;
    host.add(new CPropTreeItemSpin)->SetItemValue(250);
    host.add(new CPropTreeItemFile)->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"C:\\data\\rivers.shp"));
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 4;
    st.wDay = 14;
    host.add(new CPropTreeItemDate)->SetItemValue(reinterpret_cast<PTREE_VALUE>(&st));
    auto* flags = add_flags(host);
    auto* font = host.add(new CPropTreeItemFont);
    const LOGFONTW lf = font_of(L"Arial", -13);
    font->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
    font->SetShowSample(true);
    font->SetWithColor(true);
    font->SetColor(RGB(200, 10, 10));
    // The pane's height goes to the list, so that every row shows without a scroll bar at
    // 144 DPI too.
    host.tree.ShowInfoText(FALSE);

    test_support::HighContrastScheme scheme(kScheme);
    RECT client;
    const auto pixels = client_pixels(host.list(), client);
    const CRect first = propitems_test::first_value_rect();
    const char* names[] = {"spin", "file", "date", "flags", "font"};
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(names[row]);
        CRect value(first);
        value.OffsetRect(0, row * first.Height() + row);
        EXPECT_FALSE(has_colour(pixels, client.right, value, RGB(0, 0, 0))) << "no black text";
        EXPECT_TRUE(has_colour(pixels, client.right, value, kScheme.text));
    }
    CRect fontValue(first);
    fontValue.OffsetRect(0, 4 * (first.Height() + 1));
    EXPECT_TRUE(has_colour(pixels, client.right, fontValue, RGB(200, 10, 10))) << "the caller's colour";

    flags->Activate();
    RECT listClient;
    const auto list = client_pixels(window_of(flags), listClient);
    const CRect current = flags->GetFlagRect(0);
    const CRect other = flags->GetFlagRect(1);
    EXPECT_TRUE(has_colour(list, listClient.right, current, kScheme.highlight));
    EXPECT_TRUE(has_colour(list, listClient.right, current, kScheme.highlightText));
    EXPECT_TRUE(has_colour(list, listClient.right, other, kScheme.background));
    EXPECT_TRUE(has_colour(list, listClient.right, other, kScheme.text));
    EXPECT_FALSE(has_colour(list, listClient.right, other, RGB(255, 255, 255))) << "no white window";
}

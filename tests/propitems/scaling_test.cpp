// The value items at the screen's DPI (96, and 144 in the second run), the palette moving
// to another DPI, and the items in a high-contrast scheme.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>

#include <algorithm>

#include "high_contrast_scheme.h"
#include "pointer.h"
#include "process_figures.h"
#include "tree_host.h"

using propitems_test::TreeHost;
using test_support::at_dpi;
using test_support::scaled;

namespace {

constexpr UINT kWmDpiChanged = 0x02E0;

std::vector<COLORREF> client_pixels(HWND window, RECT& client)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    GetClientRect(window, &client);
    return propitems_test::capture_client(window, client.right, client.bottom);
}

// The columns [first, last] of rc that hold a pixel other than `background`, or {-1, -1}.
std::pair<int, int> ink_columns(const std::vector<COLORREF>& pixels, int width, const RECT& rc, COLORREF background)
{
    std::pair<int, int> span{-1, -1};
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (pixels[static_cast<size_t>(y) * width + x] != background) {
                span.first = span.first < 0 ? x : std::min(span.first, x);
                span.second = std::max(span.second, x);
            }
    return span;
}

int text_width(CFont* font, const wchar_t* text)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font->m_hObject);
    SIZE size{};
    GetTextExtentPoint32W(screen, text, lstrlenW(text), &size);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size.cx;
}

// The palette of a colour item at the first row, opened.
struct OpenPalette {
    OpenPalette()
    {
        item = host.add(new CPropTreeItemColor);
        item->Activate();
        palette = item->GetSafeHwnd();
    }
    TreeHost host;
    CPropTreeItemColor* item = nullptr;
    HWND palette = nullptr;
};

} // namespace

// The button's text is drawn whole inside the button: its ink is as wide as the text.
TEST(PropItemsScaling, PaletteButtonHoldsItsText)
{
    OpenPalette p;
    ASSERT_NE(nullptr, p.palette);
    RECT client;
    const auto pixels = client_pixels(p.palette, client);
    const CRect button(scaled(40), scaled(94), scaled(110), scaled(114));
    CRect inside(button);
    inside.DeflateRect(2, 2);
    const auto ink = ink_columns(pixels, client.right, inside, GetSysColor(COLOR_BTNFACE));
    const int width = text_width(CPropTree::GetNormalFont(&p.host.tree), L"More Colors");
    ASSERT_GE(ink.first, inside.left);
    // Side bearings leave a few columns blank; a cut letter takes far more.
    EXPECT_GE(ink.second - ink.first + 1, width - width / 8) << "no letter cut off";
    EXPECT_LE(width, button.Width()) << "the text fits the button";
}

TEST(PropItemsScaling, PaletteTakesANewDpi)
{
    OpenPalette p;
    ASSERT_NE(nullptr, p.palette);
    CRect before;
    GetWindowRect(p.palette, &before);
    RECT suggested = {before.left + 10, before.top + 20, before.left + 400, before.top + 400};
    SendMessageW(p.palette, kWmDpiChanged, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));
    CRect after;
    GetWindowRect(p.palette, &after);
    EXPECT_EQ(CRect(suggested.left, suggested.top, suggested.left + at_dpi(150, 192) + 1,
                    suggested.top + at_dpi(120, 192)),
              after);

    RECT client;
    const auto pixels = client_pixels(p.palette, client);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * client.right + x]; };
    // Cell 9 (orange) at its place for 192 DPI, edge to edge.
    const int x = at_dpi(3, 192) + at_dpi(18, 192) * 1;
    const int y = at_dpi(3, 192) + at_dpi(18, 192) * 1;
    const int size = at_dpi(13, 192);
    EXPECT_EQ(RGB(255, 104, 32), at(x, y));
    EXPECT_EQ(RGB(255, 104, 32), at(x + size - 1, y + size - 1));
    EXPECT_NE(RGB(255, 104, 32), at(x + size, y + size));
    const CRect button(at_dpi(40, 192), at_dpi(94, 192), at_dpi(110, 192), at_dpi(114, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), at(button.left, button.top)) << "the raised button";
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), at(button.right - 1, button.bottom - 1));
}

// The hand over the cells is loaded for the palette's DPI, its hot spot with it.
TEST(PropItemsScaling, PaletteHandFollowsItsDpi)
{
    OpenPalette p;
    ASSERT_NE(nullptr, p.palette);
    const struct { UINT dpi; int size; POINT hot_spot; } cases[] = {
        {192, 64, {19, 21}},
        {144, 48, {14, 15}},
        {96, 32, {9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI");
        SendMessageW(p.palette, kWmDpiChanged, MAKEWPARAM(c.dpi, c.dpi), 0);
        RedrawWindow(p.palette, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // places the cells
        POINT cell{at_dpi(3, c.dpi) + at_dpi(13, c.dpi) / 2, at_dpi(3, c.dpi) + at_dpi(13, c.dpi) / 2};
        ClientToScreen(p.palette, &cell);
        const test_support::CursorImage hand =
            test_support::cursor_image(test_support::cursor_answer_at(p.palette, cell).cursor);
        EXPECT_EQ(c.size, hand.size.cx);
        EXPECT_EQ(c.size, hand.size.cy);
        EXPECT_EQ(c.hot_spot.x, hand.hot_spot.x);
        EXPECT_EQ(c.hot_spot.y, hand.hot_spot.y);
    }
}

TEST(PropItemsScaling, PaletteDpiChangesGiveTheirFontsBack)
{
    OpenPalette p;
    ASSERT_NE(nullptr, p.palette);
    auto cycle = [&] {
        for (UINT dpi : {120u, 192u, test_support::screen_dpi()}) {
            SendMessageW(p.palette, kWmDpiChanged, MAKEWPARAM(dpi, dpi), 0);
            RedrawWindow(p.palette, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
    };
    cycle();  // whatever the system creates once
    const long before = test_support::gdi_headroom();
    for (int i = 0; i < 30; ++i)
        cycle();
    EXPECT_EQ(before, test_support::gdi_headroom());

    // The palette gave back the fonts of the DPIs it left: the 192-DPI pair goes with the
    // last tree that takes it and leaves it again.
    constexpr UINT kWmDpiChangedAfterParent = 0x02E3;
    test_support::DpiStub stub(192);
    SendMessageW(p.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    const HGDIOBJ font192 = CPropTree::GetNormalFont(&p.host.tree)->m_hObject;
    stub.set(test_support::screen_dpi());
    SendMessageW(p.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(font192)));
}

// The swatch is as high as the value rectangle less a pixel: it grows with the row.
TEST(PropItemsScaling, SwatchFollowsTheRow)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemColor);
    item->SetItemValue(RGB(255, 0, 0));
    RECT client;
    const auto pixels = client_pixels(host.list(), client);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * client.right + x]; };
    const CRect value = propitems_test::first_value_rect();
    const int height = value.Height();
    const int middle = value.CenterPoint().y;
    EXPECT_EQ(RGB(255, 0, 0), at(value.left + 2, middle));
    EXPECT_EQ(RGB(255, 0, 0), at(value.left + height - 5, middle)) << "inside the sunken edge";
    EXPECT_NE(RGB(255, 0, 0), at(value.left + height - 2, middle));
}

namespace {

constexpr auto kScheme = test_support::HighContrastScheme::kDistinct;

bool has_colour(const std::vector<COLORREF>& pixels, const RECT& rc, int width, COLORREF c)
{
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (pixels[static_cast<size_t>(y) * width + x] == c)
                return true;
    return false;
}

} // namespace

// Value texts are drawn in the window text colour; the colour row's swatch keeps the
// colour the caller chose.
TEST(PropItemsScaling, HighContrastValuesUseTheSchemeAndKeepTheCallersColour)
{
    TreeHost host;
    auto* edit = host.add(new CPropTreeItemEdit);
    edit->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"MMMMMMMM"));
    auto* colour = host.add(new CPropTreeItemColor);
    colour->SetItemValue(RGB(200, 10, 10));
    const int h = edit->GetHeight();
    RECT client;
    const auto standard = client_pixels(host.list(), client);
    CRect editValue = propitems_test::first_value_rect();
    CRect colourValue(editValue);
    colourValue.OffsetRect(0, h);
    EXPECT_TRUE(has_colour(standard, editValue, client.right, RGB(0, 0, 0)));

    test_support::HighContrastScheme scheme(kScheme);
    const auto contrast = client_pixels(host.list(), client);
    EXPECT_FALSE(has_colour(contrast, editValue, client.right, RGB(0, 0, 0))) << "no black text";
    EXPECT_TRUE(has_colour(contrast, editValue, client.right, kScheme.text));
    EXPECT_TRUE(has_colour(contrast, colourValue, client.right, RGB(200, 10, 10))) << "the caller's colour";
    EXPECT_TRUE(has_colour(contrast, colourValue, client.right, kScheme.text)) << "its R, G, B text";
}

// The description pane: title and body of the focused row, the texts without a focus,
// grey when disabled, hidden on request, repainted with every focus change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "tree_host.h"

using namespace proptree_test;

namespace {

// Every capture and pixel index here uses this size: the tree's full width, and its height of 250
// less the list's 200.
constexpr int kPaneWidth = 300;
constexpr int kPaneHeight = 50;

struct Ink {
    int right = -1;   // rightmost column with ink, or -1
    int bottom = -1;  // lowest row with ink, or -1
};

// What the pane shows: where its ink is and which colours it holds.
struct PaneView {
    // Forces a full repaint before capturing, so a view shows the pane's present state even if
    // nothing had invalidated it. A test of the invalidation itself must therefore not use it.
    explicit PaneView(HWND pane)
    {
        ::RedrawWindow(pane, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        pixels = capture_client(pane, kPaneWidth, kPaneHeight);
    }
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y) * kPaneWidth + x]; }
    // Ink is any pixel not in the face colour. Two columns are left out on each side because the
    // sunken edge would count as ink; callers choose y0 and y1 to keep clear of it above and
    // below.
    Ink ink(int y0, int y1) const
    {
        Ink result;
        for (int y = y0; y < y1; ++y)
            for (int x = 2; x < kPaneWidth - 2; ++x)
                if (at(x, y) != ::GetSysColor(COLOR_BTNFACE)) {
                    result.right = std::max(result.right, x);
                    result.bottom = std::max(result.bottom, y);
                }
        return result;
    }
    bool has_colour(COLORREF colour, int y0, int y1) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = 2; x < kPaneWidth - 2; ++x)
                if (at(x, y) == colour)
                    return true;
        return false;
    }
    std::vector<COLORREF> pixels;
};

// The text as this system draws it: its height and the last column its ink reaches, drawn
// from x = 0 (advance widths overstate the ink of Wine's fonts by several pixels).
SIZE extent(CFont* font, const wchar_t* text)
{
    // The bitmap must be larger than any text measured: ink beyond column 599 would be cut off and
    // the extent come out too small.
    const int width = 600, height = 40;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = ::CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = ::SelectObject(dc, dib);
    HGDIOBJ oldFont = ::SelectObject(dc, font->m_hObject);
    ::PatBlt(dc, 0, 0, width, height, WHITENESS);
    RECT rc{0, 0, width, height};
    ::DrawTextW(dc, text, -1, &rc, DT_SINGLELINE);
    ::GdiFlush();
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc, &tm);
    // cx starts at -1 so that text without ink is told apart from ink in column 0. cy is the
    // font's line height and does not depend on the text.
    SIZE size{-1, tm.tmHeight};
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // The mask drops the top byte, which GDI leaves undefined; comparing whole values could take a
    // white pixel for ink.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[y * width + x] & 0xFFFFFF) != 0xFFFFFF)
                size.cx = std::max<LONG>(size.cx, x);
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(dib);
    ::DeleteDC(dc);
    return size;
}

} // namespace

TEST(PropTreeInfo, ShowsTheHintsWithoutAFocus)
{
    TreeHost host;
    const PaneView view(host.info());
    const SIZE title = extent(CPropTree::GetBoldFont(), L"No Item Selected");
    const SIZE body = extent(CPropTree::GetNormalFont(), L"Select an item to see its description");
    // The title starts 4 pixels from the top and the body directly under it, so 4 + title.cy
    // divides the two bands.
    const Ink titleInk = view.ink(4, 4 + title.cy);
    const Ink bodyInk = view.ink(4 + title.cy, kPaneHeight - 4);
    // extent() measures from x = 0 and the pane draws from x = 4, so a last ink column of 90 there
    // is expected at 94 here, give or take 2.
    EXPECT_NEAR(4 + title.cx, titleInk.right, 2) << "the bold title at the top left";
    EXPECT_NEAR(4 + body.cx, bodyInk.right, 2) << "the hint right under it";
    EXPECT_TRUE(view.has_colour(::GetSysColor(COLOR_BTNTEXT), 4, kPaneHeight - 4));
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), view.at(0, 20)) << "sunken edge";
}

TEST(PropTreeInfo, ShowsTheFocusedRowAndWrapsItsDescription)
{
    TreeHost host;
    TestItem* item = host.add(L"Width");
    TestItem* plain = host.add(L"Plain");
    item->SetInfoText(L"A description that is far too long for one line of this pane, so it wraps at word "
                      L"boundaries and goes on and on until the pane's bottom edge cuts it off");
    host.paint();
    host.tree.SetFocusedItem(item);
    const SIZE title = extent(CPropTree::GetBoldFont(), L"Width");
    const PaneView view(host.info());
    EXPECT_NEAR(4 + title.cx, view.ink(4, 4 + title.cy).right, 2);
    // The band reaches down to the frame, past the text's limit of 46, so that a line not cut off
    // there would be seen by the check on body.bottom.
    const Ink body = view.ink(4 + title.cy, kPaneHeight - 2);
    EXPECT_GT(body.right, kPaneWidth / 2) << "wrapped lines fill the width";
    // Text may use columns up to the right edge minus 4, so 300 - 5 = 295 is the last one allowed.
    EXPECT_LE(body.right, kPaneWidth - 5);
    EXPECT_LE(body.bottom, kPaneHeight - 5) << "cut at the bottom edge minus 4";
    EXPECT_GE(body.bottom, kPaneHeight - 12) << "more than one line of body";

    host.tree.SetFocusedItem(plain);
    // A view is a snapshot, so the new focus needs a new one. title.cy still fits, since both
    // titles use the bold font.
    const PaneView empty(host.info());
    EXPECT_EQ(-1, empty.ink(4 + title.cy, kPaneHeight - 4).bottom) << "an empty description shows nothing";
}

TEST(PropTreeInfo, GreyWhenTheTreeIsDisabled)
{
    TreeHost host;
    host.tree.EnableWindow(FALSE);
    const PaneView view(host.info());
    // Nothing has the focus, so the text examined is the pair of hints.
    EXPECT_TRUE(view.has_colour(::GetSysColor(COLOR_GRAYTEXT), 4, kPaneHeight - 4));
    EXPECT_FALSE(view.has_colour(::GetSysColor(COLOR_BTNTEXT), 4, kPaneHeight - 4));
}

// The tree names its children when it invalidates, so a tree that clips its children
// still refreshes the pane on a focus change.
TEST(PropTreeInfo, RefreshedByFocusChangesAlsoWhenChildrenAreClipped)
{
    // With WS_CLIPCHILDREN the tree's own painting leaves out its child windows, so invalidating
    // the tree's area alone would not repaint the pane.
    TreeHost host(300, 250, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | PTREES_NOTIFY);
    TestItem* item = host.add(L"W");
    host.paint();
    ::UpdateWindow(host.info());
    // The pane has just been brought up to date, so the next UpdateWindow has work to do only if
    // this focus change invalidated it.
    host.tree.FocusFirst();
    ASSERT_EQ(item, host.tree.GetFocusedItem());
    ::UpdateWindow(host.info());  // paints only what was invalidated
    // Captured directly, because PaneView would repaint the pane and hide a missing invalidation.
    const auto pixels = capture_client(host.info(), kPaneWidth, kPaneHeight);
    const SIZE title = extent(CPropTree::GetBoldFont(), L"W");
    int right = -1;
    for (int y = 4; y < 4 + title.cy; ++y)
        for (int x = 2; x < kPaneWidth - 2; ++x)
            if (pixels[static_cast<size_t>(y) * kPaneWidth + x] != ::GetSysColor(COLOR_BTNFACE))
                right = std::max(right, x);
    EXPECT_NEAR(4 + title.cx, right, 2);
}

TEST(PropTreeInfo, HiddenPaneGivesTheListTheWholeHeight)
{
    TreeHost host;
    RECT rc;
    ::GetClientRect(host.list(), &rc);
    EXPECT_EQ(200, rc.bottom);
    host.tree.ShowInfoText(0);
    EXPECT_FALSE(::IsWindowVisible(host.info()));
    ::GetWindowRect(host.list(), &rc);
    // Window rectangles are in screen coordinates, so only the difference of the edges is
    // compared. The list gains the pane's 50 pixels: 200 + 50 = 250.
    EXPECT_EQ(250, rc.bottom - rc.top);
    host.tree.ShowInfoText(1);
    EXPECT_TRUE(::IsWindowVisible(host.info()));
    ::GetWindowRect(host.info(), &rc);
    EXPECT_EQ(50, rc.bottom - rc.top);
}

// Painting a row: geometry, pixels and colours, into a bitmap and in the list window.
#include <gtest/gtest.h>

#include <cstdint>

#include "tree_host.h"

using namespace proptree_test;

namespace {

// A 32-bit white surface to paint rows into.
class Surface {
public:
    Surface(int width, int height) : m_width(width)
    {
        BITMAPINFO info{};
        // The negative height makes row 0 the top row, so at() can index with y * m_width + x
        // without flipping y.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_dc.CreateCompatibleDC(nullptr);
        // m_bits receives the address of the bitmap's own pixel memory. It is valid only until the
        // bitmap is deleted and is never freed separately.
        m_bitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits),
                                      nullptr, 0);
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap);
        ::PatBlt(m_dc.GetSafeHdc(), 0, 0, width, height, WHITENESS);
    }
    // The original bitmap goes back first, because GDI does not delete a bitmap that is still
    // selected into a device context.
    ~Surface()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_old);
        ::DeleteObject(m_bitmap);
    }
    CDC* dc() { return &m_dc; }
    // Neither coordinate is checked, so both must lie within the surface.
    COLORREF at(int x, int y)
    {
        ::GdiFlush();
        const uint32_t p = m_bits[y * m_width + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    // The leftmost column in [x0, x1) of rows [y0, y1) holding a pixel other than the
    // background.
    int first_ink(int x0, int x1, int y0, int y1, COLORREF background = RGB(255, 255, 255))
    {
        // Columns form the outer loop, so the first hit is the leftmost one whatever its row. With
        // rows outside, a glyph's top line could win over a column further left.
        for (int x = x0; x < x1; ++x)
            for (int y = y0; y < y1; ++y)
                if (at(x, y) != background)
                    return x;
        return -1;
    }

private:
    int m_width;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

// System colours vary with the desktop's settings, so the tests compare with the queried value and
// not with a fixed number.
const COLORREF kShadow = ::GetSysColor(COLOR_BTNSHADOW);

// heading > parent > row: the row is drawn at indentation 16, tree y 42.
struct ThreeLevels {
    // Heading and parent are added expanded; otherwise the paint would not reach the row two
    // levels down and give it a location.
    ThreeLevels()
    {
        heading = host.add(L"Heading", nullptr, true);
        parent = host.add(L"Parent", heading, true);
        row = host.add(L"Row", parent);
        host.paint();
    }
    TreeHost host;
    TestItem* heading;
    TestItem* parent;
    TestItem* row;
};

} // namespace

TEST(PropTreeDrawing, WorkedExampleGeometryAndPixels)
{
    ThreeLevels t;
    Surface s(320, 80);
    const CRect rc(2, 2, 298, 78);
    // The expected x positions below all follow from this column: the divider at 100 and 101, the
    // value from 100 + 5 = 105.
    ASSERT_EQ(100, t.host.tree.GetColumn());
    // The paint in ThreeLevels has already listed and drawn the row. Emptying the list and zeroing
    // the counter make the later checks speak for this one DrawItem call.
    t.host.tree.ClearVisibleList();
    t.row->draws = 0;
    // The result is the height used: 20 pixels of content (y 42 to 61) and the separator line at y
    // 62, so a next row would start at 42 + 21 = 63.
    EXPECT_EQ(21, t.row->DrawItem(s.dc(), rc, 16, 42));

    EXPECT_EQ(CPoint(16, 42), CPoint(t.row->GetLocation()));
    EXPECT_EQ(CRect(105, 42, 298, 62), t.row->attribute());
    EXPECT_TRUE(t.row->expand_rect().IsRectEmpty());
    EXPECT_TRUE(t.row->check_rect().IsRectEmpty());
    EXPECT_EQ(t.row, t.host.tree.GetVisibleList());
    EXPECT_EQ(1, t.row->draws);
    EXPECT_EQ(t.row->attribute(), t.row->drawnInto);
    EXPECT_EQ(t.row->attribute(), t.row->drawClip) << "the value is clipped to its rectangle";

    // The divider is two columns wide, dark at 100 and light at 101, and runs through the
    // separator's line at 62.
    for (int y = 42; y <= 62; ++y) {
        EXPECT_EQ(kShadow, s.at(100, y)) << y;
        EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), s.at(101, y)) << y;
    }
    EXPECT_NE(kShadow, s.at(100, 63)) << "the divider's end point is not painted";
    // The separator is dotted: from x = 16 the even columns are painted and the odd ones are left
    // alone.
    for (int x = 16; x <= 298; x += 2)
        EXPECT_EQ(kShadow, s.at(x, 62)) << x;
    for (int x = 17; x < 298; x += 2) {
        // Column 101 belongs to the light side of the divider, which crosses the separator here
        // and was checked above.
        if (x != 101) {
            EXPECT_NE(kShadow, s.at(x, 62)) << x;
        }
    }
    EXPECT_NE(kShadow, s.at(14, 62));
    // Indentation 16 plus 16 for the expand box's space puts the label rectangle at 32, and 32 + 5
    // = 37. The scan stops before 99 so that the divider is not taken for ink.
    EXPECT_EQ(37, s.first_ink(16, 99, 42, 62)) << "the label starts 5 pixels into its rectangle";
}

TEST(PropTreeDrawing, CheckBoxShiftsTheLabelAndClipsAtTheColumn)
{
    ThreeLevels t;
    t.row->HasCheckBox();
    t.row->SetLabelText(L"A label much too long to fit left of the column");
    Surface s(320, 80);
    t.row->DrawItem(s.dc(), CRect(2, 2, 298, 78), 16, 42);

    // The box is 14 pixels square. It takes the place where the label would start, x = 37, and
    // sits 4 pixels below the row's top, 42 + 4 = 46.
    EXPECT_EQ(CRect(37, 46, 51, 60), t.row->check_rect());
    const int box = s.first_ink(16, 99, 42, 62);
    EXPECT_GE(box, 37) << "the check box comes first";
    EXPECT_LE(box, 39);
    // The scan begins at 52, beyond the box's right edge at 51, so it can only find the label: 37
    // + 24 = 61.
    EXPECT_EQ(61, s.first_ink(52, 99, 42, 62)) << "then the label, 24 pixels further right";
    // Starting at 102 skips both divider columns, and ending before y = 62 skips the separator, so
    // only label text running over could leave ink here.
    EXPECT_EQ(-1, s.first_ink(102, 298, 42, 62)) << "the label is cut at the column";
}

TEST(PropTreeDrawing, ExpandBoxShowsPlusOrMinus)
{
    ThreeLevels t;
    Surface s(320, 80);
    t.parent->Expand(FALSE);
    t.parent->DrawItem(s.dc(), CRect(2, 2, 298, 78), 0, 21);
    // Box outline from (4, 25) to (12, 33), both corners inside, white inside.
    EXPECT_EQ(CRect(4, 25, 12, 33), t.parent->expand_rect());
    // The rectangle is 8 wide and high, but the outline includes its right and bottom coordinates,
    // so it covers 9 pixels a side: 4 to 12 and 25 to 33.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(kShadow, s.at(4 + i, 25)) << i;
        EXPECT_EQ(kShadow, s.at(4 + i, 33)) << i;
        EXPECT_EQ(kShadow, s.at(4, 25 + i)) << i;
        EXPECT_EQ(kShadow, s.at(12, 25 + i)) << i;
    }
    const COLORREF black = RGB(0, 0, 0);
    // The strokes cross at the box's centre, (4 + 4, 25 + 4) = (8, 29), and reach two pixels each
    // way, which leaves a white pixel between them and the outline.
    for (int x = 6; x <= 10; ++x)
        EXPECT_EQ(black, s.at(x, 29)) << x;
    EXPECT_EQ(RGB(255, 255, 255), s.at(11, 29));
    for (int y = 27; y <= 31; ++y)
        EXPECT_EQ(black, s.at(8, y)) << "collapsed: plus " << y;
    EXPECT_EQ(RGB(255, 255, 255), s.at(8, 32));

    // A fresh surface is needed, or the plus drawn before could still show where only a minus is
    // expected.
    Surface expanded(320, 80);
    t.parent->Expand(TRUE);
    t.parent->DrawItem(expanded.dc(), CRect(2, 2, 298, 78), 0, 21);
    EXPECT_EQ(black, expanded.at(8, 29));
    EXPECT_EQ(RGB(255, 255, 255), expanded.at(8, 27)) << "expanded: minus only";
    // Drawing an expanded row draws its children too: the child starts one row down, 21 + 21 = 42,
    // and 16 pixels further in.
    EXPECT_EQ(42, t.row->GetLocation().y) << "children follow their parent";
    EXPECT_EQ(16, t.row->GetLocation().x);
}

// Headings: full-width face band, bold label at 21, hollow box, no divider or value.
TEST(PropTreeDrawing, HeadingRow)
{
    ThreeLevels t;
    Surface s(320, 80);
    const CRect rc(2, 2, 298, 78);
    // Both the heading and the parent are expanded, so one call draws three rows and returns 3 *
    // 21 = 63.
    EXPECT_EQ(63, t.heading->DrawItem(s.dc(), rc, 0, 0));
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(face, s.at(2, 10));
    EXPECT_EQ(face, s.at(250, 10));
    EXPECT_EQ(face, s.at(6, 6)) << "the box is not filled on headings";
    EXPECT_EQ(kShadow, s.at(4, 4));
    EXPECT_EQ(face, s.at(100, 10)) << "no divider";
    EXPECT_EQ(0, t.heading->draws) << "headings never paint a value";
    EXPECT_EQ(CRect(105, 0, 298, 20), t.heading->attribute());
    // The band is not white, so its face colour serves as background, and the scan starts at 13 to
    // pass the expand box, which ends at 12.
    EXPECT_EQ(21, s.first_ink(13, 99, 0, 20, face)) << "bold label starts at x = 21";
    // Only levels below an ordinary row are indented: the parent stays at 0 under the heading, and
    // the row under the parent moves to 16.
    EXPECT_EQ(0, t.parent->GetLocation().x) << "children of a heading keep its indentation";
    EXPECT_EQ(16, t.row->GetLocation().x);
}

TEST(PropTreeDrawing, SelectionHighlightAndDisabledText)
{
    ThreeLevels t;
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    t.parent->Select();
    Surface s(320, 80);
    // Collapsing keeps the child out of the picture, so the probes below see one row only.
    t.parent->Expand(FALSE);
    t.parent->DrawItem(s.dc(), CRect(2, 2, 298, 78), 0, 21);
    // From x = 16 to the column, one pixel less in both directions with the null pen.
    EXPECT_EQ(highlight, s.at(16, 21));
    EXPECT_EQ(highlight, s.at(98, 40));
    EXPECT_NE(highlight, s.at(99, 30));
    EXPECT_NE(highlight, s.at(15, 30));
    EXPECT_NE(highlight, s.at(50, 41));

    t.parent->SetLabelText(L"");
    Surface empty(320, 80);
    t.parent->DrawItem(empty.dc(), CRect(2, 2, 298, 78), 0, 21);
    EXPECT_NE(highlight, empty.at(50, 30)) << "no label, no highlight";

    t.parent->SetLabelText(L"Parent");
    t.host.tree.EnableWindow(FALSE);
    Surface grey(320, 80);
    t.parent->DrawItem(grey.dc(), CRect(2, 2, 298, 78), 0, 21);
    // Which pixels the glyphs touch depends on the font, so the whole label area is searched for
    // each colour instead of probing single points.
    bool sawGrey = false, sawWhite = false;
    for (int x = 21; x < 99; ++x)
        for (int y = 21; y < 41; ++y) {
            sawGrey |= grey.at(x, y) == ::GetSysColor(COLOR_GRAYTEXT);
            sawWhite |= grey.at(x, y) == ::GetSysColor(COLOR_BTNHIGHLIGHT);
        }
    EXPECT_TRUE(sawGrey) << "disabled: grey text on the highlight";
    EXPECT_FALSE(sawWhite);
    // This point is inside the highlight but left of the label's start at 21, so no text can cover
    // it.
    EXPECT_EQ(highlight, grey.at(17, 22));
}

TEST(PropTreeDrawing, NoSeparatorLeftOfSixteen)
{
    ThreeLevels t;
    Surface s(40, 80);
    // The right edge at 15 lies left of x = 16, where the separator would begin, so there is
    // nothing to draw. The surface is 40 wide, which also leaves the divider at 100 outside it.
    t.row->DrawItem(s.dc(), CRect(2, 2, 15, 78), 16, 42);
    for (int x = 0; x < 40; ++x)
        EXPECT_NE(kShadow, s.at(x, 62)) << x;
}

// The list window: frame, margin, content and the rows through the back buffer.
TEST(PropTreeDrawing, ListWindowPaintsFrameMarginAndRows)
{
    ThreeLevels t;
    t.host.paint();
    RECT client;
    ::GetClientRect(t.host.list(), &client);
    ASSERT_EQ(200, client.bottom);
    const auto pixels = capture_client(t.host.list(), client.right, client.bottom);
    // The capture is one flat array with client.right pixels to a row.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * client.right + x]; };
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The three rows end at y 63, so probes at 150 see the window's own background and frame.
    EXPECT_EQ(face, at(8, 150)) << "left margin";
    EXPECT_EQ(RGB(255, 255, 255), at(150, 150)) << "content below the rows";
    EXPECT_EQ(face, at(150, 10)) << "heading band";
    EXPECT_EQ(kShadow, at(100, 30)) << "divider of the second row";
    EXPECT_EQ(kShadow, at(0, 150)) << "sunken outer edge, dark side";
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), at(client.right - 1, 150)) << "light side";
    EXPECT_EQ((std::vector<CPropTreeItem*>{t.heading, t.parent, t.row}), t.host.visible_rows());

    t.host.tree.EnableWindow(FALSE);
    t.host.paint();
    const auto disabled = capture_client(t.host.list(), client.right, client.bottom);
    // The same point was white above while the tree was enabled.
    EXPECT_EQ(face, disabled[150 * client.right + 150]) << "a disabled tree has no white content";
}

// A row cut by the bottom edge stays inside the content rectangle: the frame below it
// keeps its colours.
TEST(PropTreeDrawing, RowsCutByTheBottomEdgeLeaveTheFrameAlone)
{
    TreeHost host;
    TestItem* heading = host.add(L"Heading", nullptr, true);
    for (int i = 0; i < 12; ++i)
        host.add(L"Row", heading);  // rows at 21, 42, ..., the ninth (189..209) crosses 200
    host.paint();
    RECT client;
    ::GetClientRect(host.list(), &client);
    const auto pixels = capture_client(host.list(), client.right, client.bottom);
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * client.right + x]; };
    EXPECT_EQ(kShadow, at(100, 197)) << "the divider inside the content";
    EXPECT_EQ(::GetSysColor(COLOR_BTNFACE), at(100, 198)) << "not over the frame";
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), at(100, 199));
}

// A row cut by the list's bottom edge keeps its label, highlight and value inside the
// content rectangle: the sunken frame below stays as it was.
TEST(PropTreeDraw, RowCutByTheBottomEdgeLeavesTheFrameAlone)
{
    TreeHost host;  // list client 300 x 200, content bottom at 198
    TestItem* heading = host.add(L"heading", nullptr, true);
    TestItem* cut = nullptr;
    for (int i = 0; i < 9; ++i)  // the ninth child spans tree y 189 to 210
        cut = host.add(L"a label wide enough", heading);
    // Selecting the row makes it paint a highlight, the widest thing that could spill over the
    // frame.
    cut->Select();
    host.paint();
    ASSERT_EQ(189, cut->GetLocation().y);
    // Unclipped, the value would end at 189 + 20 = 209.
    EXPECT_EQ(198, cut->drawClip.bottom) << "the value is clipped to the content too";

    const std::vector<COLORREF> pixels = capture_client(host.list(), 300, 200);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // Without this check the loop below would also pass if no highlight were drawn at all. Column
    // 20 is just left of the label at 21, so text cannot hide the colour.
    ASSERT_EQ(highlight, pixels[195 * 300 + 20]) << "the highlight shows above the edge";
    for (int y : {198, 199})
        for (int x = 16; x < 100; ++x)
            ASSERT_NE(highlight, pixels[y * 300 + x]) << x << "," << y;
}

// Device contexts: what the drawing wrappers paint, pixel by pixel, into a 32-bpp DIB.
#include <ostream>
#include <string>

#include "gdi_test_surface.h"

namespace {

using gdi_test::ExpectPixels;
using gdi_test::Hex;
using gdi_test::Surface;

// Paints through the device context wrappers into in-memory surfaces and reads single pixels back.
// The points tested lie mostly just inside and just outside an edge, so an error of one pixel or
// swapped coordinates shows. A surface made without a colour is expected to hold kBackground
// wherever nothing was drawn. Pens, brushes, fonts and bitmaps are selected, used and then swapped
// back before they are destroyed, because GDI does not properly delete an object that is still
// selected.
constexpr COLORREF kBackground = RGB(0x40, 0x80, 0xC0);
constexpr COLORREF kRed = RGB(0xFF, 0, 0);
constexpr COLORREF kGreen = RGB(0, 0xFF, 0);

TEST(DrawingWrappers, SolidFillCoversExactlyTheRectangleAndKeepsTheBackgroundColour)
{
    Surface s(10, 10);
    s.dc.SetBkColor(kGreen);
    // Right and bottom are exclusive, so the fill covers x 2 to 5 and y 3 to 7. Pixels at 6 and 8
    // have to stay as they were.
    s.dc.FillSolidRect(CRect(2, 3, 6, 8), kRed);
    ExpectPixels(s, {{2, 3, kRed}, {5, 7, kRed}, {1, 3, kBackground}, {6, 3, kBackground},
                     {2, 2, kBackground}, {2, 8, kBackground}});
    // Filling must leave the green set above, although the fill used another colour.
    EXPECT_EQ(kGreen, s.dc.GetBkColor());
}

TEST(DrawingWrappers, ThreeDimensionalFrameGivesBothCornersOffTheDiagonalToTheBottomRight)
{
    Surface s(16, 16);
    // The last column is 11 and the last row 10. The first colour stops one pixel short of each,
    // at x 10 and y 9.
    s.dc.Draw3dRect(CRect(2, 3, 12, 11), kRed, kGreen);  // 10 x 8 at (2, 3)
    ExpectPixels(s, {
        {2, 3, kRed},     // top-left corner
        {6, 3, kRed},     // top edge
        {10, 3, kRed},    // top edge, last pixel before the corner
        {11, 3, kGreen},  // top-right corner
        {2, 7, kRed},     // left edge
        {2, 9, kRed},     // left edge, last pixel before the corner
        {2, 10, kGreen},  // bottom-left corner
        {11, 7, kGreen},  // right edge
        {6, 10, kGreen},  // bottom edge
        {11, 10, kGreen}, // bottom-right corner
        {6, 6, kBackground}, {12, 3, kBackground}, {2, 11, kBackground}, {1, 3, kBackground},
    });
}

TEST(DrawingWrappers, EdgesAndFrameControlsUseTheirKindAndState)
{
    // These colours depend on the user's settings, so they are read at run time.
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF darkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_3DLIGHT);
    Surface s(40, 20);
    CRect sunkenOuter(0, 0, 10, 10);
    s.dc.DrawEdge(sunkenOuter, BDR_SUNKENOUTER, BF_RECT);
    CRect sunken(12, 0, 22, 10);
    s.dc.DrawEdge(sunken, EDGE_SUNKEN, BF_RECT);
    // The single sunken edge is one pixel thick, so row 1 is still background. EDGE_SUNKEN adds an
    // inner ring, which gives row 1 the dark shadow and row 8 the light colour.
    ExpectPixels(s, {{5, 0, shadow}, {0, 5, shadow}, {9, 5, highlight}, {5, 9, highlight},
                     {5, 1, kBackground}, {1, 5, kBackground}, {5, 5, kBackground},
                     {16, 0, shadow}, {16, 1, darkShadow}, {16, 9, highlight}, {16, 8, light},
                     {16, 5, kBackground}});

    // A check mark is drawn only in the checked state; the box itself is window-coloured.
    CRect unchecked(24, 2, 37, 15);
    s.dc.DrawFrameControl(unchecked, DFC_BUTTON, DFCS_BUTTONCHECK);
    CRect checked(24, 2, 37, 15);
    // A second surface with the same rectangle, so that both states can be compared at the same
    // coordinates.
    Surface c(40, 20);
    c.dc.DrawFrameControl(checked, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED);
    int markPixelsUnchecked = 0;
    int markPixelsChecked = 0;
    // The box covers x 24 to 36 and y 2 to 14. Leaving out 3 pixels on every side keeps the border
    // out of the count.
    for (int y = 5; y < 12; ++y)
        for (int x = 27; x < 34; ++x) {
            markPixelsUnchecked += s.At(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
            markPixelsChecked += c.At(x, y) == ::GetSysColor(COLOR_WINDOWTEXT);
        }
    EXPECT_EQ(::GetSysColor(COLOR_WINDOW), s.At(30, 8));
    EXPECT_EQ(0, markPixelsUnchecked);
    // The exact shape of the mark is up to the system, so the test asks just for more than a few
    // pixels.
    EXPECT_GT(markPixelsChecked, 5);
}

// One raster operation applied with a known destination, source and brush.
struct RopCase {
    // Also becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    DWORD rop;
    COLORREF expected;
};

// The three colours give different results for the combining operations. For the red bytes 0x12
// and 0x0F, XOR gives 0x1D, AND gives 0x02 and OR gives 0x1F.
constexpr COLORREF kDestination = RGB(0x12, 0x34, 0x56);
constexpr COLORREF kSource = RGB(0x0F, 0xF0, 0x3C);
constexpr COLORREF kPattern = RGB(0x00, 0xFF, 0x00);

// Inverting a COLORREF also sets its unused top byte, so the DSTINVERT row masks that off: 0x12
// becomes 0xED, 0x34 becomes 0xCB and 0x56 becomes 0xA9.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, kSource},
    {"SRCINVERT", SRCINVERT, kDestination ^ kSource},
    {"SRCAND", SRCAND, kDestination & kSource},
    {"SRCPAINT", SRCPAINT, kDestination | kSource},
    {"PATCOPY", PATCOPY, kPattern},
    {"PATINVERT", PATINVERT, kDestination ^ kPattern},
    {"DSTINVERT", DSTINVERT, ~kDestination & 0xFFFFFF},
    {"WHITENESS", WHITENESS, RGB(0xFF, 0xFF, 0xFF)},
    {"BLACKNESS", BLACKNESS, RGB(0, 0, 0)},
};

// GoogleTest finds this by argument type, so it has to stay in RopCase's namespace. Without it,
// failures print the raw bytes of the struct.
void PrintTo(const RopCase& c, std::ostream* os) { *os << c.name; }

class BlockTransfer : public ::testing::TestWithParam<RopCase> {};

// The source holds kSource only at (5, 6); copying 1 x 1 from there to (2, 3) shows
// that destination and source coordinates each land where they belong.
TEST_P(BlockTransfer, CombinesDestinationSourceAndBrush)
{
    const RopCase& c = GetParam();
    Surface source(8, 8, RGB(0xFF, 0xFF, 0xFF));
    source.dc.SetPixel(5, 6, kSource);
    Surface target(8, 8, kDestination);
    CBrush brush(kPattern);
    // The pattern operations combine with the selected brush; the others ignore it.
    CBrush* previousBrush = target.dc.SelectObject(&brush);

    ASSERT_TRUE(target.dc.BitBlt(2, 3, 1, 1, &source.dc, 5, 6, c.rop)) << c.name;
    EXPECT_EQ(Hex(c.expected), Hex(target.At(2, 3))) << c.name;
    // The neighbours to the right and below show that no more than one pixel was written.
    EXPECT_EQ(Hex(kDestination), Hex(target.At(3, 3))) << c.name;
    EXPECT_EQ(Hex(kDestination), Hex(target.At(2, 4))) << c.name;
    // Locals are destroyed in reverse order, so `brush` goes before `target` and has to be
    // deselected first.
    target.dc.SelectObject(previousBrush);
}

INSTANTIATE_TEST_SUITE_P(DrawingWrappers, BlockTransfer, ::testing::ValuesIn(kRops),
                         [](const ::testing::TestParamInfo<RopCase>& info) { return std::string(info.param.name); });

TEST(DrawingWrappers, PatternFillsAndStretchingHonourTheirRectangles)
{
    Surface s(12, 12, kDestination);
    CBrush brush(kPattern);
    CBrush* previousBrush = s.dc.SelectObject(&brush);
    // The rectangle form takes corners, so this covers x 1 to 3 and y 1 to 2. The next call takes
    // a width and height and covers 6 to 7 and 1 to 2.
    s.dc.PatBlt(CRect(1, 1, 4, 3), PATCOPY);
    s.dc.PatBlt(6, 1, 2, 2, PATINVERT);
    s.dc.PatBlt(6, 1, 1, 1, PATINVERT);  // twice on (6, 1): back to the destination
    s.dc.SelectObject(previousBrush);
    ExpectPixels(s, {{1, 1, kPattern}, {3, 2, kPattern}, {4, 2, kDestination}, {1, 3, kDestination},
                     {6, 1, kDestination}, {7, 2, kDestination ^ kPattern}});

    // 2 x 2 source pixels stretched onto 4 x 4: each becomes a 2 x 2 block.
    Surface source(2, 2);
    source.dc.SetPixel(0, 0, kRed);
    source.dc.SetPixel(1, 0, kGreen);
    source.dc.SetPixel(0, 1, kSource);
    source.dc.SetPixel(1, 1, kPattern ^ kRed);
    Surface target(8, 8, kDestination);
    // This mode copies whole pixels without blending, which the exact colour checks need.
    target.dc.SetStretchBltMode(COLORONCOLOR);
    // The target block is x and y 2 to 5. Source pixel (1, 0) fills x 4 to 5 and y 2 to 3, and (1,
    // 1) fills the block that ends at (5, 5).
    ASSERT_TRUE(target.dc.StretchBlt(2, 2, 4, 4, &source.dc, 0, 0, 2, 2, SRCCOPY));
    ExpectPixels(target, {{2, 2, kRed}, {3, 3, kRed}, {4, 2, kGreen}, {5, 3, kGreen},
                          {2, 4, kSource}, {5, 5, kPattern ^ kRed}, {6, 6, kDestination},
                          {1, 2, kDestination}});
}

TEST(DrawingWrappers, SelectedPenAndBrushDrawAndThePreviousOnesComeBack)
{
    Surface s(12, 12);
    // Raw handles read straight from GDI, so that the wrappers' answers are checked against
    // something independent.
    const HGDIOBJ originalPen = ::GetCurrentObject(s.dc, OBJ_PEN);
    const HGDIOBJ originalBrush = ::GetCurrentObject(s.dc, OBJ_BRUSH);
    CPen pen(PS_SOLID, 1, kRed);
    CBrush brush(kGreen);

    CPen* previousPen = s.dc.SelectObject(&pen);
    CBrush* previousBrush = s.dc.SelectObject(&brush);
    ASSERT_NE(nullptr, previousPen);
    ASSERT_NE(nullptr, previousBrush);
    EXPECT_EQ(originalPen, previousPen->GetSafeHandle());
    EXPECT_EQ(originalBrush, previousBrush->GetSafeHandle());
    // Rectangle leaves out its right and bottom bounds, so the outline's last pixel is (7, 7).
    // LineTo leaves out its end point, so the line covers x 1 to 4.
    s.dc.Rectangle(2, 2, 8, 8);
    s.dc.MoveTo(1, 10);
    s.dc.LineTo(5, 10);

    // Putting the previous objects back hands out our own wrappers again.
    EXPECT_EQ(&pen, s.dc.SelectObject(previousPen));
    EXPECT_EQ(&brush, s.dc.SelectObject(previousBrush));
    EXPECT_EQ(originalPen, ::GetCurrentObject(s.dc, OBJ_PEN));
    EXPECT_EQ(originalBrush, ::GetCurrentObject(s.dc, OBJ_BRUSH));
    ExpectPixels(s, {{2, 2, kRed}, {7, 7, kRed}, {4, 4, kGreen}, {8, 8, kBackground},
                     {1, 10, kRed}, {4, 10, kRed}, {5, 10, kBackground}});
}

TEST(DrawingWrappers, FontAndBitmapSelectionsRestore)
{
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    const HGDIOBJ originalFont = ::GetCurrentObject(dc, OBJ_FONT);
    const HGDIOBJ originalBitmap = ::GetCurrentObject(dc, OBJ_BITMAP);
    CFont font;
    // The size is in tenths of a point, so 240 is 24 points.
    ASSERT_TRUE(font.CreatePointFont(240, L"Tahoma"));
    CBitmap bitmap;
    // One bit per pixel, a format that can be selected into a memory device context of any colour
    // depth.
    ASSERT_TRUE(bitmap.CreateBitmap(4, 4, 1, 1, nullptr));

    const CSize before = dc.GetTextExtent(L"Wg", 2);
    CFont* previousFont = dc.SelectObject(&font);
    CBitmap* previousBitmap = dc.SelectObject(&bitmap);
    EXPECT_EQ(&font, dc.GetCurrentFont());
    EXPECT_GT(dc.GetTextExtent(L"Wg", 2).cy, before.cy);  // 24 points is taller than the default

    EXPECT_EQ(&bitmap, dc.SelectObject(previousBitmap));
    EXPECT_EQ(&font, dc.SelectObject(previousFont));
    EXPECT_EQ(originalFont, ::GetCurrentObject(dc, OBJ_FONT));
    EXPECT_EQ(originalBitmap, ::GetCurrentObject(dc, OBJ_BITMAP));
    // The old text height shows that the font is really in use again, beyond the matching handle.
    EXPECT_EQ(before.cy, dc.GetTextExtent(L"Wg", 2).cy);

    // Stock objects select through the same path and come back as wrappers too.
    CGdiObject* previous = dc.SelectStockObject(DEFAULT_GUI_FONT);
    ASSERT_NE(nullptr, previous);
    EXPECT_EQ(originalFont, previous->GetSafeHandle());
    // Selecting the earlier font again hands back the stock font it replaces and leaves the
    // context as it started.
    EXPECT_EQ(::GetStockObject(DEFAULT_GUI_FONT), dc.SelectObject(previous)->GetSafeHandle());
}

TEST(DrawingWrappers, PointFontHeightFollowsTheDeviceResolution)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(90, L"Tahoma"));
    LOGFONT logFont{};
    ASSERT_EQ(static_cast<int>(sizeof(logFont)), font.GetLogFont(&logFont));
    HDC screen = ::GetDC(nullptr);
    const int pixelsPerInch = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // 90 tenths are 9 points, at 72 points to the inch; a 96 dpi screen gives -12. The minus sign
    // marks a character height rather than a cell height.
    EXPECT_EQ(-::MulDiv(pixelsPerInch, 9, 72), logFont.lfHeight);
    EXPECT_STREQ(L"Tahoma", logFont.lfFaceName);
}

TEST(DrawingWrappers, ClipRegionLimitsDrawingUntilRemoved)
{
    Surface s(10, 10);
    CRgn region;
    // The bounds exclude right and bottom, so drawing gets through at 2 to 4 and not at 5.
    ASSERT_TRUE(region.CreateRectRgn(2, 2, 5, 5));
    EXPECT_EQ(SIMPLEREGION, s.dc.SelectClipRgn(&region));
    s.dc.FillSolidRect(0, 0, 10, 10, kRed);
    // Null removes the clipping. Without this call the green fill at (8, 8) would lie outside the
    // region and leave no trace.
    s.dc.SelectClipRgn(nullptr);
    s.dc.FillSolidRect(8, 8, 2, 2, kGreen);
    ExpectPixels(s, {{2, 2, kRed}, {4, 4, kRed}, {5, 5, kBackground}, {1, 1, kBackground},
                     {9, 9, kGreen}});
}

}  // namespace

// The two cursors: they load as 32 x 32 monochrome cursors with their hot spots, and they
// draw as a black-outlined white shape whose tip or centre is that hot spot. Their resources
// also hold the same drawing at 48 and 64 pixels, for 144 and 192 DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "resource_module.h"

namespace {

// Loads two cursor resources and checks both what GetIconInfo reports about them and what they
// leave on a coloured ground when drawn. draw() turns a cursor into one Ink per pixel, row by row
// from the top, and the drawing tests work on that grid. One table drives the 32-pixel tests;
// another drives the 48- and 64-pixel ones, which take the 32-pixel drawing as their reference.
// Cursors from LoadCursorW are shared and left alone, while those from LoadImageW belong to the
// test, which destroys them when it is done.
enum class HotSpotAt { TopOfShape, CentreOfShape };

struct CursorCase {
    int id;
    POINT hot_spot;
    // Chooses how the hot spot is tied to the drawn shape: to its top row, or to the middle of its
    // bounds.
    HotSpotAt where;
};

const CursorCase kCursors[] = {
    {8000, {9, 10}, HotSpotAt::TopOfShape},     // pointing hand: the fingertip
    {8001, {12, 14}, HotSpotAt::CentreOfShape},  // double bar with arrows
};

const int kSize = 32;

void PrintTo(const CursorCase& c, std::ostream* out)
{
    *out << "cursor " << c.id;
}

std::string case_name(const testing::TestParamInfo<CursorCase>& info)
{
    return "Id" + std::to_string(info.param.id);
}

enum class Ink { Clear, Black, White, Other };

// Draws the cursor onto a coloured ground and tells what each pixel became.
std::vector<Ink> draw(HCURSOR cursor, int size = kSize)
{
    // Neither black nor white, and its inverse, RGB(0xCF, 0x6F, 0x3F), is neither of them nor the
    // ground. A pixel where the cursor inverts the screen therefore comes out as Other.
    const COLORREF ground = RGB(0x30, 0x90, 0xC0);
    BITMAPINFO info{};
    // The negative height stores the rows from the top down, so pixel x, y is at y * size + x. At
    // 32 bits a pixel the rows need no padding.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP dib = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, dib);
    HBRUSH brush = CreateSolidBrush(ground);
    RECT all{0, 0, size, size};
    FillRect(dc, &all, brush);
    DrawIconEx(dc, 0, 0, cursor, size, size, 0, nullptr, DI_NORMAL);
    // GDI may hold drawing calls back in a batch, and the loop below reads the bitmap's memory
    // directly, so they must be finished first.
    GdiFlush();

    std::vector<Ink> inks;
    const auto* pixels = static_cast<const uint32_t*>(bits);
    for (int i = 0; i < size * size; ++i) {
        // The top byte is no part of the colour, so it is masked off. The bitmap holds red in the
        // high byte and COLORREF holds it in the low one: the ground is 0x3090C0 here and 0xC09030
        // as a COLORREF.
        const uint32_t p = pixels[i] & 0xFFFFFF;
        const COLORREF c = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        inks.push_back(c == ground ? Ink::Clear : c == 0 ? Ink::Black
                                              : c == RGB(0xFF, 0xFF, 0xFF) ? Ink::White : Ink::Other);
    }
    // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteObject(dib);
    DeleteDC(dc);
    return inks;
}

class Cursor : public testing::TestWithParam<CursorCase> {};

TEST_P(Cursor, LoadsAsA32PixelMonochromeCursorWithItsHotSpot)
{
    const CursorCase& c = GetParam();
    EXPECT_NE(FindResourceExW(resource_module(), RT_GROUP_CURSOR, MAKEINTRESOURCEW(c.id),
                              MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL)),
              nullptr)
        << "stored with the neutral language";
    struct Loaded {
        const char* how;
        HCURSOR cursor;
    };
    // Both ways of loading must give the same cursor. Sizes of 0 without LR_DEFAULTSIZE ask
    // LoadImageW for the resource's own size, not the system's cursor size.
    const Loaded loaded[] = {
        {"cursor loader", LoadCursorW(resource_module(), MAKEINTRESOURCEW(c.id))},
        {"image loader", static_cast<HCURSOR>(LoadImageW(resource_module(), MAKEINTRESOURCEW(c.id),
                                                         IMAGE_CURSOR, 0, 0, LR_DEFAULTCOLOR))},
    };
    for (const Loaded& l : loaded) {
        SCOPED_TRACE(l.how);
        ASSERT_TRUE(l.cursor);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(l.cursor, &info));
        EXPECT_FALSE(info.fIcon);
        EXPECT_EQ(static_cast<DWORD>(c.hot_spot.x), info.xHotspot);
        EXPECT_EQ(static_cast<DWORD>(c.hot_spot.y), info.yHotspot);
        EXPECT_EQ(nullptr, info.hbmColor) << "a monochrome cursor has no colour bitmap";
        BITMAP mask{};
        ASSERT_TRUE(GetObjectW(info.hbmMask, sizeof(mask), &mask));
        EXPECT_EQ(kSize, mask.bmWidth);
        EXPECT_EQ(2 * kSize, mask.bmHeight) << "AND mask over XOR mask";
        EXPECT_EQ(1, mask.bmBitsPixel);
        // GetIconInfo creates new bitmaps that belong to the caller, so they are deleted on each
        // pass, apart from the cursor itself.
        DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    DestroyCursor(loaded[1].cursor);  // the image loader's copy is not shared
}

TEST_P(Cursor, DrawsAnOutlinedShapeAroundItsHotSpotAndLeavesTheRestOfTheScreen)
{
    const CursorCase& c = GetParam();
    HCURSOR cursor = LoadCursorW(resource_module(), MAKEINTRESOURCEW(c.id));
    ASSERT_TRUE(cursor);
    const std::vector<Ink> inks = draw(cursor);
    // Positions off the picture count as clear, so a white pixel on the very edge fails the
    // outline check and no index leaves the grid.
    auto at = [&](int x, int y) {
        const bool outside = x < 0 || y < 0 || x >= kSize || y >= kSize;
        return outside ? Ink::Clear : inks[static_cast<size_t>(y) * kSize + x];
    };

    int black = 0, white = 0;
    // Starts inside out, so the first opaque pixel sets all four sides: one at 9,10 turns it into
    // 9,10,9,10.
    RECT shape{kSize, kSize, -1, -1};  // inclusive bounds of the opaque pixels
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const Ink ink = at(x, y);
            EXPECT_NE(Ink::Other, ink) << "pixel " << x << "," << y << " neither black, white nor clear";
            if (ink == Ink::Clear)
                continue;
            black += ink == Ink::Black;
            white += ink == Ink::White;
            shape = {std::min(shape.left, LONG{x}), std::min(shape.top, LONG{y}),
                     std::max(shape.right, LONG{x}), std::max(shape.bottom, LONG{y})};
            if (ink == Ink::White) {
                // Only the four direct neighbours count, and they may be black or white. Diagonal
                // gaps in the outline are let through.
                const bool outlined = at(x - 1, y) != Ink::Clear && at(x + 1, y) != Ink::Clear &&
                                      at(x, y - 1) != Ink::Clear && at(x, y + 1) != Ink::Clear;
                EXPECT_TRUE(outlined) << "white pixel " << x << "," << y << " touches the screen";
            }
        }
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(white, 0);
    EXPECT_EQ(Ink::Clear, at(0, 0));
    EXPECT_EQ(Ink::Clear, at(kSize - 1, kSize - 1));
    EXPECT_NE(Ink::Clear, at(c.hot_spot.x, c.hot_spot.y)) << "the hot spot must be on the picture";

    if (c.where == HotSpotAt::TopOfShape) {
        // Only the row is compared. The column is held just by the check above that the hot spot
        // lies on an opaque pixel.
        EXPECT_EQ(shape.top, c.hot_spot.y);
    } else {
        // The bounds are inclusive and the halves round down, so for cursor 8001 left + right must
        // be 24 or 25, and top + bottom 28 or 29.
        EXPECT_EQ((shape.left + shape.right) / 2, c.hot_spot.x);
        EXPECT_EQ((shape.top + shape.bottom) / 2, c.hot_spot.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Library, Cursor, testing::ValuesIn(kCursors), case_name);

struct SizeCase {
    int id;
    int size;
    POINT hot_spot;  // the centre of the 32-pixel hot spot, enlarged
};

// Worked out from the pixel's centre and rounded down. For 8000 at 48 pixels, 9.5 * 48 / 32 =
// 14.25 gives 14 and 10.5 * 48 / 32 = 15.75 gives 15; at 64 pixels they are exactly 19 and 21.
const SizeCase kSizes[] = {
    {8000, 48, {14, 15}},
    {8000, 64, {19, 21}},
    {8001, 48, {18, 21}},
    {8001, 64, {25, 29}},
};

void PrintTo(const SizeCase& c, std::ostream* out)
{
    *out << "cursor " << c.id << " at " << c.size;
}

// The ids repeat in this table, so the size has to be in the name to keep it distinct: Id8000At48.
std::string size_case_name(const testing::TestParamInfo<SizeCase>& info)
{
    return "Id" + std::to_string(info.param.id) + "At" + std::to_string(info.param.size);
}

// The caller owns the result and must pass it to DestroyCursor, because LR_SHARED is not given. A
// failed load returns null, which the tests assert on before use.
HCURSOR load_at(int id, int size)
{
    return static_cast<HCURSOR>(LoadImageW(resource_module(), MAKEINTRESOURCEW(id), IMAGE_CURSOR, size, size,
                                           LR_DEFAULTCOLOR));
}

class CursorSize : public testing::TestWithParam<SizeCase> {};

TEST_P(CursorSize, LoadsAtItsOwnSizeWithTheHotSpotScaled)
{
    const SizeCase& c = GetParam();
    HCURSOR cursor = load_at(c.id, c.size);
    ASSERT_TRUE(cursor);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(static_cast<DWORD>(c.hot_spot.x), info.xHotspot);
    EXPECT_EQ(static_cast<DWORD>(c.hot_spot.y), info.yHotspot);
    EXPECT_EQ(nullptr, info.hbmColor);
    BITMAP mask{};
    ASSERT_TRUE(GetObjectW(info.hbmMask, sizeof(mask), &mask));
    EXPECT_EQ(c.size, mask.bmWidth) << "an image of its own, not the 32-pixel one stretched";
    EXPECT_EQ(2 * c.size, mask.bmHeight);
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DestroyCursor(cursor);
}

TEST_P(CursorSize, DrawsThe32PixelDrawingEnlarged)
{
    const SizeCase& c = GetParam();
    HCURSOR small = load_at(c.id, kSize);
    HCURSOR large = load_at(c.id, c.size);
    ASSERT_TRUE(small);
    ASSERT_TRUE(large);
    // Each cursor is drawn at the size it was loaded at, so DrawIconEx does no stretching of its
    // own that could hide a difference.
    const std::vector<Ink> original = draw(small);
    const std::vector<Ink> enlarged = draw(large, c.size);
    int wrong = 0;
    // Integer division leads each large pixel back to the small one it falls in. At 64 pixels a
    // small pixel becomes a 2 x 2 block; at 48, columns 0 and 1 come from small column 0 and
    // column 2 from small column 1.
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x)
            wrong += enlarged[static_cast<size_t>(y) * c.size + x] !=
                     original[static_cast<size_t>(y * kSize / c.size) * kSize + x * kSize / c.size];
    EXPECT_EQ(0, wrong) << "pixels that are not the drawn pixel they fall in";
    // The enlarged hot spot leads back to the original one, as 14 * 32 / 48 = 9 and 15 * 32 / 48 =
    // 10 show, so it must be opaque here too.
    EXPECT_NE(Ink::Clear, enlarged[static_cast<size_t>(c.hot_spot.y) * c.size + c.hot_spot.x]);
    DestroyCursor(small);
    DestroyCursor(large);
}

INSTANTIATE_TEST_SUITE_P(Library, CursorSize, testing::ValuesIn(kSizes), size_case_name);

}  // namespace

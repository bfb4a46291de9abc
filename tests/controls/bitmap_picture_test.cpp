// CBitmapPicture: the bitmap stretched over the control, the text over it, the reload
// rules and the ownership of the handle, seen in pixels.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>

#include <ostream>

#include "statics_support.h"
#include "statics_test_ids.h"

using statics_test::Pixels;
using statics_test::painted;

namespace {

constexpr int kPictureId = 200;
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGreen = RGB(0, 255, 0);

// Opens SetBitmap(HBITMAP) to the tests, as a derived control would use it.
class OwnBitmapPicture : public CBitmapPicture {
public:
    using CBitmapPicture::SetBitmap;
};

// Makes a 4 by 4 bitmap of one colour and returns it undeleted. The caller owns it until it hands
// it to SetBitmap, which takes it over.
HBITMAP solid_bitmap(COLORREF colour)
{
    HDC screen = GetDC(nullptr);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and one compatible with
    // that would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    HDC memory = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, 4, 4};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    // The bitmap must leave the memory DC before it is returned, because a bitmap can be selected
    // into only one DC at a time.
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

class BitmapPictureTest : public statics_test::StaticsHost {
protected:
    // What the system does: tell the top-level window, which passes it on.
    void colour_change() { parent.SendMessage(WM_SYSCOLORCHANGE); }

    // Creates a plain static control and then attaches the object by subclassing, as a dialog
    // would. Tests that count 100 * 50 pixels rely on the default size. The picture belongs to the
    // test body, so it is destroyed before the fixture and its parent window.
    HWND add_picture(OwnBitmapPicture& picture, const wchar_t* text = L"", DWORD style = 0, int width = 100,
                     int height = 50)
    {
        HWND hwnd = add_child(L"STATIC", text, style, kPictureId, width, height);
        EXPECT_TRUE(picture.SubclassDlgItem(kPictureId, &parent));
        return hwnd;
    }
};

// The four quadrants of the test bitmap, with its greys mapped to the 3-D colours.
void expect_quadrants(const Pixels& pixels)
{
    const COLORREF face = GetSysColor(COLOR_3DFACE);
    const COLORREF shadow = GetSysColor(COLOR_3DSHADOW);
    struct Point { int x, y; COLORREF colour; };
    // Last column and row, not the size. For 100 by 50 pixels r is 99 and b is 49, so the inner
    // points fall on columns 47 and 52 and rows 22 and 27. This leaves a few pixels of play around
    // the middle, where stretching may round either way.
    const int r = pixels.width() - 1, b = pixels.height() - 1;
    const Point points[] = {
        {0, 0, face},    {r / 2 - 2, b / 2 - 2, face},
        {r, 0, kBlue},   {r / 2 + 3, b / 2 - 2, kBlue},
        {0, b, shadow},  {r / 2 - 2, b / 2 + 3, shadow},
        {r, b, kRed},    {r / 2 + 3, b / 2 + 3, kRed},
    };
    for (const Point& p : points)
        EXPECT_EQ(p.colour, pixels.at(p.x, p.y)) << "at " << p.x << ", " << p.y;
    // The four counts must add up to the whole area, so a blended colour at a seam or a strip left
    // unpainted fails even where no point is sampled.
    EXPECT_EQ(pixels.width() * pixels.height(),
              pixels.count(face) + pixels.count(kBlue) + pixels.count(shadow) + pixels.count(kRed))
        << "nothing but the bitmap";
}

} // namespace

TEST_F(BitmapPictureTest, SmallBitmapFillsTheWholeControl)
{
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture);
    // The control was created with style 0, which is SS_LEFT, so the owner-draw type can only have
    // been set while the object was attached.
    EXPECT_EQ(static_cast<DWORD>(SS_OWNERDRAW), GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK);
    EXPECT_NE(0, picture.SetBitmap(IDB_TEST_QUADRANTS));
    const Pixels pixels = painted(hwnd);
    ASSERT_EQ(100, pixels.width());
    ASSERT_EQ(50, pixels.height());
    expect_quadrants(pixels);
}

TEST_F(BitmapPictureTest, WithoutBitmapShowsButtonFace)
{
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture);
    const Pixels pixels = painted(hwnd);
    EXPECT_EQ(100 * 50, pixels.count(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(BitmapPictureTest, BitmapComesFromTheCurrentContextsModule)
{
    // Inside a context whose instance holds no such bitmap the load fails: the picture
    // does not look elsewhere (the library's own context included).
    AFX_MODULE_STATE state;
    state.m_hCurrentInstanceHandle = GetModuleHandleW(L"mfc_utils.dll");
    state.m_hCurrentResourceHandle = state.m_hCurrentInstanceHandle;
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture);
    {
        // The switch of module state lasts until the closing brace. The picture is attached before
        // it and reloaded after it, so only the SetBitmap call runs in the other context.
        AFX_MAINTAIN_STATE2 elsewhere(&state);
        EXPECT_EQ(0, picture.SetBitmap(IDB_TEST_QUADRANTS));
    }
    EXPECT_EQ(100 * 50, painted(hwnd).count(GetSysColor(COLOR_BTNFACE)));
    EXPECT_NE(0, picture.ReloadBitmap()) << "the id was remembered and the program's module has it";
    expect_quadrants(painted(hwnd));
}

namespace {

struct TextCase {
    const char* name;
    DWORD style;
    bool verticallyCentred;
    bool created = false;   // made by the object itself, else a dialog item subclassed
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class BitmapPictureText : public BitmapPictureTest, public ::testing::WithParamInterface<TextCase> {};

} // namespace

TEST_P(BitmapPictureText, TextIsCentredOnOneLineOverTheBitmap)
{
    const TextCase& c = GetParam();
    OwnBitmapPicture picture;
    HWND hwnd = nullptr;
    if (c.created) {
        // The rectangle is 120 by 60, the size used in the other branch, so both share the
        // expected centre of 60, 30.
        ASSERT_TRUE(picture.Create(L"Map", WS_CHILD | WS_VISIBLE | c.style, CRect(10, 10, 130, 70), &parent, kPictureId));
        hwnd = picture.m_hWnd;
    } else {
        hwnd = add_picture(picture, L"Map", c.style, 120, 60);
    }
    EXPECT_EQ(static_cast<DWORD>(SS_OWNERDRAW), GetWindowLongW(hwnd, GWL_STYLE) & SS_TYPEMASK);
    ASSERT_NE(0, picture.SetBitmap(IDB_TEST_WHITE));
    const Pixels pixels = painted(hwnd);
    // The text is whatever is not white. The right and bottom edges are exclusive, as the loops
    // below use them.
    const RECT text = pixels.bounds_without({kWhite});
    ASSERT_LT(text.left, text.right) << "no text drawn";
    // Half of the width of 120. The left and right styles expect the same centre, so the
    // horizontal alignment in the style has no effect.
    EXPECT_NEAR(60, (text.left + text.right) / 2, 2);
    EXPECT_LT(text.bottom - text.top, 20) << "one line";
    // Only SS_CENTERIMAGE moves the text to the middle, half of the height of 60; otherwise it
    // starts within the top six rows.
    if (c.verticallyCentred)
        EXPECT_NEAR(30, (text.top + text.bottom) / 2, 3);
    else
        EXPECT_LT(text.top, 6);
    // A transparent background: the bitmap shows between the letters.
    int whiteInside = 0, faceInside = 0;
    for (int y = text.top; y < text.bottom; ++y)
        for (int x = text.left; x < text.right; ++x) {
            whiteInside += pixels.at(x, y) == kWhite;
            faceInside += pixels.at(x, y) == GetSysColor(COLOR_3DFACE);
        }
    EXPECT_GT(whiteInside, 0);
    EXPECT_EQ(0, faceInside);
}

// Right and Created share a style and differ only in how the window comes about. The case names
// become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Styles, BitmapPictureText,
                         ::testing::Values(TextCase{"Left", SS_LEFT, false},
                                           TextCase{"Right", SS_RIGHT, false},
                                           TextCase{"Simple", SS_SIMPLE, false},
                                           TextCase{"CentreImage", SS_LEFT | SS_CENTERIMAGE, true},
                                           TextCase{"Created", SS_RIGHT, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapPictureTest, EmptyTextDrawsNothingOverTheBitmap)
{
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture);
    ASSERT_NE(0, picture.SetBitmap(IDB_TEST_WHITE));
    EXPECT_EQ(100 * 50, painted(hwnd).count(kWhite));
}

TEST_F(BitmapPictureTest, VeryLongTextIsDrawnCentredAndQuickly)
{
    const std::wstring text = L"Map " + std::wstring(100000, L'x');
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture, text.c_str());
    ASSERT_NE(0, picture.SetBitmap(IDB_TEST_WHITE));
    const DWORD start = GetTickCount();
    const Pixels pixels = painted(hwnd);
    // Unsigned subtraction keeps the elapsed milliseconds right even if the tick counter wraps
    // between the two calls.
    EXPECT_LT(GetTickCount() - start, 3000u);
    const RECT drawn = pixels.bounds_without({kWhite});
    EXPECT_LE(drawn.left, 2) << "wider than the control, it covers it from side to side";
    EXPECT_GE(drawn.right, 98);
    EXPECT_LT(drawn.bottom - drawn.top, 20) << "one line";
}

TEST_F(BitmapPictureTest, ReloadOnlyForAResourceIdAboveZero)
{
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture);
    // No resource id has been given yet, so there is nothing to reload and the result is 0.
    EXPECT_EQ(0, picture.ReloadBitmap());

    // A handle alone: a colour change keeps it.
    EXPECT_NE(0, picture.SetBitmap(solid_bitmap(kGreen)));
    colour_change();
    EXPECT_EQ(100 * 50, painted(hwnd).count(kGreen));
    EXPECT_EQ(0, picture.ReloadBitmap());

    // After a resource, a handle is replaced by the resource on a colour change.
    ASSERT_NE(0, picture.SetBitmap(IDB_TEST_QUADRANTS));
    // The handle value is kept so that its deletion can be checked after the picture has dropped
    // it.
    const HBITMAP green = solid_bitmap(kGreen);
    EXPECT_NE(0, picture.SetBitmap(green));
    EXPECT_EQ(100 * 50, painted(hwnd).count(kGreen));
    // Setting a handle did not clear the remembered id, so the colour change loads the quadrants
    // again over the green bitmap.
    colour_change();
    expect_quadrants(painted(hwnd));
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(0u, GetObjectType(green)) << "the replaced handle was deleted";

    // A missing resource keeps the bitmap shown but is the id tried from then on.
    EXPECT_EQ(0, picture.SetBitmap(999u));
    EXPECT_EQ(0, picture.ReloadBitmap());
    // The reload now tries id 999 and fails; the quadrants loaded earlier must survive that.
    colour_change();
    expect_quadrants(painted(hwnd));
}

TEST_F(BitmapPictureTest, OwnsItsHandle)
{
    // Declared outside the block so that the handle can still be queried once the picture is gone.
    const HBITMAP green = solid_bitmap(kGreen);
    {
        OwnBitmapPicture picture;
        add_picture(picture);
        EXPECT_NE(0, picture.SetBitmap(green));
        // Deleting the old handle without comparing it with the new one would destroy the bitmap
        // just set.
        EXPECT_NE(0, picture.SetBitmap(green)) << "the same handle again is kept, not deleted";
        EXPECT_EQ(static_cast<DWORD>(OBJ_BITMAP), GetObjectType(green));
    }
    EXPECT_EQ(0u, GetObjectType(green)) << "deleted with the control";
}

TEST_F(BitmapPictureTest, HandleThatIsNoBitmapPaintsButtonFace)
{
    OwnBitmapPicture picture;
    HWND hwnd = add_picture(picture);
    // A brush is a valid GDI handle of the wrong type, so a test for null alone would let it
    // through. SetBitmap reports 0 and the control paints as if it had no bitmap.
    EXPECT_EQ(0, picture.SetBitmap(reinterpret_cast<HBITMAP>(CreateSolidBrush(kGreen))));
    EXPECT_EQ(100 * 50, painted(hwnd).count(GetSysColor(COLOR_BTNFACE)));
}

// mfc_utils::CColorStatic: its text colour in pixels, and its answer to the colour message.
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>

#include "statics_support.h"

using statics_test::Pixels;
using statics_test::painted;

namespace {

// Tests CColorStatic by attaching it to a STATIC child of the fixture's window and counting pixels
// of exact colours, before and after a colour is set. The last test skips painting and sends the
// parent the colour message itself, then inspects the brush returned and the state of the device
// context.
constexpr int kStaticId = 300;
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

class ColorStaticTest : public statics_test::StaticsHost {
protected:
    HWND add_static(mfc_utils::CColorStatic& control)
    {
        HWND hwnd = add_child(L"STATIC", L"Selected features", SS_LEFT, kStaticId, 200, 24);
        EXPECT_TRUE(control.SubclassDlgItem(kStaticId, &parent));
        return hwnd;
    }
};

} // namespace

TEST_F(ColorStaticTest, BlackUntilSetThenRepaintedAtOnce)
{
    mfc_utils::CColorStatic control;
    HWND hwnd = add_static(control);
    const Pixels before = painted(hwnd);
    EXPECT_GT(before.count(kBlack), 0);
    EXPECT_EQ(0, before.count(kRed));

    control.SetTextColor(kRed);
    // Read without the painted() helper, so red can appear only if SetTextColor has already caused
    // the repaint.
    const Pixels after(hwnd);   // no further painting
    EXPECT_GT(after.count(kRed), 0);
    EXPECT_EQ(0, after.count(kBlack));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The control is 200 by 24, so x = 199 is its last column and y = 23, below, its last row.
    EXPECT_EQ(face, after.at(199, 12)) << "beside the text";
    EXPECT_EQ(face, after.at(0, 23)) << "below the text";
}

TEST_F(ColorStaticTest, ColourSetBeforeTheWindowExistsIsUsed)
{
    mfc_utils::CColorStatic control;
    control.SetTextColor(kRed);
    HWND hwnd = add_static(control);
    EXPECT_GT(painted(hwnd).count(kRed), 0);
}

TEST_F(ColorStaticTest, ColourMessageSetsTextAndBackgroundColoursAndKeepsTheMode)
{
    mfc_utils::CColorStatic control;
    HWND hwnd = add_static(control);
    control.SetTextColor(RGB(1, 2, 3));
    HDC dc = CreateCompatibleDC(nullptr);
    for (const int mode : {OPAQUE, TRANSPARENT}) {
        SetBkMode(dc, mode);
        // A colour the handler has to replace; a value left over from before the message cannot
        // pass for the button face.
        SetBkColor(dc, RGB(9, 9, 9));
        // Sent to the parent, as a static does when it paints. MFC reflects the message to the
        // control object.
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(parent.m_hWnd, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(hwnd)));
        LOGBRUSH logBrush{};
        ASSERT_EQ(static_cast<int>(sizeof(logBrush)), GetObjectW(brush, sizeof(logBrush), &logBrush));
        EXPECT_EQ(static_cast<UINT>(BS_SOLID), logBrush.lbStyle);
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), logBrush.lbColor);
        EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc));
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetBkColor(dc));
        EXPECT_EQ(mode, GetBkMode(dc));
    }
    DeleteDC(dc);
}

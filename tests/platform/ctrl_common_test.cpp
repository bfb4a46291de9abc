// Common control wrappers round-tripping values through real controls.
#include <afxcmn.h>
#include <gtest/gtest.h>

#include <string>

#include "gdi_test_surface.h"
#include "platform_test_util.h"

namespace {

// The pop-up host with one child window, the tool of the tool tips.
class CommonControlHost : public platform_test::ControlHost {
protected:
    void SetUp() override
    {
        ControlHost::SetUp();
        // A failed assertion in the base SetUp returns only from that function, so without this
        // check the child would be created on a parent that may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(child.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &parent, 3));
    }
    CWnd child;
};

// Gives an empty string where no such tool exists, which the tests use to tell that a tool is
// unknown or removed.
std::wstring TipText(const CToolTipCtrl& tip, CWnd* window, UINT_PTR id)
{
    CString text;
    tip.GetText(text, window, id);
    return text.GetString();
}

TEST_F(CommonControlHost, ToolTipFindsWindowToolsAndIdToolsAgain)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP));
    // Without a rectangle or id the window itself is the tool, so later calls find it by the
    // window alone, with id 0.
    ASSERT_TRUE(tip.AddTool(&child, L""));  // the whole child window
    const CRect zone(0, 0, 40, 20);
    // This tool is a rectangle inside the parent and is found only by parent and id together; 1002
    // below was never added.
    ASSERT_TRUE(tip.AddTool(&parent, L"zone", &zone, 1001));
    EXPECT_EQ(2, tip.GetToolCount());

    tip.UpdateTipText(L"full path", &child);
    tip.UpdateTipText(L"other zone", &parent, 1001);
    EXPECT_EQ(L"full path", TipText(tip, &child, 0));
    EXPECT_EQ(L"other zone", TipText(tip, &parent, 1001));
    EXPECT_EQ(L"", TipText(tip, &parent, 1002));

    tip.DelTool(&child);
    EXPECT_EQ(1, tip.GetToolCount());
    EXPECT_EQ(L"", TipText(tip, &child, 0));
    EXPECT_EQ(L"other zone", TipText(tip, &parent, 1001));
}

TEST_F(CommonControlHost, ProgressPositionFollowsRangeStepAndOffset)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 15), &parent, 4));
    bar.SetRange32(10, 50);
    int lower = 0;
    int upper = 0;
    bar.GetRange(lower, upper);
    EXPECT_EQ(10, lower);
    EXPECT_EQ(50, upper);

    bar.SetPos(20);
    EXPECT_EQ(20, bar.SetPos(30));  // each change returns the previous position
    EXPECT_EQ(10, bar.SetStep(5));  // the default step
    EXPECT_EQ(30, bar.StepIt());
    EXPECT_EQ(35, bar.GetPos());
    // Returns the old position, 35; the new one would be 35 - 40 = -5, below the range, so the bar
    // stops at its lower limit of 10.
    EXPECT_EQ(35, bar.OffsetPos(-40));
    EXPECT_EQ(10, bar.GetPos());  // kept inside the range
}

TEST_F(CommonControlHost, RichEditAcceptsPlainTextModeAndBackgroundColour)
{
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE,
                            CRect(0, 0, 200, 100), &parent, 10000));
    wchar_t className[32] = {};
    ::GetClassNameW(edit, className, 32);
    EXPECT_STREQ(L"RichEdit20W", className);

    // Must come before any text is set, since a rich edit refuses to change its text mode once it
    // has content; 0 means success.
    EXPECT_EQ(0, edit.SendMessage(EM_SETTEXTMODE, TM_PLAINTEXT));
    EXPECT_NE(0, edit.SendMessage(EM_GETTEXTMODE) & TM_PLAINTEXT);
    edit.SetWindowText(L"line one\r\nline two");
    EXPECT_EQ(2, edit.GetLineCount());

    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    edit.SetBackgroundColor(FALSE, RGB(1, 2, 3));
    EXPECT_EQ(RGB(1, 2, 3), edit.SetBackgroundColor(FALSE, face));
    // TRUE selects the system's window colour and ignores the colour argument; the return value is
    // again the previous colour.
    EXPECT_EQ(face, edit.SetBackgroundColor(TRUE, 0));

    edit.SetSel(2, 6);
    long start = 0;
    long end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(2, start);
    EXPECT_EQ(6, end);
    edit.LimitText(5);
    EXPECT_EQ(5, edit.GetLimitText());
    EXPECT_TRUE(edit.SetReadOnly(FALSE));
    EXPECT_EQ(0u, edit.GetStyle() & ES_READONLY);
}

TEST(ImageListWrapper, AddsMaskedStripsAndDrawsTheChosenImage)
{
    using gdi_test::ExpectPixels;
    using gdi_test::Surface;
    // The mask colour occurs in neither image, so only the two corner pixels become transparent.
    constexpr COLORREF kMask = RGB(0xFF, 0, 0xFF);
    constexpr COLORREF kLeft = RGB(0xC0, 0, 0);
    constexpr COLORREF kRight = RGB(0, 0xC0, 0);
    constexpr COLORREF kBackground = RGB(0x40, 0x80, 0xC0);

    // A strip of two 4 x 4 images, each with a transparent top-left pixel.
    Surface strip(8, 4);
    strip.dc.FillSolidRect(0, 0, 4, 4, kLeft);
    strip.dc.FillSolidRect(4, 0, 4, 4, kRight);
    strip.dc.SetPixel(0, 0, kMask);
    strip.dc.SetPixel(4, 0, kMask);
    // The strip is copied because its own bitmap belongs to the surface's device context, and an
    // image list needs a bitmap that is not selected into one.
    CBitmap images;
    ASSERT_TRUE(images.CreateCompatibleBitmap(&strip.dc, 8, 4));
    {
        CDC copy;
        ASSERT_TRUE(copy.CreateCompatibleDC(&strip.dc));
        CBitmap* previous = copy.SelectObject(&images);
        copy.BitBlt(0, 0, 8, 4, &strip.dc, 0, 0, SRCCOPY);
        // Takes the bitmap out of the context before the context is destroyed and before the list
        // reads it.
        copy.SelectObject(previous);
    }

    CImageList list;
    ASSERT_TRUE(list.Create(4, 4, ILC_COLOR24 | ILC_MASK, 0, 4));
    // Add returns the index of the first new image; the 8 pixel wide strip is cut into two images
    // of 4, so the icon added next gets index 2.
    EXPECT_EQ(0, list.Add(&images, kMask));
    EXPECT_EQ(2, list.GetImageCount());
    EXPECT_EQ(2, list.Add(::LoadIconW(nullptr, IDI_ASTERISK)));
    EXPECT_EQ(3, list.GetImageCount());

    Surface target(10, 10);
    ASSERT_TRUE(list.Draw(&target.dc, 1, CPoint(3, 2), ILD_TRANSPARENT));
    // Image 1 drawn at (3, 2) covers x 3 to 6 and y 2 to 5. Its masked corner (3, 2) lets the
    // background through, (4, 2) and (6, 5) are inside, and (7, 5) and (2, 3) lie just outside.
    ExpectPixels(target, {{3, 2, kBackground}, {4, 2, kRight}, {6, 5, kRight}, {7, 5, kBackground},
                          {2, 3, kBackground}});

    EXPECT_TRUE(list.Remove(0));
    EXPECT_EQ(2, list.GetImageCount());
    // Detach hands the list to the caller: the wrapper is then empty and has nothing to delete,
    // until Attach gives the handle back and the last delete frees it.
    const HIMAGELIST handle = list.Detach();
    EXPECT_EQ(nullptr, list.GetSafeHandle());
    EXPECT_FALSE(list.DeleteImageList());
    EXPECT_TRUE(list.Attach(handle));
    EXPECT_TRUE(list.DeleteImageList());
    EXPECT_EQ(nullptr, list.GetSafeHandle());
}

}  // namespace

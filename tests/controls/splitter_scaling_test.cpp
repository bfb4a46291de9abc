// The splitter at the screen's DPI (96, and 144 in the second run) and after a change of
// DPI: its width, strip, gaps and drag lines are their sizes at 96 DPI scaled.
#include <gtest/gtest.h>

#include <mfc_utils/mfc_utils.h>

#include <cstdint>
#include <string>

#include "client_pixels.h"
#include "dpi_stub.h"
#include "message_recorder.h"

using test_support::at_dpi;
using test_support::scaled;

namespace {

constexpr UINT kId = 78;
constexpr UINT kWmDpiChangedAfterParent = 0x02E3;
// Read once at start-up: the expected pixels hold as long as the system colours stay the same
// during the run.
const COLORREF kFace = ::GetSysColor(COLOR_BTNFACE);
const COLORREF kHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
const COLORREF kShadow = ::GetSysColor(COLOR_BTNSHADOW);
const COLORREF kDragLine = RGB(200, 200, 200);

// Measured on a memory context in the dialog font; the sum in the gap test holds only if the
// splitter draws its caption in this same font.
int TextWidth(const wchar_t* text)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return size.cx;
}

// Draws its drag line into a white picture of the screen, through the splitter's own code.
class LineSplitter : public CSplitterControl {
public:
    // The picture's row at the bar's middle: the columns drawn in the drag line's colour.
    std::vector<int> LineColumns()
    {
        // The picture is as large as the primary screen, so screen coordinates index it directly;
        // the bar has to lie on that screen.
        const int width = ::GetSystemMetrics(SM_CXSCREEN);
        const int height = ::GetSystemMetrics(SM_CYSCREEN);
        BITMAPINFO info{};
        // The negative height puts the top row first, and 32-bit rows need no padding: pixel (x,
        // y) is bits[y * width + x].
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        uint32_t* bits = nullptr;
        HBITMAP bitmap = ::CreateDIBSection(dc.m_hDC, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
        ::PatBlt(dc.m_hDC, 0, 0, width, height, WHITENESS);
        CRect window;
        GetWindowRect(&window);
        // Stands in for a drag: the line position is set by hand, in screen coordinates, before
        // DrawLine uses it.
        m_dragLine = window.CenterPoint();
        DrawLine(&dc);
        ::GdiFlush();
        std::vector<int> columns;
        // The mask drops the unused high byte. 0xC8 is 200 in each channel, so the order of red
        // and blue does not matter. Columns are stored relative to the bar's middle, in ascending
        // order.
        for (int x = 0; x < width; ++x)
            if ((bits[m_dragLine.y * width + x] & 0xFFFFFF) == 0xC8C8C8)
                columns.push_back(x - m_dragLine.x);
        ::SelectObject(dc.m_hDC, old);
        ::DeleteObject(bitmap);
        return columns;
    }
};

class SplitterScaling : public ::testing::Test {
protected:
    CWnd* Parent() { return CWnd::FromHandle(parent.hwnd()); }
    // A horizontal bar made 300 x 20 after its creation, at (10, 100).
    void CreateHorizontal(CSplitterControl& splitter)
    {
        // Create cuts the height to the scaled width, so the size is set again afterwards; 20 rows
        // put the middle at row 10 at every DPI.
        splitter.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 310, 120), Parent(), kId);
        ::SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 300, 20, SWP_NOMOVE | SWP_NOZORDER);
    }
    // The rows of the raised strip at x = 150 must be [top, bottom].
    static void ExpectStrip(const ClientPixels& pixels, int top, int bottom)
    {
        for (int y = 0; y < pixels.height(); ++y) {
            const COLORREF expected = y == top ? kHighlight : y == bottom ? kShadow : kFace;
            EXPECT_EQ(expected, pixels.at(150, y)) << "row " << y;
        }
    }
    test_support::MessageRecorder parent{{}, 600, 400};
};

} // namespace

TEST_F(SplitterScaling, CreateCutsTheBarToTheScaledWidth)
{
    for (const bool vertical : {true, false}) {
        CSplitterControl splitter;
        // Both rectangles are only 2 pixels thick, so a result of scaled(5) cannot come from the
        // rectangle passed in.
        const CRect rect = vertical ? CRect(100, 10, 102, 300) : CRect(10, 100, 300, 102);
        splitter.Create(WS_CHILD | WS_VISIBLE, rect, Parent(), kId);
        CRect client;
        splitter.GetClientRect(&client);
        EXPECT_EQ(scaled(5), vertical ? client.Width() : client.Height()) << vertical;
    }
}

TEST_F(SplitterScaling, StripSitsAtTheScaledOffsetsFromTheMiddle)
{
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    // At 96 DPI this is highlight in row 8, shadow in row 12 and face colour in all other rows.
    ExpectStrip(ClientPixels(splitter.m_hWnd), 10 - scaled(2), 10 + scaled(3) - 1);
}

TEST_F(SplitterScaling, GapsAfterTheImageAndTheCaptionScale)
{
    // Declared before the splitter, so the list outlives the control that is given its address. It
    // holds no picture; its width of 8 is what the layout needs.
    CImageList images;
    ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 4, 0));
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    splitter.SetStateImages(&images, true);
    splitter.SetCaption(L"Layers");
    const ClientPixels pixels(splitter.m_hWnd);
    const int top = 10 - scaled(2);
    // At 96 DPI: 8 + 5 + text width + 5. The strip's top row is probed because its highlight
    // differs from the face colour beside it.
    const int start = 8 + scaled(5) + TextWidth(L"Layers") + scaled(5);
    EXPECT_EQ(kFace, pixels.at(start - 1, top));
    EXPECT_EQ(kHighlight, pixels.at(start, top)) << "the strip begins after both gaps";
}

TEST_F(SplitterScaling, DragLinesStandAtTheScaledHalfWidth)
{
    LineSplitter splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(200, 20, 205, 380), Parent(), kId);
    // Exactly two columns, so each line is one pixel wide here: -2 and 2 at 96 DPI, -3 and 3 at
    // 144.
    EXPECT_EQ((std::vector<int>{-scaled(2), scaled(2)}), splitter.LineColumns());

    // Twice the DPI: lines two pixels wide, twice as far out.
    test_support::DpiStub stub(192);
    const std::vector<int> wide = splitter.LineColumns();
    // Stops the test before the indexing below. With the columns ascending, wide[1] is the left
    // line's inner column, -4, and wide[3] the right line's outer one, 4.
    ASSERT_EQ(4u, wide.size());
    EXPECT_EQ(-at_dpi(2, 192), wide[1]);
    EXPECT_EQ(at_dpi(2, 192), wide[3]);
}

TEST_F(SplitterScaling, DpiChangeRepaintsForTheNewDpi)
{
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    ::UpdateWindow(splitter.m_hWnd);
    // The window has just been painted, so an update region found later comes from the message.
    // The stub must be in place before the message is sent.
    test_support::DpiStub stub(192);
    splitter.SendMessage(kWmDpiChangedAfterParent, 0, 0);
    // Checked before ClientPixels is built, because its constructor paints and so empties the
    // update region.
    EXPECT_TRUE(::GetUpdateRect(splitter.m_hWnd, nullptr, FALSE));
    // The bar is still 20 high; at 192 DPI the strip runs from row 6 to row 15.
    ExpectStrip(ClientPixels(splitter.m_hWnd), 10 - at_dpi(2, 192), 10 + at_dpi(3, 192) - 1);
}

// CSplitterControl: geometry, dragging, closing and opening, the state image, painting
// and the owner's helpers, with real windows and the messages the mouse would send.
#include <gtest/gtest.h>

#include <mfc_utils/mfc_utils.h>

#include <string>
#include <vector>

#include "client_pixels.h"
#include "import_patch.h"
#include "message_recorder.h"
#include "modal_driver.h"

using test_support::MessageRecorder;
using test_support::RecordedMessage;

namespace {

constexpr UINT kId = 77;
// Read from the system at start, so the pixel checks follow the colours in force and not fixed
// numbers.
const COLORREF kFace = ::GetSysColor(COLOR_BTNFACE);
const COLORREF kHighlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
const COLORREF kShadow = ::GetSysColor(COLOR_BTNSHADOW);

RecordedMessage Sized(int delta)
{
    // The fields are message, code, control id and detail. For a notification the detail is the
    // delta, which SetUp teaches the recorder to read, so a bar that moved from 200 to 250 gives
    // 50.
    return {WM_NOTIFY, static_cast<int>(CSplitterControl::SPN_SIZED), kId, delta};
}

// What the static itself tells its parent when the button goes down on it.
RecordedMessage Clicked()
{
    return {WM_COMMAND, STN_CLICKED, kId, 0};
}

RecordedMessage Opening()
{
    // The same detail reader runs for this code too, so the 0 says that the opening notice carries
    // a delta of 0.
    return {WM_NOTIFY, static_cast<int>(CSplitterControl::SPN_OPENING), kId, 0};
}

CRect RectInParent(HWND hwnd)
{
    // The rectangle is converted from screen to parent coordinates as two points, so both corners
    // move together and the size is kept.
    CRect rect;
    ::GetWindowRect(hwnd, &rect);
    ::MapWindowPoints(nullptr, ::GetParent(hwnd), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LPARAM PointParam(CPoint point)
{
    // The casts keep the low 16 bits with their sign, which matters because a target left of or
    // above the bar is negative in its client coordinates.
    return MAKELPARAM(static_cast<short>(point.x), static_cast<short>(point.y));
}

// Four solid images of 8 x 8: red (open), green (open, pressed), blue (closed) and
// yellow (closed, pressed), or fewer.
const COLORREF kImageColours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};

// The count may be below 4, which gives a list with its later images missing. A failed assertion
// here returns from this helper, and the calling test goes on.
void FillImages(CImageList& list, int count)
{
    ASSERT_TRUE(list.Create(8, 8, ILC_COLOR32, 4, 0));
    HDC screen = ::GetDC(nullptr);
    for (int i = 0; i < count; ++i) {
        // The bitmap is made compatible with the screen, because a new memory context holds a
        // monochrome bitmap and would give a black and white one.
        HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 8, 8);
        HDC memory = ::CreateCompatibleDC(screen);
        // The old bitmap is selected back before the new one is added to the list, since a bitmap
        // should not be in a context at that point. The list keeps its own copy, so the bitmap is
        // deleted afterwards.
        HGDIOBJ old = ::SelectObject(memory, bitmap);
        HBRUSH brush = ::CreateSolidBrush(kImageColours[i]);
        const RECT all{0, 0, 8, 8};
        ::FillRect(memory, &all, brush);
        ::DeleteObject(brush);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        ::ImageList_Add(list.GetSafeHandle(), bitmap, nullptr);
        ::DeleteObject(bitmap);
    }
    ::ReleaseDC(nullptr, screen);
}

class Splitter : public ::testing::Test {
protected:
    void SetUp() override
    {
        parent.set_notify_detail([](const NMHDR& header) -> LPARAM {
            // The header is the first part of the larger splitter structure, so the cast reaches
            // the delta behind it. It holds as long as the splitter is the one child that sends
            // WM_NOTIFY to this parent.
            return reinterpret_cast<const SPLITTER_NMHDR&>(header).delta;
        });
    }

    // FromHandle may return a temporary object that the framework deletes later, so it is asked
    // for at each use and not stored.
    CWnd* Parent() { return CWnd::FromHandle(parent.hwnd()); }

    // A vertical bar with its centre at x in the parent.
    void CreateVertical(CSplitterControl& splitter, int x, int top = 20, int bottom = 380)
    {
        // Five pixels wide with the centre in the middle: x = 200 gives 198 to 203, and (198 +
        // 203) / 2 is 200 in whole numbers.
        splitter.Create(WS_CHILD | WS_VISIBLE, CRect(x - 2, top, x + 3, bottom), Parent(), kId);
        ASSERT_NE(nullptr, splitter.GetSafeHwnd());
    }

    static int CentreX(const CSplitterControl& splitter)
    {
        const CRect rect = RectInParent(splitter.m_hWnd);
        // Whole-number division drops the half pixel of an odd width, in line with the placing
        // done by CreateVertical.
        return (rect.left + rect.right) / 2;
    }

    // Presses at the splitter's centre, moves to (x, y) of the parent and releases there.
    void Drag(CSplitterControl& splitter, CPoint toInParent)
    {
        CRect client;
        splitter.GetClientRect(&client);
        const CPoint centre = client.CenterPoint();
        // The target is converted before the press, while the bar is at its starting place. For a
        // bar whose left edge is at 198, a parent x of 20 becomes -178.
        CPoint to = toInParent;
        ::MapWindowPoints(parent.hwnd(), splitter.m_hWnd, &to, 1);
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(centre));
        // A first move by one pixel makes the drag take two steps, so the drag line has to be
        // erased and redrawn on the way and not just at the end.
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(centre + CPoint(1, 1)));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(to));
        splitter.SendMessage(WM_LBUTTONUP, 0, PointParam(to));
    }

    // The parent's client area is 600 x 400; the expected distances from its right and bottom
    // edges below are worked out from these numbers.
    MessageRecorder parent{{}, 600, 400};
};

// ---------------------------------------------------------------------------------
// Geometry

struct ShapeCase {
    CRect rect;
    CSplitterControl::EOrientation orientation;
    CSize size;
};

TEST_F(Splitter, OrientationAndWidthComeFromTheRectangle)
{
    // A bar is vertical just when its height exceeds its width, so 20 x 21 is vertical and a
    // square is horizontal. Whatever the thickness asked for, 4 or 20, it becomes 5; the length
    // and the top left corner stay.
    const ShapeCase cases[] = {
        {CRect(10, 10, 60, 60), CSplitterControl::eHorizontal, CSize(50, 5)},   // square
        {CRect(10, 10, 14, 110), CSplitterControl::eVertical, CSize(5, 100)},
        {CRect(0, 50, 300, 70), CSplitterControl::eHorizontal, CSize(300, 5)},
        {CRect(0, 0, 20, 21), CSplitterControl::eVertical, CSize(5, 21)},
    };
    for (const ShapeCase& c : cases) {
        CSplitterControl splitter;
        splitter.Create(WS_CHILD | WS_VISIBLE, c.rect, Parent(), kId);
        const CRect placed = RectInParent(splitter.m_hWnd);
        EXPECT_EQ(c.orientation, splitter.GetOrientation()) << c.rect.Width() << "x" << c.rect.Height();
        EXPECT_EQ(c.rect.TopLeft(), placed.TopLeft());
        EXPECT_EQ(c.size, placed.Size());
        EXPECT_NE(0u, splitter.GetStyle() & SS_NOTIFY);
    }
}

TEST_F(Splitter, DialogItemKeepsItsSizeAndTakesItsOrientation)
{
    // Eight pixels wide, unlike the 5 that Create gives, so a changed thickness would show.
    const HWND item = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 200,
                                        10, 8, 300, parent.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kId)),
                                        nullptr, nullptr);
    CSplitterControl splitter;
    // An unknown id fails and must leave the object unattached, or the next call could not attach
    // it.
    EXPECT_FALSE(splitter.SubclassDlgItem(kId + 1, Parent()));
    ASSERT_TRUE(splitter.SubclassDlgItem(kId, Parent()));
    EXPECT_EQ(CSplitterControl::eVertical, splitter.GetOrientation());
    EXPECT_EQ(CRect(200, 10, 208, 310), RectInParent(item));
    // The range is the centre at both ends: the bar does not move yet.
    Drag(splitter, CPoint(350, 100));
    EXPECT_EQ(CRect(200, 10, 208, 310), RectInParent(item));
}

// ---------------------------------------------------------------------------------
// Dragging

TEST_F(Splitter, WithoutARangeADragLeavesTheBarAndStillReports)
{
    CSplitterControl splitter;
    CreateVertical(splitter, 200);
    Drag(splitter, CPoint(260, 100));
    EXPECT_EQ(200, CentreX(splitter));
    // The button press and its release are reported even though the bar stayed where it was; the
    // owner receives a delta of 0.
    EXPECT_TRUE(same_sequence({Clicked(), Sized(0)}, parent.messages()));
    // The release gives the mouse back even when nothing moved.
    EXPECT_EQ(nullptr, ::GetCapture());
}

struct DragCase {
    bool vertical;
    int rangeMin;
    int rangeMax;
    int dragTo;  // x of a vertical bar, y of a horizontal one
    int expectedCentre;
};

TEST_F(Splitter, DragIsClampedToTheRange)
{
    // With 300 as minimum and 100 as maximum, a drag to 250 is raised to 300 and then lowered to
    // 100. The maximum is applied last; the other order would end at 300.
    const DragCase cases[] = {
        {true, 100, 300, 250, 250},
        {true, 100, 300, 350, 300},
        {true, 100, 300, 20, 100},
        {true, 300, 100, 250, 100},  // min above max: max wins
        {true, 300, 100, 20, 100},
        {false, 100, 300, 250, 250},
        {false, 100, 300, 350, 300},
        {false, 150, 300, 20, 150},
    };
    for (const DragCase& c : cases) {
        CSplitterControl splitter;
        if (c.vertical)
            CreateVertical(splitter, 200);
        else
            splitter.Create(WS_CHILD | WS_VISIBLE, CRect(20, 198, 580, 203), Parent(), kId);
        // Both kinds of bar start with their centre at 200, so one expected centre serves for
        // either direction.
        const CRect before = RectInParent(splitter.m_hWnd);
        splitter.SetRange(c.rangeMin, c.rangeMax);
        parent.clear();
        // The other coordinate is given too, 100 or 120, and must have no effect: a bar moves
        // along one axis.
        Drag(splitter, c.vertical ? CPoint(c.dragTo, 100) : CPoint(120, c.dragTo));
        const CRect after = RectInParent(splitter.m_hWnd);
        const CSize moved = after.TopLeft() - before.TopLeft();
        const std::string name = std::string(c.vertical ? "vertical " : "horizontal ") + std::to_string(c.rangeMin) +
                                 ".." + std::to_string(c.rangeMax) + " to " + std::to_string(c.dragTo);
        // The move is compared as a size, so a shift along the wrong axis fails as well as a wrong
        // distance.
        EXPECT_EQ(c.vertical ? CSize(c.expectedCentre - 200, 0) : CSize(0, c.expectedCentre - 200), moved) << name;
        EXPECT_EQ(before.Size(), after.Size()) << name;
        // The delta is the distance the bar moved, not the distance of the pointer: a drag to 350
        // under a maximum of 300 reports 100.
        EXPECT_TRUE(same_sequence({Clicked(), Sized(c.expectedCentre - 200)}, parent.messages())) << name;
    }
}

TEST_F(Splitter, RangeAroundTheCurrentCentre)
{
    for (const int dragTo : {0, 590}) {
        CSplitterControl splitter;
        CreateVertical(splitter, 200);
        // With -1 as the third argument the two numbers are distances from the current centre: 200
        // - 50 = 150 and 200 + 80 = 280. The drags go well past both ends.
        splitter.SetRange(50, 80, -1);
        Drag(splitter, CPoint(dragTo, 100));
        EXPECT_EQ(dragTo == 0 ? 150 : 280, CentreX(splitter));
    }
    CSplitterControl rooted;
    CreateVertical(rooted, 200);
    // A third argument of 400 takes the place of the current centre, so the range is 390 to 420
    // although the bar still stands at 200; dragging it to 0 therefore moves it right, to 390.
    rooted.SetRange(10, 20, 400);
    Drag(rooted, CPoint(0, 100));
    EXPECT_EQ(390, CentreX(rooted));
}

// Records every drag-line drawing; a subclass can draw the line its own way.
class LineRecordingSplitter : public CSplitterControl {
public:
    std::vector<int> lines;

protected:
    void DrawLine(CDC* pDC) override
    {
        // Records where the line would go and draws nothing. The line is drawn and erased by the
        // same call, so each position must turn up twice by the end of a drag.
        lines.push_back(m_dragLine.x);
        EXPECT_NE(nullptr, pDC);
    }
};

TEST_F(Splitter, EveryDragLineGoesThroughDrawLineAndIsErased)
{
    LineRecordingSplitter splitter;
    CreateVertical(splitter, 200);
    splitter.SetRange(100, 300);
    // The line is drawn over the whole screen, so its position is in screen coordinates; this
    // gives the parent's client origin there.
    CPoint origin(0, 0);
    ::MapWindowPoints(parent.hwnd(), nullptr, &origin, 1);
    Drag(splitter, CPoint(400, 100));
    // Drawn at the centre; the first move erases it and draws it one pixel on, the second
    // moves it to the end of the range; the release erases it.
    const int c = origin.x + 200;
    const int end = origin.x + 300;
    EXPECT_EQ((std::vector<int>{c, c, c + 1, c + 1, end, end}), splitter.lines);
}

// Ways the splitter loses the mouse before the button comes up.
struct CaptureLoss {
    const char* name;
    // Both handles are passed to every case, and each lambda uses the one it needs; a plain
    // function pointer allows no captures.
    void (*lose)(HWND splitter, HWND other);
    bool disables;  // the static then tells its parent STN_DISABLE
};

const CaptureLoss kCaptureLosses[] = {
    {"another window takes the mouse", [](HWND, HWND other) { ::SetCapture(other); }, false},
    {"the capture is released", [](HWND, HWND) { ::ReleaseCapture(); }, false},
    {"the bar is disabled", [](HWND splitter, HWND) { ::EnableWindow(splitter, FALSE); }, true},
    {"a modal box opens",
     [](HWND splitter, HWND) {
         // Opening a message box disables its owner and takes the mouse away, and the driver
         // closes the box so that the loop ends.
         test_support::ModalDriver driver({[](HWND box) { ::EndDialog(box, IDOK); }});
         driver.run([splitter] { return ::MessageBoxW(::GetParent(splitter), L"Busy", L"Splitter", MB_OK); });
     },
     false},
};

// A lost drag must send no SPN_SIZED, so the list ends with the click, or with the disable notice
// in the one case that causes it.
std::vector<RecordedMessage> PressedThenLost(const CaptureLoss& loss)
{
    std::vector<RecordedMessage> expected{{WM_COMMAND, STN_CLICKED, kId, 0}};
    if (loss.disables)
        expected.push_back({WM_COMMAND, STN_DISABLE, kId, 0});
    return expected;
}

TEST_F(Splitter, LostCaptureAbandonsTheDrag)
{
    CPoint origin(0, 0);
    ::MapWindowPoints(parent.hwnd(), nullptr, &origin, 1);
    const int c = origin.x + 200;
    for (const CaptureLoss& loss : kCaptureLosses) {
        // A new splitter for each way of losing the mouse, so that one which was disabled does not
        // carry over into the next round.
        LineRecordingSplitter splitter;
        CreateVertical(splitter, 200);
        splitter.SetRange(100, 300);
        const HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 400, 10, 20, 20,
                                             parent.hwnd(), nullptr, nullptr, nullptr);
        parent.clear();
        // Client x = 2 is the middle of the 5 pixel bar, and the move to 52 shifts the line by 50,
        // which stays inside the range of 100 to 300.
        splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(CPoint(2, 100)));
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(CPoint(52, 100)));
        loss.lose(splitter.m_hWnd, other);
        // The line that was showing is drawn once more, which erases it.
        EXPECT_EQ((std::vector<int>{c, c, c + 50, c + 50}), splitter.lines) << loss.name;
        // The button comes up later: no line, no move, no notification, and whoever holds
        // the mouse now keeps it.
        const HWND captor = ::GetCapture();
        splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(CPoint(80, 100)));
        splitter.SendMessage(WM_LBUTTONUP, 0, PointParam(CPoint(80, 100)));
        // Still four lines: a move or release after the loss must not draw one that nothing would
        // erase.
        EXPECT_EQ(4u, splitter.lines.size()) << loss.name;
        EXPECT_EQ(200, CentreX(splitter)) << loss.name;
        EXPECT_TRUE(same_sequence(PressedThenLost(loss), parent.messages())) << loss.name;
        // The late release must not call for the mouse to be freed, which would take it from the
        // window that holds it now.
        EXPECT_EQ(captor, ::GetCapture()) << loss.name;
        ::ReleaseCapture();
        ::DestroyWindow(other);
    }
}

// Taking the mouse again for itself is no loss.
TEST_F(Splitter, CapturingAgainKeepsTheDrag)
{
    LineRecordingSplitter splitter;
    CreateVertical(splitter, 200);
    splitter.SetRange(100, 300);
    // The bar holds the mouse from here on. The SetCapture that follows names the bar itself, so
    // the drag has to go on as if nothing had happened.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(CPoint(2, 100)));
    ::SetCapture(splitter.m_hWnd);
    splitter.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(CPoint(52, 100)));
    splitter.SendMessage(WM_LBUTTONUP, 0, PointParam(CPoint(52, 100)));
    EXPECT_EQ(250, CentreX(splitter));
    // Two positions, 200 and 250, each drawn and erased once; an abandoned drag that was started
    // again would add more.
    EXPECT_EQ(4u, splitter.lines.size());
    EXPECT_EQ(nullptr, ::GetCapture());
}

// ---------------------------------------------------------------------------------
// Closing and opening

// Calls to OutputDebugStringW made by the library.
std::vector<std::wstring> g_traces;
// The pointer is valid for the length of the call, so the text is copied into the list.
void WINAPI RecordTrace(LPCWSTR text) { g_traces.emplace_back(text); }

class SplitterTraces : public Splitter {
protected:
    void SetUp() override
    {
        // The base must still run, since it installs the reader for the delta of each
        // notification.
        Splitter::SetUp();
        g_traces.clear();
    }
    // A member is built before SetUp runs, so the import is already replaced when the list is
    // cleared, and the list starts empty for the test body.
    test_support::ImportPatch patch = test_support::patch_import(
        ::GetModuleHandleW(L"mfc_utils.dll"), "kernel32.dll", "OutputDebugStringW",
        reinterpret_cast<void*>(&RecordTrace));
};

void ResizeClient(HWND hwnd, int width, int height)
{
    // Grows the wanted client size by the frame for the window's own styles. The left and top can
    // become negative, so the outer size is the difference of the edges and not the right and
    // bottom values.
    RECT rect{0, 0, width, height};
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(hwnd, GWL_EXSTYLE)));
    ::SetWindowPos(hwnd, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOMOVE | SWP_NOZORDER);
}

TEST_F(SplitterTraces, ClosedToTheFarEndReopensAtTheSameDistanceFromIt)
{
    CSplitterControl splitter;
    CreateVertical(splitter, 450);
    splitter.SetRange(100, 550);
    splitter.SetClosedState();
    EXPECT_FALSE(splitter.IsOpened());
    // What is stored is the distance from the right edge, 600 - 450 = 150, so that it keeps its
    // meaning when the parent is resized. The bar then goes to the range's maximum, 550, which is
    // a move of 100.
    EXPECT_EQ(150, splitter.GetStoreOpenPosition());
    EXPECT_EQ(550, CentreX(splitter));
    EXPECT_TRUE(same_sequence({Sized(100)}, parent.messages()));

    ResizeClient(parent.hwnd(), 800, 400);
    parent.clear();
    splitter.SetOpenedState();
    EXPECT_TRUE(splitter.IsOpened());
    // The parent is now 800 wide, so the bar opens at 800 - 150 = 650, a move of 100 from 550. The
    // range still ends at 550: opening does not clamp to it.
    EXPECT_EQ(650, CentreX(splitter));
    // The opening notice comes before the move, which gives the owner a chance to act while the
    // bar is still at its closed place.
    EXPECT_TRUE(same_sequence({Opening(), Sized(100)}, parent.messages()));
    EXPECT_EQ((std::vector<std::wstring>{L"CSplitterControl::SetOpenedState()\n",
                                         L"CSplitterControl::SetOpenedState(): notify\n"}),
              g_traces);
}

TEST_F(SplitterTraces, ClosedToTheNearEndReopensAtItsCentre)
{
    CImageList images;
    FillImages(images, 4);
    CSplitterControl splitter;
    CreateVertical(splitter, 300);
    splitter.SetRange(100, 500);
    // The false makes the bar close towards the minimum of its range instead of the maximum.
    splitter.SetStateImages(&images, false);
    splitter.SetClosedState();
    // Closing to the near end stores the centre itself, measured from the left, and not the
    // distance of 300 from the right edge, which happens to be the same number in a parent 600
    // wide.
    EXPECT_EQ(300, splitter.GetStoreOpenPosition());
    EXPECT_EQ(100, CentreX(splitter));
    splitter.SetOpenedState();
    EXPECT_EQ(300, CentreX(splitter));
    EXPECT_TRUE(same_sequence({Sized(-200), Opening(), Sized(200)}, parent.messages()));
}

TEST_F(SplitterTraces, RepeatedStateChangesDoNothing)
{
    CSplitterControl splitter;
    CreateVertical(splitter, 300);
    splitter.SetRange(100, 500);
    // The bar starts open, so this must return before it traces or notifies anything.
    splitter.SetOpenedState();
    EXPECT_TRUE(g_traces.empty());
    EXPECT_TRUE(parent.messages().empty());
    splitter.SetClosedState();
    parent.clear();
    // A second close must also leave the stored position alone, or opening would return to the
    // closed place.
    splitter.SetClosedState();
    EXPECT_TRUE(parent.messages().empty());
    EXPECT_EQ(500, CentreX(splitter));
    // A closed bar cannot be dragged.
    Drag(splitter, CPoint(200, 100));
    EXPECT_EQ(500, CentreX(splitter));
    // The static still reports the press, but no SPN_SIZED follows, since no drag was started.
    EXPECT_TRUE(same_sequence({Clicked()}, parent.messages()));
}

// An owner may take the bar away when it learns of the move; what is left to do then
// must not touch other windows.
TEST_F(Splitter, OwnerDestroyingTheBarOnTheMoveIsHarmless)
{
    // A witness window. Invalidating with a null handle repaints every window on the desktop, so a
    // call made after the bar's handle was cleared would give this one an update region.
    MessageRecorder bystander({}, 100, 100);
    for (const bool close : {true, false}) {
        CSplitterControl splitter;
        CreateVertical(splitter, 300);
        splitter.SetRange(100, 500);
        // For the opening round the bar is closed first, before the destroying reply is installed,
        // so that it survives until the step under test.
        if (!close)
            splitter.SetClosedState();
        parent.set_notify_reply([](const NMHDR& header) -> LRESULT {
            // The window is destroyed from inside the splitter's own notification, so its code
            // goes on afterwards with m_hWnd already null.
            if (header.code == CSplitterControl::SPN_SIZED)
                ::DestroyWindow(header.hwndFrom);
            return 0;
        });
        ::UpdateWindow(bystander.hwnd());
        // The witness must be fully painted beforehand, or an older update region would look like
        // a fault of the bar.
        ASSERT_FALSE(::GetUpdateRect(bystander.hwnd(), nullptr, FALSE));
        if (close)
            splitter.SetClosedState();
        else
            splitter.SetOpenedState();
        EXPECT_EQ(nullptr, splitter.m_hWnd) << close;
        EXPECT_FALSE(::GetUpdateRect(bystander.hwnd(), nullptr, FALSE)) << close;
        // Removed before the next round, whose preparation closes its bar and would otherwise lose
        // it there.
        parent.set_notify_reply({});
    }
}

TEST_F(Splitter, StoredPositionOpensAClosedStartingSplitter)
{
    CSplitterControl splitter;
    CreateVertical(splitter, 300);
    splitter.SetRange(100, 500);
    splitter.SetClosedState();
    // Replaces the 600 - 300 = 300 that closing has just stored.
    splitter.SetStoreOpenPosition(50);  // a remembered distance from the right edge
    splitter.SetOpenedState();
    // The bar opens at 600 - 50 = 550, beyond the range's maximum of 500.
    EXPECT_EQ(550, CentreX(splitter));
}

// ---------------------------------------------------------------------------------
// The state image

class StateImage : public Splitter {
protected:
    // A horizontal bar 300 x 20 at (50, 100) of the parent with four 8 x 8 images.
    void SetUp() override
    {
        Splitter::SetUp();
        // The count is read here, so a derived fixture has to change it before it calls this
        // SetUp.
        FillImages(images, imageCount);
        // Create makes the bar 5 pixels thick whatever the rectangle says, so the thickness of 20
        // is set afterwards, which leaves room for the 8 pixel images.
        splitter.Create(WS_CHILD | WS_VISIBLE, CRect(50, 100, 350, 120), Parent(), kId);
        ::SetWindowPos(splitter.m_hWnd, nullptr, 50, 100, 300, 20, SWP_NOZORDER);
        splitter.SetRange(20, 380);
        splitter.SetStateImages(&images, true);
        ::UpdateWindow(splitter.m_hWnd);
        // Drops whatever the preparation sent, so each test sees just its own messages.
        parent.clear();
    }
    // The image covers columns 0 to 7 and rows 6 to 13 of the bar, so (3, 10) is well inside it.
    COLORREF ImageColour() { return ClientPixels(splitter.m_hWnd).at(3, 10); }
    void Send(UINT message, CPoint point)
    {
        // A release is sent without MK_LBUTTON, since the button is no longer down by then.
        splitter.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, PointParam(point));
    }

    int imageCount = 4;
    // Declared before the splitter, so the images are destroyed after it.
    CImageList images;
    CSplitterControl splitter;
};

TEST_F(StateImage, PressedImageShowsOnlyWhileTheMouseIsOverIt)
{
    EXPECT_EQ(kImageColours[0], ImageColour());
    Send(WM_LBUTTONDOWN, CPoint(3, 10));
    // The press takes the mouse, so the moves and the release reach the bar even from outside it.
    EXPECT_EQ(splitter.m_hWnd, ::GetCapture());
    EXPECT_EQ(kImageColours[1], ImageColour());
    // Column 100 is off the image but still on the bar: the pressed look depends on the image's
    // area, not the bar's.
    Send(WM_MOUSEMOVE, CPoint(100, 10));
    EXPECT_EQ(kImageColours[0], ImageColour());
    Send(WM_MOUSEMOVE, CPoint(5, 5));
    EXPECT_EQ(kImageColours[1], ImageColour());
    // Released outside: nothing changes.
    Send(WM_MOUSEMOVE, CPoint(100, 10));
    Send(WM_LBUTTONUP, CPoint(100, 10));
    EXPECT_TRUE(splitter.IsOpened());
    EXPECT_EQ(nullptr, ::GetCapture());
    // No SPN_SIZED: a press on the image acts as a button and starts no drag, even though the
    // pointer moved along the bar.
    EXPECT_TRUE(same_sequence({Clicked()}, parent.messages()));
    EXPECT_EQ(kImageColours[0], ImageColour());
}

TEST_F(StateImage, ReleasedOverTheImageTogglesTheState)
{
    Send(WM_LBUTTONDOWN, CPoint(3, 10));
    Send(WM_LBUTTONUP, CPoint(3, 10));
    EXPECT_FALSE(splitter.IsOpened());
    // The bar covers rows 100 to 120, so its centre is 110, and closing takes it to the range's
    // maximum, 380: a move of 270.
    EXPECT_TRUE(same_sequence({Clicked(), Sized(270)}, parent.messages()));  // 110 -> 380
    EXPECT_EQ(400 - 110, splitter.GetStoreOpenPosition());  // from the parent's bottom edge
    EXPECT_EQ(kImageColours[2], ImageColour());
    Send(WM_LBUTTONDOWN, CPoint(3, 10));
    EXPECT_EQ(kImageColours[3], ImageColour());
    Send(WM_LBUTTONUP, CPoint(3, 10));
    EXPECT_TRUE(splitter.IsOpened());
    // The stored 290 is taken from the bottom edge again, 400 - 290 = 110, so the bar returns to
    // where it began.
    EXPECT_EQ(110, (RectInParent(splitter.m_hWnd).top + RectInParent(splitter.m_hWnd).bottom) / 2);
    EXPECT_EQ(kImageColours[0], ImageColour());
}

TEST_F(StateImage, LostCaptureReleasesThePressedImage)
{
    for (const CaptureLoss& loss : kCaptureLosses) {
        const HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 400, 10, 20, 20,
                                             parent.hwnd(), nullptr, nullptr, nullptr);
        parent.clear();
        Send(WM_LBUTTONDOWN, CPoint(3, 10));
        // Makes sure that the press took hold; otherwise the normal image after the loss would
        // prove nothing.
        ASSERT_EQ(kImageColours[1], ImageColour());
        loss.lose(splitter.m_hWnd, other);
        // No mouse message follows the loss, so the image has to be repainted by the loss itself.
        EXPECT_EQ(kImageColours[0], ImageColour()) << loss.name;
        // Released over the image afterwards: the press is over, nothing toggles.
        const HWND captor = ::GetCapture();
        Send(WM_LBUTTONUP, CPoint(3, 10));
        // All rounds use the same splitter, so this also guarantees that the next one starts from
        // an open bar. It is enabled again at the end of each round for the case that disables it.
        EXPECT_TRUE(splitter.IsOpened()) << loss.name;
        EXPECT_EQ(captor, ::GetCapture()) << loss.name;
        EXPECT_TRUE(same_sequence(PressedThenLost(loss), parent.messages())) << loss.name;
        ::ReleaseCapture();
        ::DestroyWindow(other);
        ::EnableWindow(splitter.m_hWnd, TRUE);
    }
}

class ShortImageList : public StateImage {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, which fills the list from this count.
        imageCount = 1;
        StateImage::SetUp();
    }
};

// One image instead of four: the open image stands in for the pressed one; a missing
// closed image leaves its place in button face. The image still works as a button.
TEST_F(ShortImageList, MissingImagesAreNotDrawn)
{
    Send(WM_LBUTTONDOWN, CPoint(3, 10));
    EXPECT_EQ(kImageColours[0], ImageColour());
    // The button works by the image's size and place, so it toggles even where the image for the
    // new state does not exist.
    Send(WM_LBUTTONUP, CPoint(3, 10));
    EXPECT_FALSE(splitter.IsOpened());
    EXPECT_EQ(kFace, ImageColour());
}

struct CursorCase {
    const char* name;
    bool vertical;
    bool closed;
    bool overImage;
    LPCWSTR cursor;
};

TEST_F(Splitter, CursorShowsTheDirectionOfAnOpenBar)
{
    // The direction arrows stand for a drag that is possible. A closed bar cannot be dragged and
    // the image is a button, so both show the plain arrow.
    const CursorCase cases[] = {
        {"open vertical", true, false, false, IDC_SIZEWE},
        {"open horizontal", false, false, false, IDC_SIZENS},
        {"closed", true, true, false, IDC_ARROW},
        {"over the state image", false, false, true, IDC_ARROW},
    };
    CImageList images;
    FillImages(images, 4);
    for (const CursorCase& c : cases) {
        CSplitterControl splitter;
        splitter.Create(WS_CHILD | WS_VISIBLE, c.vertical ? CRect(200, 20, 205, 300) : CRect(20, 200, 300, 220),
                        Parent(), kId);
        splitter.SetRange(10, 500);
        splitter.SetStateImages(&images, true);
        ::UpdateWindow(splitter.m_hWnd);
        if (c.closed)
            splitter.SetClosedState();
        // WM_SETCURSOR carries no position, so the bar has to learn from an earlier mouse move
        // that the pointer is over its image; (2, 2) lies within the image's first 8 columns.
        if (c.overImage)
            splitter.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(2, 2));
        ::SetCursor(nullptr);
        splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        // System cursors are shared, so loading one again gives the same handle and comparing
        // handles is enough.
        EXPECT_EQ(::LoadCursorW(nullptr, c.cursor), ::GetCursor()) << c.name;
    }
}

// ---------------------------------------------------------------------------------
// Painting

class Painting : public Splitter {
protected:
    static int TextWidth(const std::wstring& text)
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        // The text is measured in DEFAULT_GUI_FONT, so the expected positions hold as long as the
        // bar draws its caption in that font.
        HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        return size.cx;
    }
    // Where the raised strip of a horizontal bar begins: its first highlight pixel on the
    // bar's top row.
    static int StripStart(const ClientPixels& pixels, int barTop)
    {
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.at(x, barTop) == kHighlight)
                return x;
        // No highlight pixel on the row means that there is no strip at all, which the test of the
        // long caption relies on.
        return -1;
    }
    static int DarkPixels(const ClientPixels& pixels, int left, int right)
    {
        int n = 0;
        // Counts the pixels that look like text, with red and green both below 100. The right
        // column is not included, so neighbouring ranges do not overlap.
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = left; x < right; ++x)
                n += GetRValue(pixels.at(x, y)) < 100 && GetGValue(pixels.at(x, y)) < 100 ? 1 : 0;
        return n;
    }

    // A horizontal bar 300 x 20: the strip runs over rows 8 to 12.
    void CreateHorizontal(CSplitterControl& splitter)
    {
        // Create forces a thickness of 5, so the bar is enlarged to 20 rows afterwards to give the
        // strip something around it.
        splitter.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 310, 120), Parent(), kId);
        ::SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 300, 20, SWP_NOMOVE | SWP_NOZORDER);
    }
};

TEST_F(Painting, PlainBarIsARaisedStripOnButtonFace)
{
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    const ClientPixels pixels(splitter.m_hWnd);
    for (int y = 0; y < 20; ++y) {
        // The strip is 5 thick around the middle row 10: row 8 is its light edge, row 12 its dark
        // edge, and the rows between and around are button face.
        const COLORREF expected = y == 8 ? kHighlight : y == 12 ? kShadow : kFace;
        EXPECT_EQ(expected, pixels.at(150, y)) << "row " << y;
    }
    // The strip's ends have edges too: light on the left, dark on the right.
    EXPECT_EQ(kHighlight, pixels.at(0, 10));
    EXPECT_EQ(kShadow, pixels.at(299, 10));
}

TEST_F(Painting, WithoutTheBorderTheStripIsButtonFace)
{
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    splitter.Set3DBorder(false);
    // All 6000 pixels have the one colour, so neither the edges nor anything else may be drawn.
    EXPECT_EQ(300 * 20, ClientPixels(splitter.m_hWnd).count(kFace));
}

struct CaptionCase {
    const wchar_t* caption;
    long number;
    std::wstring shown;  // what the bar must make room for
};

TEST_F(Painting, CaptionWithItsNumberBeforeTheStrip)
{
    // A number of 0 is left out, while a negative one is shown. A number without a caption keeps
    // the space that separates them, so its text starts with a blank, and that blank takes up
    // width.
    const CaptionCase cases[] = {
        {L"Layers", 0, L"Layers"},
        {L"Layers", 12, L"Layers (12)"},
        {L"Layers", -3, L"Layers (-3)"},
        {nullptr, 0, L""},
        {L"", 0, L""},
        {L"", 7, L" (7)"},
    };
    for (const CaptionCase& c : cases) {
        CSplitterControl splitter;
        CreateHorizontal(splitter);
        splitter.SetCaption(c.caption);
        splitter.SetSecondaryCaption(c.number);
        const ClientPixels pixels(splitter.m_hWnd);
        const int width = c.shown.empty() ? 0 : TextWidth(c.shown);
        // The gap of 5 belongs to the text: without a text the strip starts at column 0.
        const int gap = c.shown.empty() ? 0 : 5;
        const std::string name(c.shown.begin(), c.shown.end());
        EXPECT_EQ(width + gap, StripStart(pixels, 8)) << name;
        if (width > 0) {
            // The last column of the gap is still button face, so together with the check above
            // the strip starts exactly there and not earlier.
            EXPECT_EQ(kFace, pixels.at(width + gap - 1, 8)) << name;
            EXPECT_GT(DarkPixels(pixels, 0, width), 10) << name;
        }
        // No text may run into the strip. With no caption this covers the whole bar.
        EXPECT_EQ(0, DarkPixels(pixels, width + gap, 300)) << name;
    }
}

TEST_F(Painting, StateImageThenCaptionThenStrip)
{
    CImageList images;
    FillImages(images, 4);
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    splitter.SetStateImages(&images, true);
    splitter.SetCaption(L"Layers");
    const ClientPixels pixels(splitter.m_hWnd);
    EXPECT_EQ(64, pixels.count(kImageColours[0], 0, 6, 8, 14));  // at y = 10 - 8 / 2
    // Column 10 is in the gap between the image, which ends at 7, and the caption, which starts at
    // 13.
    EXPECT_EQ(kFace, pixels.at(10, 8));
    // Each part adds its own width and a gap of 5: image 8 + 5, then the caption's width + 5.
    EXPECT_EQ(8 + 5 + TextWidth(L"Layers") + 5, StripStart(pixels, 8));
}

TEST_F(Painting, RemovedImagesGiveTheirPlaceBack)
{
    CImageList images;
    FillImages(images, 4);
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    splitter.SetStateImages(&images, true);
    // The image's 8 columns and the gap of 5.
    EXPECT_EQ(13, StripStart(ClientPixels(splitter.m_hWnd), 8));
    splitter.SetStateImages(nullptr, true);
    EXPECT_EQ(0, StripStart(ClientPixels(splitter.m_hWnd), 8));
    // No image, no button: a press starts a drag.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 10));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 10));
    EXPECT_TRUE(splitter.IsOpened());
    // The press at (3, 10) would have hit the image. Now it is an ordinary drag that goes nowhere,
    // so it reports a delta of 0 and the bar stays open.
    EXPECT_TRUE(same_sequence({Clicked(), Sized(0)}, parent.messages()));
}

// A vertical bar has its image at the top, centred across, and the strip below it.
TEST_F(Painting, VerticalBarHasItsStateImageOnTop)
{
    CImageList images;
    FillImages(images, 4);
    CSplitterControl splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(100, 10, 105, 310), Parent(), kId);
    ::SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 20, 300, SWP_NOMOVE | SWP_NOZORDER);
    splitter.SetRange(50, 500);
    splitter.SetStateImages(&images, true);
    ClientPixels pixels(splitter.m_hWnd);
    // The bar is 20 wide, so the image of 8 starts at column 10 - 4 = 6 and covers all 64 pixels
    // up to column 13 in the top 8 rows.
    EXPECT_EQ(64, pixels.count(kImageColours[0], 6, 0, 14, 8));
    EXPECT_EQ(kFace, pixels.at(9, 12));
    // The strip begins at row 8 + 5 = 13 with its light edge; the row above still belongs to the
    // gap.
    EXPECT_EQ(kHighlight, pixels.at(9, 13));
    // Column 15 is to the right of the image, which ends at 13, and the press still works the
    // button: the area that reacts is wider than the picture.
    splitter.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 3));
    splitter.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(15, 3));
    EXPECT_FALSE(splitter.IsOpened());
    EXPECT_EQ(kImageColours[2], ClientPixels(splitter.m_hWnd).at(9, 3));
}

TEST_F(Painting, SameNumberAgainDoesNotRepaint)
{
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    splitter.SetCaption(L"Layers");
    splitter.SetSecondaryCaption(12);
    ::UpdateWindow(splitter.m_hWnd);
    // The bar is fully painted at this point, so an update region can come from nowhere but this
    // call. An owner may set the same count again and again without flicker.
    splitter.SetSecondaryCaption(12);
    EXPECT_FALSE(::GetUpdateRect(splitter.m_hWnd, nullptr, FALSE));
    splitter.SetSecondaryCaption(13);
    EXPECT_TRUE(::GetUpdateRect(splitter.m_hWnd, nullptr, FALSE));
}

TEST_F(Painting, VerticalBarPaintsNoCaption)
{
    CSplitterControl splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(100, 10, 105, 310), Parent(), kId);
    ::SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 20, 300, SWP_NOMOVE | SWP_NOZORDER);
    splitter.SetCaption(L"Layers");
    splitter.SetSecondaryCaption(5);
    const ClientPixels pixels(splitter.m_hWnd);
    // Columns 8 to 12 hold the strip from top to bottom; the rest is button face.
    EXPECT_EQ(kHighlight, pixels.at(8, 0));
    EXPECT_EQ(kShadow, pixels.at(12, 150));
    // The strip takes 5 of the 20 columns, which leaves 6000 - 1500 = 4500 pixels: 8 x 300 = 2400
    // on its left and 7 x 300 = 2100 on its right.
    EXPECT_EQ(20 * 300 - 5 * 300, pixels.count(kFace, 0, 0, 8, 300) + pixels.count(kFace, 13, 0, 20, 300));
    EXPECT_EQ(0, DarkPixels(pixels, 0, 20));
}

TEST_F(Painting, CaptionLongerThanTheBarUsesItUp)
{
    CSplitterControl splitter;
    CreateHorizontal(splitter);
    splitter.SetCaption(std::wstring(100000, L'W').c_str());
    splitter.SetSecondaryCaption(100000);
    const ClientPixels pixels(splitter.m_hWnd);
    // The text takes the whole width, so there is no room for a strip, and a strip of negative
    // width must not be drawn either.
    EXPECT_EQ(-1, StripStart(pixels, 8));
    EXPECT_GT(DarkPixels(pixels, 250, 300), 10);  // the text runs to the end
}

TEST_F(Painting, TransparentBarLeavesItsSurroundings)
{
    CSplitterControl splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 310, 120), Parent(), kId);
    // The style is added after creation, because Create takes no extended style.
    splitter.ModifyStyleEx(0, WS_EX_TRANSPARENT);
    ::SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 300, 20, SWP_NOMOVE | SWP_NOZORDER);
    // Paint something the bar must not cover, then let the bar paint over it.
    ::UpdateWindow(splitter.m_hWnd);
    HDC dc = ::GetDC(splitter.m_hWnd);
    const RECT all{0, 0, 300, 20};
    // A colour used nowhere else in the bar, so finding it later proves that these pixels were
    // left alone.
    HBRUSH marker = ::CreateSolidBrush(RGB(1, 2, 3));
    ::FillRect(dc, &all, marker);
    ::DeleteObject(marker);
    ::ReleaseDC(splitter.m_hWnd, dc);
    ::RedrawWindow(splitter.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const ClientPixels pixels(splitter.m_hWnd);
    // Row 2 lies outside the strip and keeps the marker, while row 8, the strip's light edge, is
    // drawn over it: the bar paints its strip but no background.
    EXPECT_EQ(RGB(1, 2, 3), pixels.at(150, 2));
    EXPECT_EQ(kHighlight, pixels.at(150, 8));
}

// ---------------------------------------------------------------------------------
// Helpers for the owner and a parent that went away

struct MoveCase {
    const char* name;
    void (*change)(CWnd*);
    CRect expected;
};

TEST_F(Splitter, OwnerHelpersMoveThePaneAroundItsAnchor)
{
    // The anchored edge stays and the opposite one moves, so growing by 10 takes the right edge to
    // 210 or the left one to 90. An anchor of the other axis changes nothing. ChangePos takes its
    // first amount off x and adds the second to y: (100, 100) becomes (90, 110).
    const MoveCase cases[] = {
        {"width, left anchored", [](CWnd* w) { CSplitterControl::ChangeWidth(w, 10, CSplitterControl::ANCHOR_LEFT); },
         CRect(100, 100, 210, 150)},
        {"width, right anchored", [](CWnd* w) { CSplitterControl::ChangeWidth(w, 10, CSplitterControl::ANCHOR_RIGHT); },
         CRect(90, 100, 200, 150)},
        {"width, other anchor", [](CWnd* w) { CSplitterControl::ChangeWidth(w, 10, CSplitterControl::ANCHOR_TOP); },
         CRect(100, 100, 200, 150)},
        {"height, top anchored", [](CWnd* w) { CSplitterControl::ChangeHeight(w, -10, CSplitterControl::ANCHOR_TOP); },
         CRect(100, 100, 200, 140)},
        {"height, bottom anchored", [](CWnd* w) { CSplitterControl::ChangeHeight(w, 10, CSplitterControl::ANCHOR_BOTTOM); },
         CRect(100, 90, 200, 150)},
        {"height, other anchor", [](CWnd* w) { CSplitterControl::ChangeHeight(w, 10, CSplitterControl::ANCHOR_LEFT); },
         CRect(100, 100, 200, 150)},
        {"position", [](CWnd* w) { CSplitterControl::ChangePos(w, 10, 10); }, CRect(90, 110, 190, 160)},
    };
    for (const MoveCase& c : cases) {
        CWnd pane;
        // A new pane for each case, so every change starts from the same 100 x 50 rectangle.
        ASSERT_TRUE(pane.Create(L"STATIC", L"", WS_VISIBLE, CRect(100, 100, 200, 150), Parent(), 5));
        c.change(&pane);
        EXPECT_EQ(c.expected, RectInParent(pane.m_hWnd)) << c.name;
    }
    // A null pane is accepted and ignored, so owners can call the helpers before a pane exists.
    CSplitterControl::ChangeWidth(nullptr, 10, CSplitterControl::ANCHOR_LEFT);
    CSplitterControl::ChangePos(nullptr, 1, 1);
}

TEST_F(Splitter, EverythingIsHarmlessOnceTheParentIsGone)
{
    CImageList images;
    FillImages(images, 2);
    CSplitterControl splitter;
    {
        // The inner scope ends the recorder, and with it the parent window, while the splitter
        // object lives on. The bar's window is destroyed as a child, and the framework clears its
        // handle.
        MessageRecorder shortLived({}, 300, 200);
        splitter.Create(WS_CHILD | WS_VISIBLE, CRect(100, 10, 105, 190),
                        CWnd::FromHandle(shortLived.hwnd()), kId);
        ASSERT_NE(nullptr, splitter.m_hWnd);
    }
    EXPECT_EQ(nullptr, splitter.m_hWnd);
    splitter.SetRange(10, 20, -1);
    splitter.SetStateImages(&images, true);
    splitter.SetCaption(L"gone");
    splitter.SetSecondaryCaption(3);
    splitter.SetClosedState();
    // Without a window there is nothing to close, so the call must leave the state at open and not
    // record a close that did not happen.
    EXPECT_TRUE(splitter.IsOpened());
    splitter.SetOpenedState();
    CSplitterControl::ChangeHeight(&splitter, 5, CSplitterControl::ANCHOR_TOP);
    // Creating without a parent makes no window and sends nothing.
    CSplitterControl orphan;
    orphan.Create(WS_CHILD, CRect(0, 0, 5, 100), nullptr, kId);
    EXPECT_EQ(nullptr, orphan.m_hWnd);
    // The same rule for an object that had no window at any time: it has no parent to measure a
    // distance from and none to notify.
    orphan.SetClosedState();
    EXPECT_TRUE(orphan.IsOpened());
}

}  // namespace

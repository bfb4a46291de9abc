// A long report in the scrolling text: the box is up before every line is laid out, and
// what the user does first, or the box's idle time, finds the whole text in place, laid
// out as if it had been given at once.
#include <gtest/gtest.h>

#include <afxpriv.h>
#include <richedit.h>

#include <cstddef>
#include <string>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "handled_message_watch.h"
#include "modal_driver.h"
#include "scrolling_reference.h"
#include "window_pixels.h"

using test_support::HandledMessageWatch;
using test_support::ModalDriver;

namespace {

constexpr int kScrollingTextId = 10000;

std::wstring report(int lines, const std::wstring& feed)
{
    std::wstring text;
    for (int i = 1; i <= lines; ++i)
        text += L"Feature class written: parcels_" + std::to_wstring(i) + feed;
    return text;
}

// One line of words, `characters` long.
std::wstring long_line(std::size_t characters)
{
    std::wstring text;
    while (text.size() < characters)
        text += L"The layer was saved. ";
    text.resize(characters);
    return text;
}

// Read without a message to the control: the state of its scroll bar as drawn.
SCROLLINFO scroll_bar(HWND window, int bar)
{
    SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    return info;
}

// What the user sees of a rich edit and where its caret and view are.
struct TextState {
    std::wstring text;
    SCROLLINFO vertical;
    SCROLLINFO horizontal;
    int firstVisibleLine;
    CHARRANGE selection;
};

TextState state_of(HWND edit)
{
    TextState s{text_of(edit), scroll_bar(edit, SB_VERT), scroll_bar(edit, SB_HORZ),
                static_cast<int>(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0)), {}};
    SendMessageW(edit, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&s.selection));
    return s;
}

void expect_same(const TextState& expected, const TextState& actual)
{
    EXPECT_TRUE(expected.text == actual.text) << "lengths " << expected.text.size() << " and " << actual.text.size();
    EXPECT_EQ(expected.vertical.nMax, actual.vertical.nMax);
    EXPECT_EQ(expected.vertical.nPage, actual.vertical.nPage);
    EXPECT_EQ(expected.vertical.nPos, actual.vertical.nPos);
    EXPECT_EQ(expected.horizontal.nMax, actual.horizontal.nMax);
    EXPECT_EQ(expected.horizontal.nPage, actual.horizontal.nPage);
    EXPECT_EQ(expected.firstVisibleLine, actual.firstVisibleLine);
    EXPECT_EQ(expected.selection.cpMin, actual.selection.cpMin);
    EXPECT_EQ(expected.selection.cpMax, actual.selection.cpMax);
}

// Posts one user action to a text control, as the system would deliver it.
using Action = void (*)(HWND edit);

void drag_thumb_to_bottom(HWND edit) { PostMessageW(edit, WM_VSCROLL, SB_BOTTOM, 0); }

void click_then_page_down(HWND edit)
{
    PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 4));
    PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(8, 4));
    for (int i = 0; i < 3; ++i) {
        PostMessageW(edit, WM_KEYDOWN, VK_NEXT, 1);
        PostMessageW(edit, WM_KEYUP, VK_NEXT, 0xC0000001);
    }
}

void wheel_down(HWND edit)
{
    PostMessageW(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA * 4)), MAKELPARAM(100, 100));
}

struct Case {
    const char* name;
    std::wstring text;
    Action act;
};

bool is_first_paint_of_text(const CWPRETSTRUCT& m, bool seenBefore)
{
    return !seenBefore && m.message == WM_PAINT && GetDlgCtrlID(m.hwnd) == kScrollingTextId;
}

} // namespace

// The first thing the user does, done to the box's control as soon as it has been painted
// (before the box has had any idle time) and to the reference alike, leaves both in the
// same state: the control had the whole text by then, although the box came up with only
// its first page laid out.
TEST(MessageBoxLongReport, FirstUserActionFindsTheWholeText)
{
    const Case cases[] = {
        {"scroll bar to the bottom", report(10000, L"\n"), drag_thumb_to_bottom},
        {"click, then page down", report(3000, L"\r\n"), click_then_page_down},
        {"mouse wheel", report(500, L"\n") + L"last line without a feed", wheel_down},
        {"a long first line, click, then page down", long_line(50000) + L"\n" + report(300, L"\r\n"),
         click_then_page_down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int firstPageMax = -1;
        bool painted = false;
        HandledMessageWatch watch([&](const CWPRETSTRUCT& m) {
            if (!is_first_paint_of_text(m, painted))
                return;
            painted = true;
            firstPageMax = scroll_bar(m.hwnd, SB_VERT).nMax;
            c.act(m.hwnd);   // posted input comes before the modal loop's idle time
        });
        int wholeMax = -1;
        HWND ref = nullptr;
        TextState ours{}, theirs{};
        ModalDriver driver({[&](HWND box) {
                                ref = reference_beside(GetDlgItem(box, kScrollingTextId), c.text);
                                wholeMax = scroll_bar(ref, SB_VERT).nMax;
                                c.act(ref);
                            },
                            [&](HWND box) {
                                ours = state_of(GetDlgItem(box, kScrollingTextId));
                                theirs = state_of(ref);
                                DestroyWindow(ref);
                                PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
                            }});
        const int result = driver.run([&] { return mfc_utils::MessageBoxW(nullptr, c.text, L"Report", MB_OK); });
        EXPECT_EQ(IDCANCEL, result);
        EXPECT_FALSE(driver.ended_by_watchdog());
        ASSERT_TRUE(painted);
        EXPECT_LT(firstPageMax, wholeMax) << "the box was up before its whole text was laid out";
        expect_same(theirs, ours);
    }
}

namespace {

// What the client area shows once what is pending has been painted, and after the whole
// of it has been painted again.
struct Pixels {
    std::vector<COLORREF> shown;
    std::vector<COLORREF> repainted;
};

Pixels pixels_of(HWND edit)
{
    RECT client;
    GetClientRect(edit, &client);
    Pixels p;
    UpdateWindow(edit);
    p.shown = capture_client(edit, client.right, client.bottom);
    InvalidateRect(edit, nullptr, TRUE);
    UpdateWindow(edit);
    p.repainted = capture_client(edit, client.right, client.bottom);
    return p;
}

} // namespace

// Left alone, the box takes in the rest of the text while idle, until it asks for no more
// idle time; the text is then the whole text, in order, laid out as a whole, and the view
// shows all of it that it should (nothing that came in later is missing from the screen).
TEST(MessageBoxLongReport, IdleTimeTakesInTheRest)
{
    // Few enough lines that the scroll range stays below its 16-bit cap. A long line comes
    // in two parts, cut in one case just before its last character and its CR LF.
    const struct {
        const char* name;
        std::wstring text;
    } cases[] = {
        {"many lines", report(4500, L"\n")},
        {"a long line first", long_line(60000) + L"\n" + report(200, L"\n")},
        {"a CR LF just after the cut", std::wstring(4097, L'a') + L"\r\n" + report(200, L"\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int firstPageMax = -1;
        bool painted = false;
        int idleSteps = 0;
        bool done = false;
        TextState ours{}, theirs{};
        Pixels pixels;
        // Looks when the box says that it wants no more idle time.
        HandledMessageWatch watch([&](const CWPRETSTRUCT& m) {
            if (is_first_paint_of_text(m, painted)) {
                painted = true;
                firstPageMax = scroll_bar(m.hwnd, SB_VERT).nMax;
            }
            if (m.message != WM_KICKIDLE || done || !GetDlgItem(m.hwnd, kScrollingTextId))
                return;
            ++idleSteps;
            if (m.lResult != 0)
                return;
            done = true;
            const HWND edit = GetDlgItem(m.hwnd, kScrollingTextId);
            pixels = pixels_of(edit);
            ours = state_of(edit);
            const HWND ref = reference_beside(edit, c.text);
            theirs = state_of(ref);
            DestroyWindow(ref);
            PostMessageW(m.hwnd, WM_COMMAND, IDOK, 0);
        });
        ModalDriver driver({}, 30000);
        EXPECT_EQ(IDOK, driver.run([&] { return mfc_utils::MessageBoxW(nullptr, c.text, L"Report", MB_OK); }));
        ASSERT_TRUE(done) << "after " << idleSteps << " idle steps";
        ASSERT_TRUE(painted);
        EXPECT_LT(firstPageMax, theirs.vertical.nMax) << "the rest came in after the box was up";
        expect_same(theirs, ours);
        ASSERT_FALSE(pixels.shown.empty());
        EXPECT_TRUE(pixels.shown == pixels.repainted) << "the view lacks some of what came in later";
    }
}

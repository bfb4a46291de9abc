// The box on a move to a monitor of another DPI (stubbed): laid out anew from its
// measurements in the message font at that DPI, and as before when it comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "box_session.h"
#include "dpi_stub.h"
#include "font_units.h"

using test_support::ChildWindow;

namespace {

constexpr UINT kWmDpiChanged = 0x02E0;
constexpr int kTextId = 0xFFFF;

// The message carries the DPI in both halves of wParam and a window rectangle in lParam.
// SendMessageW returns only once the box has handled it, so the caller can inspect the new layout
// straight away.
void send_dpi_changed(HWND box, UINT dpi)
{
    RECT window{};
    ::GetWindowRect(box, &window);   // where it is; the box sizes itself
    ::SendMessageW(box, kWmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&window));
}

// Measures the font the control itself reports through WM_GETFONT. A window DC does not take that
// font on by itself, so it is selected first, and the old one goes back before the release.
int cell_height(HWND window)
{
    HDC dc = ::GetDC(window);
    const HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(window, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    return metrics.tmHeight;
}

void expect_rect(const RECT& actual, int left, int top, int width, int height)
{
    EXPECT_EQ(left, actual.left);
    EXPECT_EQ(top, actual.top);
    EXPECT_EQ(width, actual.right - actual.left);
    EXPECT_EQ(height, actual.bottom - actual.top);
}

void expect_same(const BoxView& expected, const BoxView& actual)
{
    EXPECT_EQ(expected.client.cx, actual.client.cx);
    EXPECT_EQ(expected.client.cy, actual.client.cy);
    EXPECT_TRUE(::EqualRect(&expected.window, &actual.window));
    // A mismatch ends this function, as the loop below indexes both lists by one count; the caller
    // carries on.
    ASSERT_EQ(expected.children.size(), actual.children.size());
    for (std::size_t i = 0; i < expected.children.size(); ++i) {
        EXPECT_EQ(expected.children[i].id, actual.children[i].id);
        EXPECT_TRUE(::EqualRect(&expected.children[i].rect, &actual.children[i].rect)) << "child " << i;
    }
    EXPECT_EQ(expected.defaultId, actual.defaultId);
    EXPECT_EQ(expected.focusId, actual.focusId);
}

struct BoxCase {
    const char* name;
    const wchar_t* text;
    UINT type;
};

const BoxCase kBoxes[] = {
    {"one line and OK", L"The quick brown fox", MB_OK},
    {"icon and three buttons, the second the default", L"Save the changes to the document?",
     MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2},
};

class MessageBoxDpiChange : public ::testing::TestWithParam<BoxCase> {};

TEST_P(MessageBoxDpiChange, LaysItselfOutAgainAtTheNewDpiAndBack)
{
    const BoxCase& c = GetParam();
    const UINT base = test_support::screen_dpi();
    const UINT moved = base * 3 / 2;
    test_support::DpiStub stub(base);
    BoxView moved_view, back_view;
    int heightBefore = 0, heightMoved = 0;
    const BoxSession s = run_box(library_box(nullptr, c.text, L"C", c.type),
                                 {[&](HWND box) {
                                      heightBefore = cell_height(::GetDlgItem(box, IDOK) ? ::GetDlgItem(box, IDOK)
                                                                                         : ::GetDlgItem(box, IDYES));
                                      // The stub changes before the message goes out, so that its
                                      // DPI and the one in the message agree while the box handles
                                      // it.
                                      stub.set(moved);
                                      send_dpi_changed(box, moved);
                                      moved_view = inspect_box(box);
                                      heightMoved = cell_height(moved_view.buttons.at(0).handle);
                                      stub.set(base);
                                      send_dpi_changed(box, base);
                                      back_view = inspect_box(box);
                                  },
                                  press_key(VK_ESCAPE)});
    // The step above fills in the views and heights, so nothing is compared unless the steps ran.
    ASSERT_FALSE(s.watchdog);
    ASSERT_EQ(3u, s.stepsRun);

    // 1.5 times as tall, within a pixel.
    EXPECT_LE(std::abs(2 * heightMoved - 3 * heightBefore), 2) << heightBefore << " then " << heightMoved;
    // The layout rules of the box, in the message font at the new DPI.
    const FontUnits u(moved);
    const int W = moved_view.client.cx;
    const int H = moved_view.client.cy;
    const int buttons = static_cast<int>(moved_view.buttons.size());
    ASSERT_EQ(s.view.buttons.size(), moved_view.buttons.size());
    for (int i = 0; i < buttons; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        // The pitch is rounded once and then multiplied: with a base width of 7, dx(62) is 109 and
        // the third button starts 218 pixels right of the first, where dx(124) would give 217.
        const int left = W / 2 - u.dx(62 * buttons - 4) / 2 + i * u.dx(62);
        expect_rect(moved_view.buttons[i].rect, left, H - u.dy(22), u.dx(58), u.dy(14));
    }
    // An icon's static can have the same id, so the search also asks for text that is not empty.
    const ChildWindow* text = nullptr;
    for (const ChildWindow& child : moved_view.children)
        if (child.id == kTextId && child.className == L"Static" && !child.text.empty())
            text = &child;
    ASSERT_NE(nullptr, text);
    const SIZE t = u.message_extent(c.text);
    EXPECT_EQ(u.dy(7), text->rect.top);
    EXPECT_EQ(t.cx, text->rect.right - text->rect.left);
    EXPECT_EQ(t.cy, text->rect.bottom - text->rect.top);
    // The icon counts 32 pixels at either DPI. With a base height of 24, one line of text gives 42
    // + 24 + 30 + 42 = 138, or 146 with the icon, which is then the taller.
    EXPECT_EQ(u.dy(14) + std::max<int>(t.cy, s.view.icon ? 32 : 0) + u.dy(10) + u.dy(14), H);
    EXPECT_EQ(s.view.defaultId, moved_view.defaultId);
    EXPECT_EQ(s.view.focusId, moved_view.focusId);

    // Rectangles must match to the pixel, so rounding left over from the move would show here.
    expect_same(s.view, back_view);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxDpiChange, ::testing::ValuesIn(kBoxes), [](const auto& info) {
    // GoogleTest accepts letters, digits and underscores in these names and needs them unique; a
    // case name with other punctuation has to be handled in the loop too.
    std::string name = info.param.name;
    for (char& ch : name)
        if (ch == ' ' || ch == ',')
            ch = '_';
    return name;
});

} // namespace

// The box's geometry, computed here from the system's message and caption fonts.
#include <gtest/gtest.h>

#include <richedit.h>

#include <algorithm>
#include <string>

#include "box_session.h"
#include "creation_log.h"
#include "font_units.h"
#include "window_pixels.h"

using test_support::ChildWindow;

namespace {

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0xFFFF;
constexpr int kScrollingTextId = 10000;

void expect_rect(const RECT& actual, int left, int top, int width, int height)
{
    EXPECT_EQ(left, actual.left);
    EXPECT_EQ(top, actual.top);
    EXPECT_EQ(width, actual.right - actual.left);
    EXPECT_EQ(height, actual.bottom - actual.top);
}

BoxView show_and_look(const std::wstring& text, const std::wstring& caption, UINT type)
{
    const BoxSession s = run_box(library_box(nullptr, text, caption, type), {press_key(VK_ESCAPE)});
    EXPECT_FALSE(s.watchdog);
    return s.view;
}

int scroll_room_y() { return MulDiv(GetSystemMetrics(SM_CYHSCROLL), 3, 2); }
int scroll_room_x() { return MulDiv(GetSystemMetrics(SM_CXHSCROLL), 3, 2); }

class MessageBoxLayout : public ::testing::Test {
protected:
    FontUnits u;
    const int btnW = u.dx(58);
    const int btnH = u.dy(14);
};

} // namespace

// One OK button and one line without an icon: margins, the 10-unit gap before the text,
// the button centred at the bottom.
TEST_F(MessageBoxLayout, PlainTextBox)
{
    const std::wstring text = L"The quick brown fox";
    const BoxView view = show_and_look(text, L"C", MB_OK);
    const SIZE t = u.message_extent(text);
    // The text, after the 10-unit gap, keeps a right margin of 7 units.
    const int W = std::max<int>(std::max<int>(btnW, t.cx) + u.dy(14), u.dx(7) + u.dx(10) + t.cx + u.dx(7));
    const int H = u.dy(14) + t.cy + u.dy(10) + btnH;
    EXPECT_EQ(W, view.client.cx);
    EXPECT_EQ(H, view.client.cy);
    EXPECT_EQ(L"C", view.caption);

    ASSERT_EQ(2u, view.children.size());
    const ChildWindow& label = view.children[0];
    EXPECT_EQ(L"Static", label.className);
    EXPECT_EQ(kTextId, label.id);
    EXPECT_EQ(text, label.text);
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE), label.style & (WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP));
    EXPECT_EQ(static_cast<DWORD>(SS_LEFT), label.style & SS_TYPEMASK);
    expect_rect(label.rect, u.dx(7) + u.dx(10), u.dy(7), t.cx, t.cy);

    ASSERT_EQ(1u, view.buttons.size());
    expect_rect(view.buttons[0].rect, W / 2 - btnW / 2, H - u.dy(22), btnW, btnH);
}

// Icon at (8, 8) units in its own size, text after it and the gap, three buttons of
// 58 units at a pitch of 62.
TEST_F(MessageBoxLayout, IconAndButtonRow)
{
    const std::wstring text = L"Save the changes to the document?";
    const BoxView view = show_and_look(text, L"Question", MB_YESNOCANCEL | MB_ICONQUESTION);
    const int iconW = GetSystemMetrics(SM_CXICON), iconH = GetSystemMetrics(SM_CYICON);
    const SIZE t = u.message_extent(text);
    const int buttonsW = u.dx(62 * 3 - 4);
    const int W = std::max<int>(buttonsW, t.cx + iconW + u.dx(10)) + u.dy(14);
    const int H = u.dy(14) + std::max<int>(iconH, t.cy) + u.dy(10) + btnH;
    EXPECT_EQ(W, view.client.cx);
    EXPECT_EQ(H, view.client.cy);

    ASSERT_GE(view.children.size(), 2u);
    const ChildWindow& icon = view.children[0];
    EXPECT_EQ(kIconId, icon.id);
    EXPECT_EQ(static_cast<DWORD>(SS_ICON), icon.style & SS_TYPEMASK);
    expect_rect(icon.rect, u.dx(8), u.dy(8), iconW, iconH);
    EXPECT_EQ(LoadIconW(nullptr, IDI_QUESTION), view.icon);

    const ChildWindow& label = view.children[1];
    EXPECT_EQ(kTextId, label.id);
    expect_rect(label.rect, u.dx(7) + u.dx(10) + iconW, u.dy(7), t.cx, t.cy);

    ASSERT_EQ(3u, view.buttons.size());
    const int x0 = W / 2 - buttonsW / 2;
    for (int i = 0; i < 3; ++i)
        expect_rect(view.buttons[i].rect, x0 + i * u.dx(62), H - u.dy(22), btnW, btnH);
}

// Lines are cut at line feeds and at carriage returns without one; an empty line is
// measured as "I".
TEST_F(MessageBoxLayout, TextLinesAndTheirExtent)
{
    const struct {
        std::wstring text;
        std::vector<std::wstring> measuredAs;
    } cases[] = {
        {L"one", {L"one"}},
        {L"two\n\nwords", {L"two", L"I", L"words"}},
        {L"\n", {L"I", L"I"}},
        {L"x\r\ny", {L"x\r", L"y"}},
        {L"x\ry", {L"x", L"y"}},
        {L"x\r\r\ny\r", {L"x", L"\r", L"y", L"I"}},
        {L"trailing\n", {L"trailing", L"I"}},
        {L"\n\n\nWWWWWWW\n", {L"I", L"I", L"I", L"WWWWWWW", L"I"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text.begin(), c.text.end())));
        SIZE expected{0, 0};
        for (const std::wstring& line : c.measuredAs) {
            const SIZE s = u.message_extent(line);
            expected.cx = std::max(expected.cx, s.cx);
            expected.cy += s.cy;
        }
        const BoxView view = show_and_look(c.text, L"", MB_OK);
        const ChildWindow* label = view.child(kTextId);
        ASSERT_NE(nullptr, label);
        EXPECT_EQ(c.text, label->text);
        EXPECT_EQ(expected.cx, label->width());
        EXPECT_EQ(expected.cy, label->height());
        EXPECT_EQ(u.dy(14) + expected.cy + u.dy(10) + btnH, view.client.cy);
    }
}

// Without text there is no text control and no gap above the buttons.
TEST_F(MessageBoxLayout, EmptyText)
{
    const BoxView plain = show_and_look(L"", L"", MB_OKCANCEL);
    EXPECT_EQ(u.dx(62 * 2 - 4) + u.dy(14), plain.client.cx);
    EXPECT_EQ(u.dy(14) + btnH, plain.client.cy);
    EXPECT_EQ(2u, plain.children.size());
    EXPECT_EQ(plain.buttons.size(), plain.children.size());

    const BoxView withIcon = show_and_look(L"", L"", MB_OK | MB_ICONHAND);
    const int iconH = GetSystemMetrics(SM_CYICON);
    EXPECT_EQ(u.dy(14) + iconH + u.dy(10) + btnH, withIcon.client.cy);
    ASSERT_EQ(2u, withIcon.children.size());
    EXPECT_EQ(static_cast<DWORD>(SS_ICON), withIcon.children[0].style & SS_TYPEMASK);
}

// A caption wider than the content widens the box to fit it and two caption heights;
// a caption too long for that stops at two thirds of the screen and keeps the buttons
// in sight.
TEST_F(MessageBoxLayout, CaptionWidensTheBox)
{
    const std::wstring caption(40, L'W');
    const int captionW = u.caption_extent(caption).cx + 2 * GetSystemMetrics(SM_CYCAPTION);
    ASSERT_LT(captionW, max_box_client().cx);
    const BoxView view = show_and_look(L"x", caption, MB_OK);
    EXPECT_EQ(captionW, view.client.cx);
    expect_rect(view.buttons.at(0).rect, captionW / 2 - btnW / 2, view.client.cy - u.dy(22), btnW, btnH);
    EXPECT_EQ(L"Static", view.children.at(0).className);

    const std::wstring endless(10000, L'C');
    const BoxView wide = show_and_look(L"x", endless, MB_OK);
    const int maxW = max_box_client().cx;
    EXPECT_EQ(maxW, wide.client.cx);
    EXPECT_EQ(L"Static", wide.children.at(0).className) << "a caption does not make the text scroll";
    const RECT& ok = wide.buttons.at(0).rect;
    EXPECT_EQ(maxW / 2 - btnW / 2, ok.left);
    EXPECT_GE(wide.window.left, 0);
    EXPECT_LE(wide.window.right, GetSystemMetrics(SM_CXSCREEN));
}

namespace {

COLORREF pixel_of(HWND window, POINT at)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 1, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, 1, 1, source, at.x, at.y, SRCCOPY);
    GdiFlush();
    const DWORD bgrx = *static_cast<DWORD*>(bits) & 0xFFFFFF;
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return RGB(GetBValue(bgrx), GetGValue(bgrx), GetRValue(bgrx));   // DIB order is blue first
}

std::wstring without_carriage_returns(std::wstring text)
{
    text.erase(std::remove(text.begin(), text.end(), L'\r'), text.end());
    return text;
}

struct ScrollingView {
    BoxView view;
    DWORD createdStyle = 0;
    bool readOnly = false;
    bool plainText = false;
    COLORREF background = 0;
};

ScrollingView show_scrolling(const std::wstring& text, UINT type)
{
    ScrollingView result;
    test_support::CreationLog log;
    const BoxSession s = run_box(library_box(nullptr, text, L"", type),
                                 {[&](HWND box) {
                                      HWND edit = GetDlgItem(box, kScrollingTextId);
                                      if (!edit)
                                          return;
                                      result.readOnly = SendMessageW(edit, EM_GETOPTIONS, 0, 0) & ECO_READONLY;
                                      result.plainText = SendMessageW(edit, EM_GETTEXTMODE, 0, 0) & TM_PLAINTEXT;
                                      RECT client;
                                      GetClientRect(edit, &client);
                                      result.background = pixel_of(edit, {client.right - 4, client.bottom - 4});
                                  },
                                  press_key(VK_ESCAPE)});
    EXPECT_FALSE(s.watchdog);
    EXPECT_EQ(IDCANCEL, s.result);
    result.view = s.view;
    for (const auto& created : log.windows())
        if (created.id == kScrollingTextId)
            result.createdStyle = created.style;
    return result;
}

} // namespace

// Text wider than two thirds of the screen: the box is that wide, grows by one and a
// half scroll bars in height, and shows the text in a read-only plain-text rich edit
// with both scroll bars on the button-face colour.
TEST_F(MessageBoxLayout, TooWideTextScrolls)
{
    const std::wstring text(300, L'W');
    const SIZE t = u.message_extent(text);
    const SIZE max = max_box_client();
    ASSERT_GT(t.cx, max.cx);
    ASSERT_NE(GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOW)) << "the colour check needs two colours";

    const ScrollingView s = show_scrolling(text, MB_OK | MB_ICONASTERISK);
    const int W = max.cx;
    const int H = u.dy(14) + std::max<int>(t.cy, GetSystemMetrics(SM_CYICON)) + u.dy(10) + btnH + scroll_room_y();
    EXPECT_EQ(W, s.view.client.cx);
    EXPECT_EQ(H, s.view.client.cy);
    for (const ChildWindow& c : s.view.children) {
        if (c.className == L"Static") {
            EXPECT_EQ(static_cast<DWORD>(SS_ICON), c.style & SS_TYPEMASK) << "the only static is the icon";
        }
    }

    const ChildWindow* edit = s.view.child(kScrollingTextId);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(0, _wcsicmp(L"RichEdit20W", edit->className.c_str())) << edit->className;
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_READONLY |
                                 ES_MULTILINE),
              s.createdStyle);
    EXPECT_TRUE(s.readOnly);
    EXPECT_TRUE(s.plainText);
    EXPECT_EQ(text, without_carriage_returns(edit->text));
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), s.background);
    const int left = u.dx(7) + u.dx(10) + GetSystemMetrics(SM_CXICON);
    expect_rect(edit->rect, left, u.dy(7), W - u.dx(7) - left, H - u.dx(7) - u.dx(24) - u.dy(7));
    expect_rect(s.view.buttons.at(0).rect, W / 2 - btnW / 2, H - u.dy(22), btnW, btnH);
}

// Text taller than two thirds of the screen: the box is that tall and one and a half
// scroll bars wider than its content; both at once give the largest box.
TEST_F(MessageBoxLayout, TooTallTextScrolls)
{
    std::wstring text;
    for (int i = 0; i < 100; ++i)
        text += L"line " + std::to_wstring(i) + L"\n";
    text += L"last";
    const SIZE widest = u.message_extent(L"line 99");
    const SIZE max = max_box_client();

    const ScrollingView tall = show_scrolling(text, MB_OK);
    const int W = std::max<int>(btnW, widest.cx) + u.dy(14) + scroll_room_x();
    EXPECT_EQ(W, tall.view.client.cx);
    EXPECT_EQ(max.cy, tall.view.client.cy);
    const ChildWindow* edit = tall.view.child(kScrollingTextId);
    ASSERT_NE(nullptr, edit);
    EXPECT_EQ(text, without_carriage_returns(edit->text));
    EXPECT_EQ(0x50B00804u, tall.createdStyle);
    expect_rect(edit->rect, u.dx(17), u.dy(7), W - u.dx(7) - u.dx(17), max.cy - u.dx(7) - u.dx(24) - u.dy(7));
    EXPECT_TRUE(tall.readOnly && tall.plainText);

    const ScrollingView both = show_scrolling(text + std::wstring(300, L'W'), MB_OK);
    EXPECT_EQ(max.cx, both.view.client.cx);
    EXPECT_EQ(max.cy, both.view.client.cy);
    EXPECT_NE(nullptr, both.view.child(kScrollingTextId));
}

namespace {

// Which pixels of a text control's client area carry ink (differ from its top-left pixel).
std::vector<bool> ink_of(const std::vector<COLORREF>& pixels)
{
    std::vector<bool> ink;
    for (COLORREF p : pixels)
        ink.push_back(p != pixels.front());
    return ink;
}

// The ink of `text` drawn the way a left-aligned static shows text as given (word breaks,
// tabs expanded, no mnemonics), in the message font, on a `width` x `height` area.
std::vector<bool> drawn_as_given(const std::wstring& text, int width, int height)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC screen = GetDC(nullptr);
    const HDC dc = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    const HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ oldBitmap = SelectObject(dc, dib);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    RECT area{0, 0, width, height};
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    GdiFlush();
    std::vector<bool> ink;
    const auto* pixels = static_cast<const DWORD*>(bits);
    for (int i = 0; i < width * height; ++i)
        ink.push_back((pixels[i] & 0xFFFFFF) != 0xFFFFFF);
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(dib);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    DeleteObject(font);
    return ink;
}

} // namespace

// The plain text shows every character as given: ampersands are no mnemonics, tabs take
// their expanded room, and nothing wraps or is cut off.
TEST_F(MessageBoxLayout, PlainTextShowsTheTextAsGiven)
{
    // Abort, Retry, Ignore make the box wider than the first texts.
    const struct {
        std::wstring text;
        UINT type;
    } cases[] = {
        {L"Roads & Rivers", MB_ABORTRETRYIGNORE},
        {L"R&D && Sales&", MB_ABORTRETRYIGNORE},
        {L"Name:\tParcels\tsaved\nOwner:\tCounty", MB_ABORTRETRYIGNORE},
        {L"\tIndented & tabbed\n\n&last", MB_ABORTRETRYIGNORE},
        // Wider than OK: the text alone sets the width.
        {L"Save the edits to WWW", MB_OK},
        {L"Name:\tParcels\tsaved\nOwner:\tCounty", MB_OK},
        {L"Mmmmmmmmmmmmmmmmmmmmmmmmmmmmm\nW", MB_OK},
        {L"first\rsecond", MB_ABORTRETRYIGNORE},
        {L"first\r\r\nsecond", MB_ABORTRETRYIGNORE},
        {L"first\r\nsecond", MB_ABORTRETRYIGNORE},
        {L"first\rsecond\r", MB_ABORTRETRYIGNORE},
    };
    for (const auto& c : cases) {
        const std::wstring& text = c.text;
        SCOPED_TRACE(::testing::PrintToString(std::string(text.begin(), text.end())));
        std::vector<bool> shown;
        SIZE size{};
        const BoxSession s = run_box(library_box(nullptr, text, L"", c.type),
                                     {[&](HWND box) {
                                          const HWND label = GetDlgItem(box, kTextId);
                                          size = test_support::client_size(label);
                                          shown = ink_of(capture_client(label, size.cx, size.cy));
                                      },
                                      post_command(IDABORT), post_command(IDOK)});
        EXPECT_FALSE(s.watchdog);
        ASSERT_GT(size.cx, 0);
        // Columns and rows beyond the control: ink there would have been cut off.
        const int width = size.cx + 40;
        const std::vector<bool> large = drawn_as_given(text, width, size.cy + 40);
        std::vector<bool> expected;
        bool cutOff = false;
        for (int y = 0; y < size.cy + 40; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool inked = large[static_cast<std::size_t>(y * width + x)];
                if (x < size.cx && y < size.cy)
                    expected.push_back(inked);
                else
                    cutOff = cutOff || inked;
            }
        }
        EXPECT_FALSE(cutOff) << "the control is smaller than its text";
        EXPECT_TRUE(expected == shown) << "the control shows something else than the text as given";
    }
}

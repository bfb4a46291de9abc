// The library's dialogs on a move to a monitor of another DPI: WM_DPICHANGED (with the
// window's DPI stubbed, since nothing else changes it here) scales every child window and
// the template's font, child dialogs follow their parent, and moving back gives the
// original layout and font.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <mfc_utils/mfc_utils.h>

#include "dpi_stub.h"
#include "process_figures.h"
#include "progress_fixture.h"
#include "wizard_test_ids.h"

namespace {

constexpr UINT kWmDpiChanged = 0x02E0;

class Page : public mfc_utils::CWizardBasePage {
public:
    unsigned int template_id() override { return IDD_TEST_PAGE; }
};

class Wizard : public mfc_utils::CWizardBaseDlg {
public:
    Wizard() : CWizardBaseDlg(IDD_TEST_WIZARD, nullptr)
    {
        set_ids(IDC_BACK, IDC_NEXT, IDC_PAGES);
        add_page(new Page);
        add_page(new Page);
    }
};

class Inner : public mfc_utils::CPlaceheldBaseDlg {
public:
    unsigned int template_id() override { return IDD_TEST_INNER; }
};

class Outer : public mfc_utils::CPlaceholderBaseDlg {
public:
    Outer() : CPlaceholderBaseDlg(IDD_TEST_OUTER, nullptr)
    {
        set_ids(IDC_PLACEHOLDER);
        put_held_ctrl(new Inner);
    }
};

// The visible child dialog of `parent`, or null.
HWND child_dialog(HWND parent)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[16] = {};
        ::GetClassNameW(child, name, 16);
        if (std::wstring(name) == L"#32770" && ::IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// A dialog under test: the top-level window that gets WM_DPICHANGED and the dialog whose
// layout is checked (the same one, or a child dialog of it).
struct Opened {
    std::shared_ptr<void> keep;   // the objects; the windows go with them
    HWND top = nullptr;
    HWND dialog = nullptr;
};

template <class Dialog>
Opened open_modeless(UINT templateId, bool checkChild)
{
    auto dialog = std::make_shared<Dialog>();
    if (!dialog->Create(templateId, nullptr))
        return {};
    dialog->ShowWindow(SW_SHOWNA);
    return {dialog, dialog->m_hWnd, checkChild ? child_dialog(dialog->m_hWnd) : dialog->m_hWnd};
}

template <class Progress>
Opened open_progress()
{
    struct Held {
        progress_test::Window owner;
        progress_test::Opened<Progress> opened;
    };
    auto held = std::make_shared<Held>();
    held->opened = progress_test::open<Progress>(held->owner.hwnd());
    return {held, held->opened.window, held->opened.window};
}

struct Kind {
    const char* name;
    std::function<Opened()> open;
};

const Kind kKinds[] = {
    {"wizard", [] { return open_modeless<Wizard>(IDD_TEST_WIZARD, false); }},
    {"wizard page", [] { return open_modeless<Wizard>(IDD_TEST_WIZARD, true); }},
    {"placeholder dialog", [] { return open_modeless<Outer>(IDD_TEST_OUTER, false); }},
    {"inner dialog", [] { return open_modeless<Outer>(IDD_TEST_OUTER, true); }},
    {"single progress", [] { return open_progress<mfc_utils::ProgressDlg>(); }},
    {"double progress", [] { return open_progress<mfc_utils::MultiProgressDlg>(); }},
};

HFONT font_of(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

int cell_height(HFONT font)
{
    HDC dc = ::GetDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, font);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, previous);
    ::ReleaseDC(nullptr, dc);
    return metrics.tmHeight;
}

struct Child {
    HWND window;
    RECT rect;   // in the dialog's client coordinates
    HFONT font;
};

std::vector<Child> children_of(HWND dialog)
{
    std::vector<Child> children;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        children.push_back({child, rect, font_of(child)});
    }
    return children;
}

// The window rectangle of `top` with its client area scaled to `dpi`, where it is.
RECT suggested_rect(HWND top, UINT dpi, UINT from)
{
    RECT window{}, client{};
    ::GetWindowRect(top, &window);
    ::GetClientRect(top, &client);
    RECT frame{0, 0, ::MulDiv(client.right, dpi, from), ::MulDiv(client.bottom, dpi, from)};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(top, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(top, GWL_EXSTYLE)));
    return {window.left, window.top, window.left + frame.right - frame.left, window.top + frame.bottom - frame.top};
}

void change_dpi(test_support::DpiStub& stub, HWND top, UINT dpi, UINT from)
{
    stub.set(dpi);
    RECT suggested = suggested_rect(top, dpi, from);
    ::SendMessageW(top, kWmDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

::testing::AssertionResult within_a_pixel(int expected, int actual, const char* what)
{
    if (actual >= expected - 1 && actual <= expected + 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << ": expected " << expected << " within a pixel, got " << actual;
}

::testing::AssertionResult one_and_a_half_times(int before, int after)
{
    if (2 * after >= 3 * before - 2 && 2 * after <= 3 * before + 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "font " << before << " then " << after << " pixels tall";
}

// Text of buttons and labels in their own font against their client area.
::testing::AssertionResult text_fits(HWND control)
{
    wchar_t name[32] = {}, text[256] = {};
    ::GetClassNameW(control, name, 32);
    const std::wstring kind(name);
    const int length = ::GetWindowTextW(control, text, 256);
    if ((kind != L"Button" && kind != L"Static") || length == 0)
        return ::testing::AssertionSuccess();
    HDC dc = ::GetDC(control);
    const HGDIOBJ previous = ::SelectObject(dc, font_of(control));
    RECT measured{};
    ::DrawTextW(dc, text, length, &measured, DT_CALCRECT | DT_SINGLELINE);
    ::SelectObject(dc, previous);
    ::ReleaseDC(control, dc);
    RECT client{};
    ::GetClientRect(control, &client);
    if (measured.right <= client.right && measured.bottom <= client.bottom)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "text " << measured.right << " x " << measured.bottom
                                         << " in " << client.right << " x " << client.bottom;
}

class DialogDpiChange : public ::testing::TestWithParam<Kind> {};

TEST_P(DialogDpiChange, ScalesTo144AndBackTo96)
{
    const UINT base = test_support::screen_dpi();
    const UINT moved = base * 3 / 2;
    const Opened opened = GetParam().open();
    ASSERT_NE(nullptr, opened.dialog);
    const HFONT templateFont = font_of(opened.dialog);
    ASSERT_NE(nullptr, templateFont);
    const std::vector<Child> before = children_of(opened.dialog);
    ASSERT_FALSE(before.empty());
    RECT topBefore{};
    ::GetWindowRect(opened.top, &topBefore);

    test_support::DpiStub stub(base);
    change_dpi(stub, opened.top, moved, base);
    const HFONT font = font_of(opened.dialog);
    ASSERT_NE(templateFont, font);
    EXPECT_TRUE(one_and_a_half_times(cell_height(templateFont), cell_height(font)));
    const std::vector<Child> after = children_of(opened.dialog);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i) + " (id " + std::to_string(::GetDlgCtrlID(before[i].window)) + ")");
        const RECT& b = before[i].rect;
        const RECT& a = after[i].rect;
        EXPECT_TRUE(within_a_pixel(::MulDiv(b.left, moved, base), a.left, "left"));
        EXPECT_TRUE(within_a_pixel(::MulDiv(b.top, moved, base), a.top, "top"));
        EXPECT_TRUE(within_a_pixel(::MulDiv(b.right - b.left, moved, base), a.right - a.left, "width"));
        EXPECT_TRUE(within_a_pixel(::MulDiv(b.bottom - b.top, moved, base), a.bottom - a.top, "height"));
        if (before[i].font == templateFont) {
            EXPECT_EQ(font, after[i].font);
        }
        EXPECT_TRUE(text_fits(after[i].window));
    }

    change_dpi(stub, opened.top, base, moved);
    EXPECT_EQ(templateFont, font_of(opened.dialog));
    const std::vector<Child> back = children_of(opened.dialog);
    ASSERT_EQ(before.size(), back.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        EXPECT_TRUE(::EqualRect(&before[i].rect, &back[i].rect));
        EXPECT_EQ(before[i].font, back[i].font);
    }
    RECT topBack{};
    ::GetWindowRect(opened.top, &topBack);
    EXPECT_TRUE(::EqualRect(&topBefore, &topBack));
}

// The font of a dialog that goes at another DPI is deleted once, with the window, and so
// is the dialog manager's: many moves and dialogs later the GDI headroom is the same.
TEST_P(DialogDpiChange, ManyChangesAndDialogsLeaveTheGdiHeadroomAsItWas)
{
    const UINT base = test_support::screen_dpi();
    auto cycle = [&] {
        const Opened opened = GetParam().open();
        test_support::DpiStub stub(base);
        for (int i = 0; i < 10; ++i) {
            change_dpi(stub, opened.top, base * 3 / 2, base);
            change_dpi(stub, opened.top, base, base * 3 / 2);
        }
        change_dpi(stub, opened.top, base * 2, base);   // goes at another DPI
    };
    cycle();   // first use: the system's caches fill
    const long before = test_support::gdi_headroom();
    constexpr long kCycles = 10;
    for (long i = 0; i < kCycles; ++i)
        cycle();
    // A progress dialog's clip plays on a thread of its own, which may hold one object of
    // its own at either count; a font lost per change or per dialog is kCycles or more.
    const long lost = before - test_support::gdi_headroom();
    EXPECT_LT(lost, kCycles) << lost << " GDI objects lost over " << kCycles << " dialogs";
}

// The font made for the new DPI and the dialog manager's font both go with the dialog.
TEST_P(DialogDpiChange, BothFontsGoWithTheDialog)
{
    const UINT base = test_support::screen_dpi();
    Opened opened = GetParam().open();
    ASSERT_NE(nullptr, opened.dialog);
    const HFONT templateFont = font_of(opened.dialog);
    HFONT font = nullptr;
    {
        test_support::DpiStub stub(base);
        change_dpi(stub, opened.top, base * 3 / 2, base);
        font = font_of(opened.dialog);
    }
    ASSERT_NE(templateFont, font);
    ASSERT_EQ(DWORD(OBJ_FONT), ::GetObjectType(font));
    opened.keep.reset();
    EXPECT_FALSE(::IsWindow(opened.top));
    EXPECT_EQ(0u, ::GetObjectType(font));
    EXPECT_EQ(0u, ::GetObjectType(templateFont));
}

INSTANTIATE_TEST_SUITE_P(Kinds, DialogDpiChange, ::testing::ValuesIn(kKinds), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == ' ')
            c = '_';
    return name;
});

// A page made after the wizard moved is laid out at the wizard's DPI, as the first page
// was on the move.
TEST(WizardDpiChange, APageMadeAfterAMoveComesUpAtTheNewDpi)
{
    const UINT base = test_support::screen_dpi();
    const UINT moved = base * 3 / 2;
    Opened opened = open_modeless<Wizard>(IDD_TEST_WIZARD, true);
    ASSERT_NE(nullptr, opened.dialog);
    const HWND first = opened.dialog;
    const std::vector<Child> original = children_of(first);
    const int originalHeight = cell_height(font_of(first));

    test_support::DpiStub stub(base);
    change_dpi(stub, opened.top, moved, base);
    ::SendMessageW(opened.top, WM_COMMAND, MAKEWPARAM(IDC_NEXT, BN_CLICKED), 0);
    const HWND second = child_dialog(opened.top);
    ASSERT_NE(nullptr, second);
    ASSERT_NE(first, second);

    RECT firstRect{}, secondRect{};
    ::GetWindowRect(first, &firstRect);
    ::GetWindowRect(second, &secondRect);
    // The first page was scaled, the second laid into the scaled placeholder.
    EXPECT_TRUE(within_a_pixel(firstRect.left, secondRect.left, "page left"));
    EXPECT_TRUE(within_a_pixel(firstRect.top, secondRect.top, "page top"));
    EXPECT_TRUE(within_a_pixel(firstRect.right, secondRect.right, "page right"));
    EXPECT_TRUE(within_a_pixel(firstRect.bottom, secondRect.bottom, "page bottom"));
    EXPECT_TRUE(one_and_a_half_times(originalHeight, cell_height(font_of(second))));
    const std::vector<Child> laid = children_of(second);
    ASSERT_EQ(original.size(), laid.size());
    for (std::size_t i = 0; i < original.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        const RECT& o = original[i].rect;
        const RECT& l = laid[i].rect;
        EXPECT_TRUE(within_a_pixel(::MulDiv(o.left, moved, base), l.left, "left"));
        EXPECT_TRUE(within_a_pixel(::MulDiv(o.top, moved, base), l.top, "top"));
        EXPECT_TRUE(within_a_pixel(::MulDiv(o.right - o.left, moved, base), l.right - l.left, "width"));
        EXPECT_TRUE(within_a_pixel(::MulDiv(o.bottom - o.top, moved, base), l.bottom - l.top, "height"));
        EXPECT_EQ(font_of(second), laid[i].font);
    }
}

} // namespace

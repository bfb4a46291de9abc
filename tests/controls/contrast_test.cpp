// The splitter and the hyperlink in a high-contrast scheme: only the scheme's colours,
// except a colour the caller chose, and today's pixels again once the scheme is gone.
#include <gtest/gtest.h>

#include <mfc_utils/mfc_utils.h>

#include "client_pixels.h"
#include "high_contrast_scheme.h"
#include "message_recorder.h"

using test_support::HighContrastScheme;

namespace {

constexpr UINT kId = 79;
constexpr auto kScheme = HighContrastScheme::kDistinct;

std::vector<COLORREF> Pixels(HWND hwnd)
{
    ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    RECT client;
    ::GetClientRect(hwnd, &client);
    return capture_client(hwnd, client.right, client.bottom);
}

bool Shows(const std::vector<COLORREF>& pixels, COLORREF c)
{
    return std::find(pixels.begin(), pixels.end(), c) != pixels.end();
}

class Contrast : public ::testing::Test {
protected:
    CWnd* Parent() { return &host; }
    void SetUp() override { ASSERT_TRUE(host.SubclassWindow(parent.hwnd())); }
    void TearDown() override { host.UnsubclassWindow(); }

    test_support::MessageRecorder parent{{}, 400, 200};
    CWnd host;  // reflects the static's colour message back to the link
};

// A link on a static of the parent, with the dialog font.
struct Link {
    explicit Link(CWnd& parent)
    {
        ::CreateWindowExW(0, L"STATIC", L"Visit the site", WS_CHILD | WS_VISIBLE, 20, 20, 200, 24, parent.m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
        ::SendMessageW(::GetDlgItem(parent.m_hWnd, kId), WM_SETFONT,
                       reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        EXPECT_TRUE(link.SubclassDlgItem(kId, &parent));
    }
    ~Link() { link.DestroyWindow(); }
    CMyHyperLink link;
};

} // namespace

TEST_F(Contrast, SplitterDrawsOnlyTheSchemeColours)
{
    CSplitterControl splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 310, 120), Parent(), kId);
    ::SetWindowPos(splitter.m_hWnd, nullptr, 0, 0, 300, 20, SWP_NOMOVE | SWP_NOZORDER);
    splitter.SetCaption(L"Layers");
    const auto standard = Pixels(splitter.m_hWnd);
    ASSERT_GT(test_support::foreign_pixels(kScheme, standard), 1000);
    {
        HighContrastScheme scheme(kScheme);
        const auto contrast = Pixels(splitter.m_hWnd);
        EXPECT_EQ(0, test_support::foreign_pixels(kScheme, contrast));
        EXPECT_TRUE(Shows(contrast, kScheme.text)) << "the caption in the text colour";
    }
    EXPECT_EQ(standard, Pixels(splitter.m_hWnd));
}

TEST_F(Contrast, LinkTakesTheHotLightUnlessTheCallerChoseItsColour)
{
    Link plain(host);
    const auto standard = Pixels(plain.link.m_hWnd);
    EXPECT_TRUE(Shows(standard, RGB(0, 0, 255)));
    {
        HighContrastScheme scheme(kScheme);
        // The link draws no background of its own: only its text colour is its to choose.
        const auto contrast = Pixels(plain.link.m_hWnd);
        EXPECT_TRUE(Shows(contrast, ::GetSysColor(COLOR_HOTLIGHT)));
        EXPECT_FALSE(Shows(contrast, RGB(0, 0, 255)));

        plain.link.SetLinkColor(RGB(200, 0, 100));
        EXPECT_TRUE(Shows(Pixels(plain.link.m_hWnd), RGB(200, 0, 100))) << "the caller's colour stays";
        plain.link.SetLinkColor(RGB(0, 0, 255));
    }
    EXPECT_EQ(standard, Pixels(plain.link.m_hWnd));
}

// The scheme changes while they are up: both repaint.
TEST_F(Contrast, SchemeChangesRepaint)
{
    Link link(host);
    CSplitterControl splitter;
    splitter.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 310, 120), Parent(), kId + 1);
    for (HWND window : {link.link.m_hWnd, splitter.m_hWnd})
        for (UINT message : {static_cast<UINT>(WM_SYSCOLORCHANGE), static_cast<UINT>(WM_SETTINGCHANGE)}) {
            ::UpdateWindow(window);
            ::SendMessageW(window, message, message == WM_SETTINGCHANGE ? SPI_SETHIGHCONTRAST : 0, 0);
            EXPECT_TRUE(::GetUpdateRect(window, nullptr, FALSE)) << message;
        }
}

// Device contexts of windows and the window's font, through the framework's wrappers.
#include <afxwin.h>
#include <gtest/gtest.h>

#include "gdi_test_surface.h"

namespace {

// Paints a 60 by 40 pop-up through a paint DC, reads the pixels back through a client DC, and
// checks borrowed DCs and control fonts. The fixture creates a new window for each test, and the
// paint handler leaves its findings in public members that the test reads after forcing a paint.
// The tests that obtain temporary wrappers free them with AfxDeleteTempMaps at their end.
constexpr COLORREF kPainted = RGB(0x20, 0xA0, 0x60);

// Paints its client area in one colour with a paint DC and records what it saw.
class PaintedWnd : public CWnd {
public:
    int paints = 0;
    CRect paintRect;
    bool sawPermanentDc = false;

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint()
    {
        // The constructor calls BeginPaint and the destructor EndPaint; without that pair the
        // window would stay invalid and WM_PAINT would keep coming.
        CPaintDC dc(this);
        ++paints;
        paintRect = dc.m_ps.rcPaint;
        // The lookup must give back this stack object, not a new temporary wrapper.
        sawPermanentDc = CDC::FromHandle(dc.GetSafeHdc()) == &dc;
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, kPainted);
    }
};

BEGIN_MESSAGE_MAP(PaintedWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

class WindowDcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With no caption or border, the client area is the full 60 by 40.
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 20, 20, 60, 40,
                                 nullptr, nullptr));
    }
    PaintedWnd wnd;
};

TEST_F(WindowDcTest, PaintDcValidatesAndClientDcReadsWhatWasPainted)
{
    wnd.Invalidate();
    // Sends WM_PAINT straight to the window, so no message loop is needed.
    wnd.UpdateWindow();
    ASSERT_GE(wnd.paints, 1);
    EXPECT_TRUE(wnd.sawPermanentDc);
    EXPECT_EQ(CRect(0, 0, 60, 40), wnd.paintRect);
    EXPECT_FALSE(::GetUpdateRect(wnd, nullptr, FALSE)) << "EndPaint validated the window";

    gdi_test::Surface copy(60, 40);
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(wnd.m_hWnd, ::WindowFromDC(dc));
        ASSERT_TRUE(copy.dc.BitBlt(0, 0, 60, 40, &dc, 0, 0, SRCCOPY));
    }
    // The copy starts in a different background colour, so pixels that were not copied show up;
    // (59, 39) is the last one inside.
    gdi_test::ExpectPixels(copy, {{0, 0, kPainted}, {59, 39, kPainted}, {30, 20, kPainted}});
}

TEST_F(WindowDcTest, BorrowedDcsBelongToTheWindow)
{
    CDC* client = wnd.GetDC();
    ASSERT_NE(nullptr, client);
    EXPECT_EQ(wnd.m_hWnd, ::WindowFromDC(*client));
    EXPECT_EQ(client, CDC::FromHandle(client->GetSafeHdc())) << "a temporary wrapper";
    EXPECT_EQ(1, wnd.ReleaseDC(client));

    CDC* whole = wnd.GetWindowDC();
    ASSERT_NE(nullptr, whole);
    EXPECT_EQ(wnd.m_hWnd, ::WindowFromDC(*whole));
    EXPECT_EQ(1, wnd.ReleaseDC(whole));

    // A null window means the whole screen.
    CWindowDC screen(nullptr);
    EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN), screen.GetDeviceCaps(HORZRES));
    AfxDeleteTempMaps();
}

TEST_F(WindowDcTest, FontSetOnAControlComesBackAsTheSameObject)
{
    CWnd label;
    ASSERT_TRUE(label.Create(L"STATIC", L"text", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &wnd, 1));
    EXPECT_EQ(nullptr, label.GetFont()) << "the system font";

    CFont font;
    ASSERT_TRUE(font.CreatePointFont(100, L"Tahoma"));
    label.SetFont(&font, FALSE);
    // The control keeps just the font handle; the handle map leads back to the CFont object.
    EXPECT_EQ(&font, label.GetFont());

    // A font that no object owns comes back as a temporary wrapper of that font.
    const HGDIOBJ stock = ::GetStockObject(DEFAULT_GUI_FONT);
    // Sent as a raw message, so no CFont is attached to this handle.
    label.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(stock));
    CFont* temporary = label.GetFont();
    ASSERT_NE(nullptr, temporary);
    EXPECT_EQ(stock, temporary->GetSafeHandle());
    AfxDeleteTempMaps();
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), ::GetObjectType(stock));
}

}  // namespace

// CMyHyperLink: colours by state through the parent's reflection, hover, clicks in both
// modes, the tool tip, the shell call and where the hand cursor comes from.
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

constexpr int kId = 42;
constexpr COLORREF kLink = RGB(0, 0, 255);
constexpr COLORREF kHover = RGB(255, 0, 0);
constexpr COLORREF kVisited = RGB(5, 34, 143);

// ShellExecuteW as the library calls it, answered with a chosen result.
struct ShellCall {
    HWND owner;
    std::wstring verb;
    std::wstring file;
    // Parameters and directory are kept as null or not null, because the tests expect the library
    // to pass neither.
    bool noParameters;
    bool noDirectory;
    int show;
};
// Globals, because the replacement function has a fixed signature and no place for a context.
// SetUp resets both before each test.
std::vector<ShellCall> g_shellCalls;
INT_PTR g_shellResult = 42;

HINSTANCE WINAPI FakeShellExecute(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters,
                                  LPCWSTR directory, INT show)
{
    // A null string is stored as the text (null), since a wstring must not be built from a null
    // pointer.
    g_shellCalls.push_back({owner, verb != nullptr ? verb : L"(null)", file != nullptr ? file : L"(null)",
                            parameters == nullptr, directory == nullptr, show});
    // ShellExecuteW returns a number dressed as a handle: above 32 means success, so the default
    // of 42 is a success and 2 a failure.
    return reinterpret_cast<HINSTANCE>(g_shellResult);
}

// Exposes the tool tip and the cursor for the checks.
class ProbeLink : public CMyHyperLink {
public:
    CString TipText()
    {
        CString text;
        // A tool is found by its window and its id together, so this reads the text registered for
        // this link under id 1001.
        m_toolTip.GetText(text, this, 1001);
        return text;
    }
    CToolTipCtrl& Tip() { return m_toolTip; }
    HCURSOR HandCursor() const { return m_hHandCursor; }
};

// A text static in a parent window whose framework object reflects notifications back to
// the link; the parent's own procedure records what still reaches it.
class Hyperlink : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_shellCalls.clear();
        g_shellResult = 42;
        // The recorder's window is subclassed by a CWnd because reflection is done by the
        // framework's parent object; a plain window procedure would not send the colour and click
        // notifications back to the link.
        ASSERT_TRUE(host.SubclassWindow(parent.hwnd()));
        item = ::CreateWindowExW(0, L"STATIC", L"Visit the site", WS_CHILD | WS_VISIBLE, 20, 20, 200,
                                 24, parent.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)),
                                 nullptr, nullptr);
        ::SendMessageW(item, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }
    void TearDown() override
    {
        // The link's window goes first, while host is still attached to the parent, and the
        // parent's window outlives both steps.
        link.DestroyWindow();
        host.UnsubclassWindow();
    }

    // Attaching is left to each test, so that some can set up state or call methods while the link
    // has no window. ASSERT_TRUE in a helper returns from the helper alone, not from the test.
    void Attach() { ASSERT_TRUE(link.SubclassDlgItem(kId, &host)); }

    // The text colour that the parent's colour message leaves on a device context.
    COLORREF TextColour()
    {
        // A memory context is enough, as nothing is drawn. It starts with a colour that no test
        // expects and an opaque background, so a handler that did nothing would fail the checks
        // below.
        HDC dc = ::CreateCompatibleDC(nullptr);
        ::SetTextColor(dc, RGB(9, 9, 9));
        ::SetBkMode(dc, OPAQUE);
        // The message goes to the parent, as a static sends it when it paints, and host reflects
        // it to the link, whose handler sets the colour and returns the brush.
        const LRESULT brush = ::SendMessageW(parent.hwnd(), WM_CTLCOLORSTATIC,
                                             reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(link.m_hWnd));
        EXPECT_EQ(reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH)), brush);
        EXPECT_EQ(TRANSPARENT, ::GetBkMode(dc));
        const COLORREF colour = ::GetTextColor(dc);
        ::DeleteDC(dc);
        return colour;
    }
    // Coordinates are relative to the link's client area, which is 200 x 24 in most tests here.
    // Negative values survive MAKELPARAM as 16-bit words, so a y of -3 arrives as -3 when read
    // back signed.
    void MoveTo(int x, int y) { link.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }
    void Click()
    {
        // The static turns the press into a click notification to its parent, which is reflected
        // to the link. Both messages are sent, not posted, so the whole click is over when this
        // returns.
        link.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        link.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    }

    // Replaces the entry in the import table of mfc_utils.dll, so calls made from that library
    // reach the fake. As a member initializer it is in place before SetUp and before the link does
    // anything.
    test_support::ImportPatch shell = test_support::patch_import(
        ::GetModuleHandleW(L"mfc_utils.dll"), "shell32.dll", "ShellExecuteW",
        reinterpret_cast<void*>(&FakeShellExecute));
    // Declared before host and link, so it is destroyed after them and its window is still there
    // while they are torn down.
    MessageRecorder parent{{WM_HYPERLINK_CLICKED}, 300, 100};
    CWnd host;
    HWND item = nullptr;
    ProbeLink link;
};

// ---------------------------------------------------------------------------------
// Attaching

TEST_F(Hyperlink, AttachingUnderlinesTheFontAndAsksForClicks)
{
    Attach();
    // Without SS_NOTIFY a static does not report clicks to its parent, and the link would not
    // react to the mouse at all.
    EXPECT_NE(0u, link.GetStyle() & SS_NOTIFY);
    LOGFONTW original{};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(original), &original);
    // The font now in use is read back through WM_GETFONT and compared with the original: height
    // and face must match, and the underline is the difference.
    LOGFONTW now{};
    ::GetObjectW(reinterpret_cast<HGDIOBJ>(link.SendMessage(WM_GETFONT)), sizeof(now), &now);
    EXPECT_TRUE(now.lfUnderline);
    EXPECT_EQ(original.lfHeight, now.lfHeight);
    EXPECT_STREQ(original.lfFaceName, now.lfFaceName);
    CString text;
    link.GetWindowText(text);
    EXPECT_STREQ(L"Visit the site", text.GetString());
}

// Created rather than attached: the same preparation runs while the window is made.
TEST_F(Hyperlink, CreatedLinkIsReadyToo)
{
    ProbeLink created;
    // The id is kId + 1 because the fixture's static already uses kId under the same parent.
    ASSERT_TRUE(created.Create(L"Created link", WS_CHILD | WS_VISIBLE, CRect(20, 50, 220, 70), &host, kId + 1));
    EXPECT_NE(0u, created.GetStyle() & SS_NOTIFY);
    LOGFONTW now{};
    ASSERT_NE(0, ::GetObjectW(reinterpret_cast<HGDIOBJ>(created.SendMessage(WM_GETFONT)), sizeof(now), &now));
    EXPECT_TRUE(now.lfUnderline);
    ASSERT_NE(nullptr, created.Tip().m_hWnd);
    // Creating must register the tool once, not once for each step of the preparation.
    EXPECT_EQ(1, created.Tip().GetToolCount());
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = created.m_hWnd;
    info.uId = 1001;
    ASSERT_TRUE(created.Tip().SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    // The rectangle is the client area of the created window: 220 - 20 = 200 wide and 70 - 50 = 20
    // high.
    EXPECT_EQ(CRect(0, 0, 200, 20), CRect(info.rect));  // not the empty one it had while being made
    CString text;
    created.GetWindowText(text);
    EXPECT_STREQ(L"Created link", text.GetString());
    // With this set, a click is reported to the parent, which proves that the created link
    // receives its reflected notifications: the message below carries its own id, 43.
    created.SetFireChild(TRUE);
    created.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    created.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(same_sequence({{WM_HYPERLINK_CLICKED, kId + 1, 0, 0}}, parent.messages()));
}

TEST_F(Hyperlink, StaticWithoutAFontGetsTheSystemFontUnderlined)
{
    ::SendMessageW(item, WM_SETFONT, 0, FALSE);
    // WM_GETFONT now answers null, so there is no font to copy; the link must fall back to
    // SYSTEM_FONT instead of underlining nothing.
    Attach();
    LOGFONTW system{};
    ::GetObjectW(::GetStockObject(SYSTEM_FONT), sizeof(system), &system);
    LOGFONTW now{};
    ASSERT_NE(0, ::GetObjectW(reinterpret_cast<HGDIOBJ>(link.SendMessage(WM_GETFONT)), sizeof(now), &now));
    EXPECT_TRUE(now.lfUnderline);
    EXPECT_STREQ(system.lfFaceName, now.lfFaceName);
}

// ---------------------------------------------------------------------------------
// Colours, hover and clicks

class HyperlinkColours;

struct ColourCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture; they get the running
    // test as their argument.
    void (*act)(HyperlinkColours&);
    COLORREF expected;
};

void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }

// The public wrappers exist for those lambdas, which are outside the class and cannot call the
// protected MoveTo and Click of the fixture.
class HyperlinkColours : public Hyperlink, public ::testing::WithParamInterface<ColourCase> {
public:
    void Move(int x, int y) { MoveTo(x, y); }
    void Press() { Click(); }
};

TEST_P(HyperlinkColours, TextColourFollowsTheState)
{
    Attach();
    GetParam().act(*this);
    EXPECT_EQ(GetParam().expected, TextColour());
    // The painted text (its underline is solid) shows the same colour.
    EXPECT_GT(ClientPixels(link.m_hWnd).count(GetParam().expected), 20);
}

// The link is 200 wide, so x = 250 and y = -3 are both outside it. The visited cases show that the
// visited colour wins over the hover colour, both during the hover and after it.
INSTANTIATE_TEST_SUITE_P(
    States, HyperlinkColours,
    ::testing::Values(
        ColourCase{"New", [](HyperlinkColours&) {}, kLink},
        ColourCase{"Hover", [](HyperlinkColours& t) { t.Move(5, 5); }, kHover},
        ColourCase{"HoverLeft", [](HyperlinkColours& t) { t.Move(5, 5); t.Move(250, 5); }, kLink},
        ColourCase{"Visited", [](HyperlinkColours& t) { t.Press(); }, kVisited},
        ColourCase{"VisitedHover", [](HyperlinkColours& t) { t.Press(); t.Move(5, 5); }, kVisited},
        ColourCase{"VisitedHoverLeft",
                   [](HyperlinkColours& t) { t.Press(); t.Move(5, 5); t.Move(5, -3); }, kVisited}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return std::string(info.param.name); });

TEST_F(Hyperlink, HoverCapturesTheMouseUntilItLeaves)
{
    Attach();
    MoveTo(5, 5);
    // The capture is how the link learns that the pointer has left: without it, moves beyond its
    // edge would go to other windows.
    EXPECT_EQ(link.m_hWnd, ::GetCapture());
    MoveTo(150, 20);  // still inside
    EXPECT_EQ(link.m_hWnd, ::GetCapture());
    EXPECT_EQ(kHover, TextColour());
    // Client columns run from 0 to 199, so x = 201 is outside and must end the hover and give the
    // capture back.
    MoveTo(201, 20);
    // The capture must be free again, or the next click anywhere else in the thread's windows
    // would still go to the link.
    EXPECT_EQ(nullptr, ::GetCapture());
    // Repainted at once, not at the next paint.
    EXPECT_FALSE(::GetUpdateRect(link.m_hWnd, nullptr, FALSE));
    EXPECT_GT(ClientPixels(link.m_hWnd).count(kLink), 20);
}

// Ways the link loses the mouse while the pointer rests on it.
struct HoverLoss {
    const char* name;
    // The handle is that of another child of the same parent; each case uses it as its new captor,
    // as a way to find the parent, or not at all.
    void (*lose)(HWND other);
};

TEST_F(Hyperlink, LostCaptureEndsTheHover)
{
    Attach();
    // Placed at (250, 60), clear of the link, which covers x 20 to 220 and y 20 to 44 of the
    // parent.
    const HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 250, 60, 20, 20, parent.hwnd(),
                                         nullptr, nullptr, nullptr);
    const HoverLoss losses[] = {
        {"another window takes the mouse", [](HWND o) { ::SetCapture(o); }},
        {"the capture is released", [](HWND) { ::ReleaseCapture(); }},
        {"a modal box opens", [](HWND o) {
             // The driver closes the box from its step, so the modal loop started inside run ends
             // by itself and the test does not wait for a user.
             test_support::ModalDriver driver({[](HWND box) { ::EndDialog(box, IDOK); }});
             driver.run([o] { return ::MessageBoxW(::GetParent(o), L"Busy", L"Link", MB_OK); });
         }},
    };
    for (const HoverLoss& loss : losses) {
        MoveTo(5, 5);
        // Each round needs a live hover to lose. The last move of the round before ended its
        // hover, so this capture is a fresh one.
        ASSERT_EQ(link.m_hWnd, ::GetCapture());
        ::UpdateWindow(link.m_hWnd);
        loss.lose(other);
        // No mouse move follows the loss, so the colour can change back just because the link
        // noticed that its capture went away.
        EXPECT_EQ(kLink, TextColour()) << loss.name;
        // Repainted at once, not at the next paint.
        EXPECT_FALSE(::GetUpdateRect(link.m_hWnd, nullptr, FALSE)) << loss.name;
        EXPECT_GT(ClientPixels(link.m_hWnd).count(kLink), 20) << loss.name;
        // The next move over it starts a new hover.
        MoveTo(5, 5);
        // Losing the capture must leave no state behind that blocks the next hover.
        EXPECT_EQ(kHover, TextColour()) << loss.name;
        EXPECT_EQ(link.m_hWnd, ::GetCapture()) << loss.name;
        // Leaves the link again, so that the next round starts without a hover and without a
        // capture.
        MoveTo(250, 5);
        EXPECT_EQ(nullptr, ::GetCapture());
    }
    ::DestroyWindow(other);
}

TEST_F(Hyperlink, NewColoursWaitForTheNextPaint)
{
    Attach();
    ::UpdateWindow(link.m_hWnd);
    link.SetLinkColor(RGB(0, 128, 0));
    link.SetHoverColor(RGB(128, 0, 128));
    link.SetVisitedColor(RGB(0, 128, 128));
    // The three setters store the colours and invalidate nothing. A caller that wants them on the
    // screen at once has to repaint the link.
    EXPECT_FALSE(::GetUpdateRect(link.m_hWnd, nullptr, FALSE));
    // The colour message asks the link for its current colour, so the new values show here
    // although nothing was repainted.
    EXPECT_EQ(RGB(0, 128, 0), TextColour());
    MoveTo(5, 5);
    EXPECT_EQ(RGB(128, 0, 128), TextColour());
    Click();
    EXPECT_EQ(RGB(0, 128, 128), TextColour());
}

TEST_F(Hyperlink, ClickOpensTheAddressAndTheParentSeesNothing)
{
    Attach();
    link.SetLinkUrl(L"https://example.org/maps");
    g_shellResult = 2;  // a failed shell call still marks the link visited
    Click();
    ASSERT_EQ(1u, g_shellCalls.size());
    EXPECT_EQ(nullptr, g_shellCalls[0].owner);
    EXPECT_EQ(L"open", g_shellCalls[0].verb);
    EXPECT_EQ(L"https://example.org/maps", g_shellCalls[0].file);
    EXPECT_TRUE(g_shellCalls[0].noParameters);
    EXPECT_TRUE(g_shellCalls[0].noDirectory);
    EXPECT_EQ(SW_SHOWMINIMIZED, g_shellCalls[0].show);
    // Two things would show here: the click notification, had it not been reflected, and
    // WM_HYPERLINK_CLICKED, had the link told its parent.
    EXPECT_TRUE(parent.messages().empty());  // the click was reflected to the link
    EXPECT_EQ(kVisited, TextColour());
}

TEST_F(Hyperlink, FireChildTellsTheParentInstead)
{
    Attach();
    link.SetLinkUrl(L"https://example.org/maps");
    link.SetFireChild(TRUE);
    Click();
    // The id of the link travels in wParam and lParam is 0, so an owner of several links tells
    // them apart by the id.
    EXPECT_TRUE(same_sequence({{WM_HYPERLINK_CLICKED, kId, 0, 0}}, parent.messages()));
    EXPECT_TRUE(g_shellCalls.empty());
    EXPECT_EQ(kVisited, TextColour());
    // The number itself is checked, since every other test uses the symbol and would still pass if
    // the constant were given a new value.
    EXPECT_EQ(1125, WM_HYPERLINK_CLICKED);
}

TEST_F(Hyperlink, GoToLinkUrlSucceedsAboveThirtyTwo)
{
    // ShellExecuteW reports success by a value above 32, so 32 and 33 are the pair that catches an
    // off-by-one comparison.
    const std::pair<INT_PTR, bool> cases[] = {{0, false}, {2, false}, {32, false}, {33, true}, {42, true}};
    for (const auto& [result, expected] : cases) {
        g_shellCalls.clear();
        g_shellResult = result;
        // The link is not attached in this test: opening an address needs no window.
        EXPECT_EQ(expected, link.GoToLinkUrl(L"C:\\maps\\readme.txt")) << result;
        ASSERT_EQ(1u, g_shellCalls.size());
        EXPECT_EQ(L"C:\\maps\\readme.txt", g_shellCalls[0].file);
        EXPECT_EQ(L"open", g_shellCalls[0].verb);
        EXPECT_EQ(SW_SHOWMINIMIZED, g_shellCalls[0].show);
    }
}

// ---------------------------------------------------------------------------------
// Texts

TEST_F(Hyperlink, LinkTextIsWhatWasSetNotTheWindowText)
{
    EXPECT_TRUE(link.GetLinkText().IsEmpty());
    // The text is stored in the object, so it can be set before there is a window to show it.
    link.SetLinkText(L"before the window");  // no window yet: kept all the same
    EXPECT_STREQ(L"before the window", link.GetLinkText().GetString());
    // Attaching keeps the static's own text; the next SetLinkText reaches both the stored text and
    // the window.
    Attach();
    link.SetLinkText(L"Project page");
    CString text;
    link.GetWindowText(text);
    EXPECT_STREQ(L"Project page", text.GetString());
    // This goes straight to the window and bypasses the stored text, so from here on the two
    // differ until SetLinkText is called again.
    link.SetWindowText(L"changed elsewhere");
    EXPECT_STREQ(L"Project page", link.GetLinkText().GetString());

    const std::wstring huge(100000, L'x');
    // Far longer than a fixed buffer would hold; neither the stored text nor the window's may be
    // cut.
    link.SetLinkText(huge.c_str());
    EXPECT_EQ(100000, link.GetLinkText().GetLength());
    EXPECT_EQ(100000, link.GetWindowTextLength());
    ::UpdateWindow(link.m_hWnd);
    link.SetLinkText(L"");
    EXPECT_EQ(0, link.GetWindowTextLength());
}

TEST_F(Hyperlink, ToolTipTextOnlyWhileActive)
{
    Attach();
    ASSERT_NE(nullptr, link.Tip().m_hWnd);
    EXPECT_FALSE(::IsWindowVisible(link.Tip().m_hWnd));
    // With this style the tip also appears while the window that owns it is inactive.
    EXPECT_NE(0u, link.Tip().GetStyle() & TTS_ALWAYSTIP);
    EXPECT_EQ(1, link.Tip().GetToolCount());
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.hwnd = link.m_hWnd;
    info.uId = 1001;
    // The tool is looked up by window and id, and its rectangle must be the whole client area of
    // the static, 200 x 24.
    ASSERT_TRUE(link.Tip().SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(CRect(0, 0, 200, 24), CRect(info.rect));

    link.SetTootTipText(L"Opens the project page");
    // The tip starts inactive, and a text set in that state is dropped, not kept for later.
    EXPECT_STREQ(L"", link.TipText().GetString());
    link.ActiveToolTip(TRUE);
    link.SetTootTipText(L"Opens the project page");
    EXPECT_STREQ(L"Opens the project page", link.TipText().GetString());
    link.ActiveToolTip(FALSE);
    // Switching the tip off leaves the text it already had; it is new texts that are refused until
    // it is switched on again.
    EXPECT_STREQ(L"Opens the project page", link.TipText().GetString());
    link.SetTootTipText(L"ignored");
    EXPECT_STREQ(L"Opens the project page", link.TipText().GetString());
    link.ActiveToolTip(TRUE);
    // Null clears the text, just as an empty string would.
    link.SetTootTipText(nullptr);
    EXPECT_STREQ(L"", link.TipText().GetString());
    const std::wstring huge(100000, L'y');
    link.SetTootTipText(huge.c_str());
    // The tip may hand back less than was set, so the test asks for a non-empty beginning of the
    // long text and does not fix its length.
    const CString start = link.TipText();  // read back through a buffer of 1024
    EXPECT_GT(start.GetLength(), 0);
    EXPECT_EQ(huge.substr(0, static_cast<size_t>(start.GetLength())), start.GetString());
}

// The same object made into a link again, on another static of the same parent: the tip
// follows it there with an empty text.
TEST_F(Hyperlink, AttachedToAnotherStaticTheTipFollows)
{
    Attach();
    link.ActiveToolTip(TRUE);
    link.SetTootTipText(L"first");
    // Unsubclassing detaches the object and leaves the first static alive, so the test keeps the
    // handle and destroys that window itself at the end.
    const HWND first = link.UnsubclassWindow();
    const HWND second = ::CreateWindowExW(0, L"STATIC", L"Second", WS_CHILD | WS_VISIBLE, 20, 60, 120, 16,
                                          parent.hwnd(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId + 2)),
                                          nullptr, nullptr);
    ASSERT_TRUE(link.SubclassDlgItem(kId + 2, &host));
    ASSERT_NE(nullptr, link.Tip().m_hWnd);
    // One tool, not two: the entry for the first static must not remain beside the new one.
    EXPECT_EQ(1, link.Tip().GetToolCount());
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    // The lookup names the second static as the tool's window, so it fails if the tool is still
    // registered for the first.
    info.hwnd = second;
    info.uId = 1001;
    ASSERT_TRUE(link.Tip().SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(CRect(0, 0, 120, 16), CRect(info.rect));
    EXPECT_STREQ(L"", link.TipText().GetString());
    // Accepted without another ActiveToolTip(TRUE): the active state belongs to the object and
    // survives the change of window, while the text does not.
    link.SetTootTipText(L"second");
    EXPECT_STREQ(L"second", link.TipText().GetString());
    ::DestroyWindow(first);
}

TEST_F(Hyperlink, ToolTipColoursReachTheTipWindow)
{
    link.SetToolTipTextColor(RGB(1, 2, 3));  // no window yet: nothing happens
    Attach();
    // Once attached, the setters pass the colours on to the tip control, and the checks read them
    // back from that control, not from the link.
    link.SetToolTipTextColor(RGB(10, 20, 30));
    link.SetToolTipBgColor(RGB(200, 210, 220));
    EXPECT_EQ(RGB(10, 20, 30), link.Tip().GetTipTextColor());
    EXPECT_EQ(RGB(200, 210, 220), link.Tip().GetTipBkColor());
}

// Counts what the tool tip window is asked to relay.
LRESULT CALLBACK CountRelays(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// A window procedure gets no context, so the previous procedure and the list of messages live in
// globals.
WNDPROC g_tipProcedure = nullptr;
std::vector<UINT> g_relayed;

LRESULT CALLBACK CountRelays(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lParam of TTM_RELAYEVENT points to the relayed MSG, which belongs to the caller, so its
    // message number is copied during the call.
    if (message == TTM_RELAYEVENT)
        g_relayed.push_back(reinterpret_cast<const MSG*>(lParam)->message);
    // Every message still goes to the tip's previous procedure, so the tip works normally while it
    // is being counted.
    return ::CallWindowProcW(g_tipProcedure, hwnd, message, wParam, lParam);
}

TEST_F(Hyperlink, PreTranslationRelaysEveryMessageToTheTip)
{
    Attach();
    const HWND tip = link.Tip().m_hWnd;
    // The previous procedure is kept for two uses: CountRelays forwards to it, and it is put back
    // before the checks, so the tip does not keep the counting procedure.
    g_tipProcedure = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountRelays)));
    g_relayed.clear();
    // A key press is among them because the relay does not pick out mouse messages; the tip
    // decides for itself what to ignore.
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYDOWN}) {
        MSG msg{link.m_hWnd, message, 0, MAKELPARAM(3, 3), 0, {3, 3}};
        // FALSE means that the message was relayed but not consumed, so the caller still has to
        // dispatch it.
        EXPECT_FALSE(CWnd::WalkPreTranslateTree(parent.hwnd(), &msg));
    }
    ::SetWindowLongPtrW(tip, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_tipProcedure));
    EXPECT_EQ((std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYDOWN}), g_relayed);
}

// ---------------------------------------------------------------------------------
// The hand cursor

std::wstring g_windowsDir;

// Keeps the contract of GetWindowsDirectoryW: the length without the null when the path fits,
// otherwise the size needed with the null. With a buffer of 260, the folder of 600 characters
// returns 601 and leaves the buffer untouched.
UINT WINAPI FakeWindowsDirectory(LPWSTR buffer, UINT size)
{
    if (g_windowsDir.size() >= size)
        return static_cast<UINT>(g_windowsDir.size() + 1);
    // wstring::copy adds no terminator, so the null is written separately; the size check above
    // has left room for it.
    g_windowsDir.copy(buffer, g_windowsDir.size());
    buffer[g_windowsDir.size()] = L'\0';
    return static_cast<UINT>(g_windowsDir.size());
}

std::wstring ProgramDir()
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    // The result has no trailing backslash, so callers add one before the next name.
    return dir.substr(0, dir.find_last_of(L'\\'));
}

class HandCursor : public Hyperlink {
protected:
    HCURSOR CursorOverTheLink()
    {
        ::SetCursor(nullptr);
        // The cursor is cleared first, so a hand left over from an earlier round cannot pass. TRUE
        // means that the link has chosen the cursor and default handling must not replace it.
        EXPECT_TRUE(link.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
        return ::GetCursor();
    }
    test_support::ImportPatch dir = test_support::patch_import(
        ::GetModuleHandleW(L"mfc_utils.dll"), "kernel32.dll", "GetWindowsDirectoryW",
        reinterpret_cast<void*>(&FakeWindowsDirectory));
};

// Wine's help program has no cursor 106; a missing or unreadable folder has no program.
TEST_F(HandCursor, SystemHandWhenTheHelpProgramHasNone)
{
    wchar_t real[MAX_PATH] = {};
    // The library's own import is replaced, so the real Windows folder is fetched through the
    // saved original function.
    dir.original_as<UINT(WINAPI*)(LPWSTR, UINT)>()(real, MAX_PATH);
    for (const std::wstring& folder : {std::wstring(real), std::wstring(L"C:\\no such folder"),
                                       std::wstring(600, L'a')}) {
        // The folder is set before Attach, so the link sees it however early it looks for its
        // cursor.
        g_windowsDir = folder;
        Attach();
        EXPECT_EQ(::LoadCursorW(nullptr, IDC_HAND), CursorOverTheLink()) << folder.size();
        // Detaches the object from the static, so the next round can attach it again and go
        // through the preparation anew.
        link.UnsubclassWindow();
    }
}

TEST_F(HandCursor, HelpProgramIsOnlyASourceOfTheCursor)
{
    g_windowsDir = ProgramDir() + L"\\fake_windows";
    const std::wstring program = g_windowsDir + L"\\Winhlp32.exe";
    // The program must exist; without it the link would fall back to the system hand and the later
    // checks would fail for a misleading reason.
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesW(program.c_str()));
    Attach();
    const HCURSOR cursor = CursorOverTheLink();
    ASSERT_NE(nullptr, cursor);
    // A different handle from the system hand shows that the fallback was not used.
    EXPECT_NE(::LoadCursorW(nullptr, IDC_HAND), cursor);
    // GetIconInfo makes copies of both bitmaps, which the caller has to delete.
    ICONINFO info{};
    ASSERT_TRUE(::GetIconInfo(cursor, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(9u, info.xHotspot);   // the hand cursor stored in the program
    EXPECT_EQ(10u, info.yHotspot);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    // None of the program's code ran.
    EXPECT_EQ(0u, ::GetEnvironmentVariableW(L"FAKE_HELP_PROGRAM_RAN", nullptr, 0));

    // The mark does show when the program is loaded as code.
    const HMODULE loaded = ::LoadLibraryW(program.c_str());
    ASSERT_NE(nullptr, loaded);
    // This is the counter-check: it proves that the program does leave its mark when its code
    // runs, so the missing mark above means something.
    EXPECT_NE(0u, ::GetEnvironmentVariableW(L"FAKE_HELP_PROGRAM_RAN", nullptr, 0));
    ::FreeLibrary(loaded);
}

// ---------------------------------------------------------------------------------
// A parent that went away

TEST_F(Hyperlink, EverythingIsHarmlessOnceTheParentIsGone)
{
    Attach();
    link.ActiveToolTip(TRUE);
    // The framework object lets go of the parent first; destroying the parent then destroys the
    // link's window as its child, and the framework clears the link's handle.
    host.UnsubclassWindow();
    ::DestroyWindow(parent.hwnd());
    EXPECT_EQ(nullptr, link.m_hWnd);
    EXPECT_EQ(nullptr, link.Tip().m_hWnd);
    // From here on each call works on an object without a window: stored values must still change
    // and calls meant for a window must do nothing.
    link.SetLinkText(L"still here");
    EXPECT_STREQ(L"still here", link.GetLinkText().GetString());
    link.SetTootTipText(L"tip");
    link.SetToolTipTextColor(RGB(1, 1, 1));
    link.SetToolTipBgColor(RGB(2, 2, 2));
    link.SetFireChild(TRUE);
    MSG msg{nullptr, WM_MOUSEMOVE, 0, 0, 0, {0, 0}};
    EXPECT_FALSE(link.PreTranslateMessage(&msg));
    // Succeeds because SetUp left the fake shell answering 42, and no window is needed for the
    // call.
    EXPECT_TRUE(link.GoToLinkUrl(L"https://example.org"));
}

}  // namespace

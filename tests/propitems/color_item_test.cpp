// The colour item: swatch and text, the pop-up palette (place, cells, hot tracking,
// clicks, cursor) and the system colour dialog, intercepted here.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_color.h>

#include <commdlg.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "creation_log.h"
#include "import_patch.h"
#include "message_pump.h"
#include "modal_driver.h"
#include "pointer.h"
#include "translation_override.h"
#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;
using propitems_test::first_value_rect;

namespace {

using test_support::scaled;

// A palette cell's colour square in palette client coordinates.
CRect cell_rect(int index)
{
    // Cells run left to right in rows of eight. Index 13 is column 5 of row 1, so at 96 DPI x = 3
    // + 18 * 5 = 93 and y = 3 + 18 = 21. The step is scaled first and then multiplied, which keeps
    // the cells evenly spaced in whole pixels.
    const int x = scaled(3) + scaled(18) * (index % 8);
    const int y = scaled(3) + scaled(18) * (index / 8);
    return CRect(x, y, x + scaled(13), y + scaled(13));
}

const CRect k_button(scaled(40), scaled(94), scaled(110), scaled(114));

// A point given at 96 DPI, at the screen's.
CPoint at96(int x, int y) { return CPoint(scaled(x), scaled(y)); }

// The colour expected in each cell, in the order cell_rect counts them, eight to a row; a test
// that clicks cell 13 therefore expects RGB(0, 0, 255). The index is not checked and must lie in 0
// to 39.
COLORREF palette_colour(int index)
{
    static const COLORREF colours[40] = {
        RGB(0, 0, 0),       RGB(165, 42, 0),    RGB(0, 64, 64),     RGB(0, 85, 0),
        RGB(0, 0, 94),      RGB(0, 0, 139),     RGB(75, 0, 130),    RGB(40, 40, 40),
        RGB(139, 0, 0),     RGB(255, 104, 32),  RGB(139, 139, 0),   RGB(0, 147, 0),
        RGB(56, 142, 142),  RGB(0, 0, 255),     RGB(123, 123, 192), RGB(102, 102, 102),
        RGB(255, 0, 0),     RGB(255, 173, 91),  RGB(50, 205, 50),   RGB(60, 179, 113),
        RGB(127, 255, 212), RGB(125, 158, 192), RGB(128, 0, 128),   RGB(127, 127, 127),
        RGB(255, 192, 203), RGB(255, 215, 0),   RGB(255, 255, 0),   RGB(0, 255, 0),
        RGB(64, 224, 208),  RGB(192, 255, 255), RGB(72, 0, 72),     RGB(192, 192, 192),
        RGB(255, 228, 225), RGB(210, 180, 140), RGB(255, 255, 224), RGB(152, 251, 152),
        RGB(175, 238, 238), RGB(104, 131, 139), RGB(230, 230, 250), RGB(255, 255, 255),
    };
    return colours[index];
}

struct Palette {
    std::vector<COLORREF> pixels;
    int width = 0;
    COLORREF at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Paints the palette at once, then copies its pixels. Some tests ignore the result and call this
// just for the completed paint before they send mouse messages.
Palette capture(HWND palette)
{
    RedrawWindow(palette, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    CRect client;
    GetClientRect(palette, &client);
    return {propitems_test::capture_client(palette, client.Width(), client.Height()), client.Width()};
}

void move_to(HWND palette, CPoint p)
{
    SendMessageW(palette, WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
}

// The move goes first so that the palette knows what is under the pointer before the button goes
// down. The pump at the end delivers what was posted meanwhile, so the caller can check focus and
// notifications directly.
void click(HWND palette, CPoint p)
{
    move_to(palette, p);
    SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageW(palette, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    TreeHost::pump();
}

// What the intercepted colour dialog saw, and how it answers.
struct DialogCall {
    // A copy of the structure alone: its lpCustColors still points at the live array, which the
    // fake changes afterwards. That is why the sixteen values are copied into custom as well.
    CHOOSECOLORW cc;
    std::array<COLORREF, 16> custom;
    bool parentEnabled;
    bool paletteVisible;
    size_t notificationsBefore;
};

// The test sets parent and host before the palette can call the fake, which uses both without a
// check. The calls pile up until the test clears them.
struct FakeDialog {
    BOOL confirm = TRUE;
    COLORREF answer = RGB(1, 2, 3);
    COLORREF writeCustom3 = RGB(9, 9, 9);   // what the "user" stores in custom colour 3
    std::vector<DialogCall> calls;
    HWND parent = nullptr;
    TreeHost* host = nullptr;
};
// The library fills in the arguments of ChooseColorW, so the test cannot hand its FakeDialog to
// the replacement through them and the two meet here. It must point to a living object whenever
// the fake is called.
FakeDialog* g_dialog = nullptr;

// Stands in for ChooseColorW. It records what it was given before it writes its answer, because
// custom colour 3 and rgbResult are overwritten.
BOOL WINAPI fake_choose_color(CHOOSECOLORW* cc)
{
    DialogCall call{};
    call.cc = *cc;
    std::copy(cc->lpCustColors, cc->lpCustColors + 16, call.custom.begin());
    call.parentEnabled = IsWindowEnabled(g_dialog->parent) != FALSE;
    call.paletteVisible = IsWindowVisible(cc->hwndOwner) != FALSE;
    // The dialog's own loop would dispatch what is pending, the focus change included.
    TreeHost::pump();
    // Counted after the pump: a commit set off by the palette losing the focus would be in the
    // host's list by now.
    call.notificationsBefore = g_dialog->host->notifications().size();
    g_dialog->calls.push_back(call);
    // Written before the confirm check, so a cancelled dialog changes the custom colours too.
    cc->lpCustColors[3] = g_dialog->writeCustom3;
    if (!g_dialog->confirm)
        return FALSE;
    cc->rgbResult = g_dialog->answer;
    return TRUE;
}

class ColorItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        item = host.add(new CPropTreeItemColor);
        // The colour is not among the palette's forty, so a pick shows as a change and an
        // untouched value can be recognised.
        item->SetItemValue(RGB(10, 20, 30));
    }

    // The item is itself the palette's window, so after activation its own handle is the
    // palette's. Later activations give the same handle again.
    HWND open()
    {
        item->Activate();
        return item->GetSafeHwnd();
    }

    TreeHost host;
    CPropTreeItemColor* item = nullptr;
};

} // namespace

TEST(ColorItemDrawing, SwatchAndComponents)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemColor);
    item->SetItemValue(RGB(255, 0, 0));

    const CRect value(10, 5, 210, 25);  // 20 pixels high, as in a row of 21
    Canvas drawn(300, 30);
    item->DrawAttribute(&drawn.dc, value);

    // The swatch covers x 10..27 and y 6..24 (18 x 19): a sunken edge around the colour.
    EXPECT_EQ(RGB(255, 255, 255), drawn.at(10, 5)) << "the top pixel line stays free";
    // The edge is two pixels wide, dark at the top left and light at the bottom right: outer lines
    // at x 10 and 27, inner ones at 11 and 26. That leaves x 12 to 25 and y 8 to 22 for the colour
    // itself.
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), drawn.at(10, 6));
    EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), drawn.at(11, 7));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), drawn.at(27, 24));
    EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), drawn.at(26, 23));
    for (int y = 8; y <= 22; ++y)
        for (int x = 12; x <= 25; ++x)
            ASSERT_EQ(RGB(255, 0, 0), drawn.at(x, y)) << x << ", " << y;
    for (int y = 0; y < 30; ++y)
        EXPECT_EQ(RGB(255, 255, 255), drawn.at(28, y)) << "right of the swatch, y " << y;

    // The text starts 20 pixels right of the value's left edge, bold (the item is editable).
    Canvas expected(300, 30);
    expected.text(L"R = 255, G = 0, B = 0", CRect(30, 5, 210, 25), CPropTree::GetBoldFont(), RGB(0, 0, 0));
    // The comparison begins at x 28 because the reference canvas has no swatch. An empty result
    // means no difference; as two blank canvases would agree as well, the next line makes sure
    // that text was drawn.
    EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(28, 0, 300, 30)));
    EXPECT_TRUE(propitems_test::has_ink(drawn, CRect(30, 5, 210, 25)));
}

TEST(ColorItemDrawing, ReadOnlyAndDisabledText)
{
    // Two separate rules: read-only decides between bold and normal, and the disabled tree decides
    // the colour. A disabled tree with an editable item therefore stays bold but turns grey.
    const struct { bool readOnly; bool treeEnabled; bool bold; COLORREF text; } cases[] = {
        {false, true, true, RGB(0, 0, 0)},
        {true, true, false, RGB(0, 0, 0)},
        {false, false, true, GetSysColor(COLOR_GRAYTEXT)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "read-only " << c.readOnly << ", enabled " << c.treeEnabled);
        TreeHost host;
        auto* item = host.add(new CPropTreeItemColor);
        item->SetItemValue(RGB(0, 128, 7));
        item->ReadOnly(c.readOnly);
        host.tree.EnableWindow(c.treeEnabled);

        Canvas drawn(300, 30);
        item->DrawAttribute(&drawn.dc, CRect(10, 5, 210, 25));
        Canvas expected(300, 30);
        expected.text(L"R = 0, G = 128, B = 7", CRect(30, 5, 210, 25),
                      c.bold ? CPropTree::GetBoldFont() : CPropTree::GetNormalFont(), c.text);
        EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(28, 0, 300, 30)));
    }
}

TEST_F(ColorItemTest, PaletteOpensAtTheValueWithFocus)
{
    test_support::CreationLog log;
    const HWND palette = open();
    ASSERT_NE(nullptr, palette);
    ASSERT_FALSE(log.windows().empty());
    EXPECT_EQ(palette, log.windows().back().handle);
    EXPECT_EQ(static_cast<DWORD>(WS_POPUP | WS_DLGFRAME), log.windows().back().style);
    // The system adds the window edge that goes with a dialog frame.
    EXPECT_EQ(0u, log.windows().back().exStyle & ~static_cast<DWORD>(WS_EX_WINDOWEDGE));
    EXPECT_TRUE(IsWindowVisible(palette));
    EXPECT_EQ(palette, GetFocus());
    EXPECT_EQ(static_cast<ULONG_PTR>(CS_HREDRAW | CS_VREDRAW), GetClassLongPtrW(palette, GCL_STYLE));

    CPoint topLeft = first_value_rect().TopLeft();
    ClientToScreen(host.list(), &topLeft);
    CRect r;
    GetWindowRect(palette, &r);
    // At 96 DPI the palette is 151 by 120 pixels; the one extra pixel of width is added after
    // scaling and stays one pixel at other DPIs.
    EXPECT_EQ(CRect(topLeft.x, topLeft.y, topLeft.x + scaled(150) + 1, topLeft.y + scaled(120)), r);
}

TEST_F(ColorItemTest, PaletteCellsButtonAndHotTracking)
{
    const HWND palette = open();
    Palette shown = capture(palette);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int i = 0; i < 40; ++i) {
        SCOPED_TRACE(::testing::Message() << "cell " << i);
        const CRect c = cell_rect(i);
        for (int y = c.top; y < c.bottom; ++y)
            for (int x = c.left; x < c.right; ++x)
                ASSERT_EQ(palette_colour(i), shown.at(x, y)) << x << ", " << y;
        // Outward from the square come one pixel of face colour and then the frame. The
        // rectangle's right and bottom are exclusive, so on those sides the frame lies at right +
        // 1 and bottom + 1. These distances are plain pixels and are not scaled.
        EXPECT_EQ(face, shown.at(c.left - 1, c.top - 1)) << "a gap inside the frame";
        EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), shown.at(c.left - 2, c.top - 2)) << "raised frame";
        EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), shown.at(c.right + 1, c.bottom + 1));
    }
    // Cell 0 ends before x 16 at 96 DPI: 16 is the gap inside its frame, 17 the frame, 18 the free
    // pixel tested here, and 19 the frame of cell 1.
    EXPECT_EQ(face, shown.at(cell_rect(0).right + 2, cell_rect(0).CenterPoint().y)) << "between two cells";
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), shown.at(k_button.left, k_button.top));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), shown.at(k_button.right - 1, k_button.bottom - 1));

    // The cell and the button under the pointer are drawn sunken.
    move_to(palette, cell_rect(13).CenterPoint());
    shown = capture(palette);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), shown.at(cell_rect(13).left - 2, cell_rect(13).top - 2));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), shown.at(cell_rect(12).left - 2, cell_rect(12).top - 2));
    move_to(palette, k_button.CenterPoint());
    shown = capture(palette);
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), shown.at(cell_rect(13).left - 2, cell_rect(13).top - 2));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), shown.at(k_button.left, k_button.top));
}

TEST_F(ColorItemTest, ClickOnACellPicksItsColourAndCommits)
{
    const HWND palette = open();
    capture(palette);
    click(palette, cell_rect(13).CenterPoint());

    EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(0, 0, 255)), item->GetItemValue());
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
}

// The keyboard is back in the tree after a pick or a close, as after an edit box's Enter;
// a focus loss leaves it where it went.
TEST_F(ColorItemTest, KeyboardAfterTheEdit)
{
    // Each row ends the edit in its own way and says where the focus must be afterwards. The
    // lambdas capture nothing, so they convert to plain function pointers and get the windows as
    // arguments.
    const struct {
        const char* name;
        void (*end)(HWND palette, HWND parent);
        bool inList;
    } cases[] = {
        {"cell picked", [](HWND palette, HWND) { click(palette, cell_rect(13).CenterPoint()); }, true},
        {"closed", [](HWND palette, HWND) { SendMessageW(palette, WM_CLOSE, 0, 0); }, true},
        {"focus given to the parent", [](HWND, HWND parent) { SetFocus(parent); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One palette and one log serve all rounds: clearing the log makes the single expected
        // commit belong to this round, and focus in the list gives each round the same start.
        host.parent.clear();
        SetFocus(host.list());
        const HWND palette = open();
        capture(palette);
        ASSERT_EQ(palette, GetFocus());

        c.end(palette, host.parent.hwnd());
        TreeHost::pump();

        EXPECT_FALSE(IsWindowVisible(palette));
        EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
        EXPECT_EQ(c.inList ? host.list() : host.parent.hwnd(), GetFocus());
    }
}

TEST_F(ColorItemTest, ClickBetweenCellsDoesNothing)
{
    const HWND palette = open();
    capture(palette);
    // On a frame, in the gap between frames, in the margin, beside the button.
    const CPoint gaps[] = {at96(17, 10), at96(18, 10), at96(10, 18), at96(2, 2), at96(20, 104), at96(143, 89)};
    // A hit needs the 13 by 13 square itself. At 96 DPI (143, 89) is the corner of cell 39's
    // frame, two pixels beyond the square's last pixel at (141, 87), and must miss. The palette
    // stays open after each miss, so the loop can go on with the same window.
    for (const CPoint& p : gaps) {
        click(palette, p);
        EXPECT_TRUE(IsWindowVisible(palette)) << p.x << ", " << p.y;
    }
    EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(10, 20, 30)), item->GetItemValue());
    EXPECT_TRUE(host.notifications().empty());
    EXPECT_TRUE(item->IsActivated());
}

TEST_F(ColorItemTest, CloseAndFocusLossEndTheEdit)
{
    const HWND palette = open();
    SendMessageW(palette, WM_CLOSE, 0, 0);
    TreeHost::pump();
    EXPECT_TRUE(IsWindow(palette)) << "closing hides the palette";
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));

    host.parent.clear();
    open();
    SetForegroundWindow(host.parent.hwnd());
    SetFocus(host.list());
    TreeHost::pump();
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(10, 20, 30)), item->GetItemValue());
}

TEST_F(ColorItemTest, SecondActivationReusesAndMovesThePalette)
{
    const HWND first = open();
    // Ends the first edit, so that the next open is a new activation and has to place the window
    // again.
    item->CommitChanges();
    host.tree.SetColumn(140);
    host.paint();

    EXPECT_EQ(first, open());
    CPoint topLeft(140 + scaled(5), scaled(21));
    ClientToScreen(host.list(), &topLeft);
    CRect r;
    GetWindowRect(first, &r);
    EXPECT_EQ(topLeft, r.TopLeft());
    EXPECT_TRUE(IsWindowVisible(first));
}

// The palette's own copy of the hand looks as the library's cursor at the screen's size.
TEST_F(ColorItemTest, HandCursorOverCellsAndButton)
{
    using test_support::cursor_answer_at;
    using test_support::cursor_image;
    const HWND palette = open();
    capture(palette);
    const test_support::CursorImage hand =
        cursor_image(LoadCursorW(GetModuleHandleW(L"mfc_utils.dll"), MAKEINTRESOURCEW(8000)));
    // Without this guard a cursor that failed to load would give an empty image, and other empty
    // images would pass as the hand.
    ASSERT_FALSE(hand.masks.empty());
    const struct { CPoint at; bool isHand; } cases[] = {
        {cell_rect(0).CenterPoint(), true},
        {cell_rect(39).CenterPoint(), true},
        {k_button.CenterPoint(), true},
        {at96(18, 10), false},
        {at96(120, 104), false},
    };
    for (const auto& c : cases) {
        CPoint screen = c.at;
        ClientToScreen(palette, &screen);
        const test_support::CursorAnswer answer = cursor_answer_at(palette, screen);
        EXPECT_EQ(c.isHand, answer.handled) << c.at.x << ", " << c.at.y;
        EXPECT_EQ(c.isHand, cursor_image(answer.cursor) == hand) << c.at.x << ", " << c.at.y;
    }

    // A translation module without cursors does not lose the hand: the library holds it.
    translation_override translation;
    CPoint screen = cell_rect(5).CenterPoint();
    ClientToScreen(palette, &screen);
    EXPECT_TRUE(cursor_image(cursor_answer_at(palette, screen).cursor) == hand);
}

TEST_F(ColorItemTest, MoreColorsRunsTheColourDialog)
{
    const struct { BOOL confirm; COLORREF expected; } cases[] = {
        {TRUE, RGB(1, 2, 3)},
        {FALSE, RGB(10, 20, 30)},  // cancelled: the colour stays, the edit still ends
    };
    FakeDialog fake;
    fake.parent = host.parent.hwnd();
    fake.host = &host;
    g_dialog = &fake;
    const auto patch = test_support::patch_import(GetModuleHandleW(L"mfc_utils.dll"), "comdlg32.dll", "ChooseColorW",
                                                  reinterpret_cast<void*>(&fake_choose_color));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.confirm ? "confirmed" : "cancelled");
        fake.calls.clear();
        fake.confirm = c.confirm;
        host.parent.clear();
        // The confirmed round leaves RGB(1, 2, 3) in the item; the cancelled one needs the old
        // colour back to show that it stays.
        item->SetItemValue(RGB(10, 20, 30));
        const HWND palette = open();
        capture(palette);
        click(palette, k_button.CenterPoint());

        ASSERT_EQ(1u, fake.calls.size());
        const DialogCall& call = fake.calls[0];
        EXPECT_EQ(sizeof(CHOOSECOLORW), call.cc.lStructSize);
        EXPECT_EQ(palette, call.cc.hwndOwner);
        EXPECT_EQ(static_cast<DWORD>(CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR), call.cc.Flags);
        EXPECT_EQ(RGB(10, 20, 30), call.cc.rgbResult);
        EXPECT_EQ(nullptr, call.cc.lpfnHook);
        EXPECT_EQ(nullptr, call.cc.lpTemplateName);
        EXPECT_EQ(RGB(10, 20, 30), call.custom[0]);
        // The fake wrote RGB(9, 9, 9) to custom colour 3 in the first round, so in the second this
        // loop also shows that the item fills its own list afresh for each dialog.
        for (size_t i = 1; i < 16; ++i)
            EXPECT_EQ(0xFFFFFFFFu, call.custom[i]) << i;
        EXPECT_FALSE(call.parentEnabled) << "the tree's parent is disabled while the dialog is open";
        EXPECT_FALSE(call.paletteVisible);
        EXPECT_EQ(0u, call.notificationsBefore) << "hiding the palette for the dialog does not commit";

        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        EXPECT_FALSE(host.tree.IsDisableInput());
        EXPECT_EQ(static_cast<PTREE_VALUE>(c.expected), item->GetItemValue());
        EXPECT_FALSE(IsWindowVisible(palette));
        EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    }

    // The next edit ends on focus loss as before.
    host.parent.clear();
    const HWND palette = open();
    SetForegroundWindow(host.parent.hwnd());
    SetFocus(host.list());
    TreeHost::pump();
    EXPECT_FALSE(IsWindowVisible(palette));
    EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    g_dialog = nullptr;
}

TEST_F(ColorItemTest, SharedCustomColoursGoToTheDialogAndBack)
{
    FakeDialog fake;
    fake.parent = host.parent.hwnd();
    fake.host = &host;
    fake.writeCustom3 = RGB(7, 8, 9);
    g_dialog = &fake;
    const auto patch = test_support::patch_import(GetModuleHandleW(L"mfc_utils.dll"), "comdlg32.dll", "ChooseColorW",
                                                  reinterpret_cast<void*>(&fake_choose_color));
    COLORREF custom[16];
    for (int i = 0; i < 16; ++i)
        custom[i] = RGB(i, i, i);
    // The library keeps the pointer, not a copy: the checks below find the same address in the
    // dialog's structure and the user's change in this array. The array must therefore outlive its
    // registration.
    CPropTreeItemColor::SetDefaultColorsList(custom);

    const HWND palette = open();
    capture(palette);
    click(palette, k_button.CenterPoint());
    // The list is shared by all colour items, and both pointers refer to local variables. They are
    // withdrawn before the first ASSERT, which would leave the function early on failure.
    CPropTreeItemColor::SetDefaultColorsList(nullptr);
    g_dialog = nullptr;

    ASSERT_EQ(1u, fake.calls.size());
    EXPECT_EQ(custom, fake.calls[0].cc.lpCustColors);
    // The slot holds RGB(i, i, i) for i = 0; with a list of its own the item would have put
    // RGB(10, 20, 30) there.
    EXPECT_EQ(RGB(0, 0, 0), fake.calls[0].custom[0]) << "the caller's colours, not the item's";
    EXPECT_EQ(RGB(7, 8, 9), custom[3]) << "the user's change reaches the caller's array";
}

TEST_F(ColorItemTest, RealColourDialogStartsFromTheColourAndEndsTheEdit)
{
    // OK without a change answers the colour the dialog was given; Cancel keeps it.
    const int buttons[] = {IDOK, IDCANCEL};
    for (const int button : buttons) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        host.parent.clear();
        item->SetItemValue(RGB(10, 20, 30));
        const HWND palette = open();
        capture(palette);
        move_to(palette, k_button.CenterPoint());

        // Starts as true so that the check below fails when the driver's step did not run.
        bool parentEnabled = true;
        test_support::ModalDriver driver({[&](HWND dialog) {
            parentEnabled = IsWindowEnabled(host.parent.hwnd()) != FALSE;
            test_support::click_button(dialog, button);
        }});
        // The real dialog is modal: the press does not return until it closes, so the driver has
        // to be ready before the message is sent. The press alone opens the dialog; no button-up
        // is sent.
        driver.run([&] {
            const CPoint p = k_button.CenterPoint();
            SendMessageW(palette, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
            return 0;
        });
        TreeHost::pump();

        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_EQ(1u, driver.steps_run());
        EXPECT_FALSE(parentEnabled);
        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        // The dialog gives the activation back to the hidden palette; the keyboard must
        // come back to the tree.
        EXPECT_EQ(host.list(), GetFocus());
        EXPECT_EQ(host.parent.hwnd(), GetActiveWindow());
        EXPECT_FALSE(IsWindowVisible(palette));
        EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(10, 20, 30)), item->GetItemValue());
        EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item)}, host.notifications()));
    }
}

namespace {

// Moves the real pointer to a screen point and waits until it is there; with `press`, then
// clicks the left button there and waits until `clicked()` holds.
void pointer(CPoint screen, bool press, const std::function<bool()>& clicked = {})
{
    SetCursorPos(screen.x, screen.y);
    EXPECT_TRUE(test_support::pump_until([&] {
        POINT now{};
        GetCursorPos(&now);
        return now.x == screen.x && now.y == screen.y;
    })) << "the pointer never reached " << screen.x << ", " << screen.y;
    if (!press)
        return;
    test_support::click_at(screen);
    // An empty clicked would throw when it is called, so a caller that sets press must pass a
    // condition too. A timeout is a non-fatal failure and the caller goes on, which is why the
    // test asserts the palette again.
    EXPECT_TRUE(test_support::pump_until(clicked)) << "the click had no effect";
}

} // namespace

TEST_F(ColorItemTest, PickedWithTheRealPointer)
{
    // A click on the value opens the palette under the pointer; a click on a cell picks it.
    CPoint value = first_value_rect().TopLeft() + CPoint(30, 10);
    ClientToScreen(host.list(), &value);
    pointer(value, true, [&] { return item->GetSafeHwnd() && IsWindowVisible(item->GetSafeHwnd()); });
    const HWND palette = item->GetSafeHwnd();
    ASSERT_NE(nullptr, palette);
    ASSERT_TRUE(IsWindowVisible(palette));

    CPoint cell = cell_rect(13).CenterPoint();
    ClientToScreen(palette, &cell);
    pointer(cell, false);
    pointer(cell, true, [&] { return !IsWindowVisible(palette); });

    EXPECT_EQ(static_cast<PTREE_VALUE>(RGB(0, 0, 255)), item->GetItemValue());
    EXPECT_FALSE(IsWindowVisible(palette));
    // The notification carries the address of the CPropTreeItem part. As the item is a window as
    // well, that address can differ from the derived pointer's, so the cast to the base comes
    // before the cast to an integer.
    const auto detail = reinterpret_cast<LPARAM>(static_cast<CPropTreeItem*>(item));
    EXPECT_TRUE(test_support::same_sequence(
        {{WM_NOTIFY, static_cast<int>(PTREEN_FOCUSCHANGED), propitems_test::k_treeId, detail},
         {WM_NOTIFY, static_cast<int>(PTREEN_ACTIVATING), propitems_test::k_treeId, detail},
         TreeHost::committed(item)},
        host.notifications()));
}

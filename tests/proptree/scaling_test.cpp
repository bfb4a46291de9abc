// The tree at the screen's DPI (96, and 144 in the second run) and after a change of DPI:
// every pixel size is its size at 96 DPI scaled by MulDiv(n, dpi, 96); high contrast.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include "dpi_stub.h"
#include "high_contrast_scheme.h"
#include "import_patch.h"
#include "pointer.h"
#include "process_figures.h"
#include "tree_host.h"

using namespace proptree_test;
using test_support::at_dpi;
using test_support::scaled;

namespace {

// The system sends this to child windows after their top-level parent has changed DPI. It carries
// no DPI in its parameters, so the tests set the DpiStub first and then send it by hand.
constexpr UINT kWmDpiChangedAfterParent = 0x02E3;

// heading > parent > row, of the base item's height; the row has a check box.
struct ScaledTree {
    // Parents are inserted before their children, since add needs the item to put them under. The
    // closing paint lets the tests read places and rectangles straight away.
    ScaledTree()
    {
        heading = add(L"Heading", nullptr, true);
        parent = add(L"Parent", heading, true);
        row = add(L"Row", parent, false);
        row->HasCheckBox();
        host.paint();
    }
    // The height 0 leaves the row at the base item's own height, which the tests expect to be 21
    // scaled. The tree owns the item from InsertItem on; the pointer returned is for looking at
    // it.
    TestItem* add(const wchar_t* label, CPropTreeItem* under, bool expanded)
    {
        auto* item = new TestItem(label, 0);
        item->Expand(expanded);
        host.tree.InsertItem(item, under);
        return item;
    }
    // Paints first, so the pixels show the current state. It also refreshes client, whose width
    // at() uses as the length of a pixel row.
    std::vector<COLORREF> capture()
    {
        host.paint();
        ::GetClientRect(host.list(), &client);
        return capture_client(host.list(), client.right, client.bottom);
    }
    COLORREF at(const std::vector<COLORREF>& pixels, int x, int y) const
    {
        // Pixels are stored row by row: with a client width of 300, (4, 2) is element 604. Use it
        // with a capture taken at the present client size.
        return pixels[static_cast<size_t>(y) * client.right + x];
    }
    TreeHost host;
    TestItem* heading;
    TestItem* parent;
    TestItem* row;
    RECT client{};
};

// The expand box's side at a DPI: scaled, widened by one when the stroke could not sit in
// its middle.
int box_side(UINT dpi)
{
    // Whole multiples of 96 count: the stroke is 1 pixel at 96 and 144 DPI, and 2 at 192.
    const int stroke = std::max<int>(1, static_cast<int>(dpi / 96));
    const int side = at_dpi(9, dpi);
    // Side minus stroke must be even for equal space on both sides. At 96 DPI 9 - 1 is even and
    // the side stays 9; at 144 the scaled side is 14, 14 - 1 is odd, and it becomes 15.
    return (side - stroke) % 2 ? side + 1 : side;
}

LONG font_height(CFont* font)
{
    // lfHeight is the height the font was asked for, negative when it means the character height.
    // It suits comparing fonts between DPIs; text_height measures the room a line really takes.
    LOGFONTW lf{};
    ::GetObjectW(font->m_hObject, sizeof(lf), &lf);
    return lf.lfHeight;
}

long text_height(CFont* font)
{
    HDC screen = ::GetDC(nullptr);
    // The old font goes back into the DC before its release, so the measured font is not left
    // selected and its owner can delete it.
    HGDIOBJ old = ::SelectObject(screen, font->m_hObject);
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

} // namespace

TEST(PropTreeScaling, TheTreeTakesThePrefixDpi)
{
    const UINT dpi = test_support::screen_dpi();
    // Without the variable the test takes whatever DPI the screen has. With it, a run meant for
    // 144 fails here instead of quietly testing 96 again.
    if (const char* asked = std::getenv("WINE_ENV_DPI")) {
        ASSERT_EQ(static_cast<UINT>(std::atoi(asked)), dpi) << "the prefix was made with its LogPixels";
    }
    TreeHost host;
    EXPECT_EQ(dpi, host.tree.GetDpi());
    EXPECT_EQ(scaled(100), host.tree.GetColumn()) << "the default column";
    RECT info;
    ::GetClientRect(host.info(), &info);
    EXPECT_EQ(scaled(50), info.bottom) << "the description pane";
}

TEST(PropTreeScaling, RowGeometryFollowsTheRule)
{
    ScaledTree t;
    const long h = t.row->GetHeight();
    EXPECT_EQ(scaled(21), h);
    // A literal beside the scaled value, so the rounding is pinned down without the helper: 21 *
    // 144 / 96 is 31.5, which MulDiv rounds to 32.
    if (test_support::screen_dpi() == 144) {
        EXPECT_EQ(32, h);
    }
    const long column = t.host.tree.GetColumn();
    EXPECT_EQ(CPoint(0, h), CPoint(t.parent->GetLocation())) << "children of a heading keep its indentation";
    EXPECT_EQ(CPoint(scaled(16), 2 * h), CPoint(t.row->GetLocation()));
    EXPECT_EQ(column + scaled(5), t.row->attribute().left);
    EXPECT_EQ(2 * h, t.row->attribute().top);
    EXPECT_EQ(3 * h - 1, t.row->attribute().bottom);

    // The box hangs from the middle of the row, with the half taken by integer division. At 96 DPI
    // that is 21 / 2 - 6 = 4, at 144 it is 32 / 2 - 9 = 7.
    const long boxTop = h / 2 - scaled(6);
    const int side = box_side(test_support::screen_dpi());
    // Right and bottom name the last pixel of the box, hence side - 1. At 96 DPI the rectangle is
    // 4, 25, 12, 33.
    EXPECT_EQ(CRect(scaled(4), h + boxTop, scaled(4) + side - 1, h + boxTop + side - 1), t.parent->expand_rect());
    // The row's indentation, the margin and a gap, each scaled by itself: 16 + 16 + 5 = 37 at 96
    // DPI, 24 + 24 + 8 = 56 at 144.
    const long checkLeft = scaled(16) + scaled(16) + scaled(5);
    EXPECT_EQ(CRect(checkLeft, 2 * h + boxTop, checkLeft + scaled(14), 2 * h + boxTop + scaled(14)),
              t.row->check_rect());
}

TEST(PropTreeScaling, RowPixelsFollowTheRule)
{
    ScaledTree t;
    t.row->HasCheckBox(FALSE);
    const auto pixels = t.capture();
    const long h = t.row->GetHeight();
    const long column = t.host.tree.GetColumn();
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);

    // The three rows end at 3 * h, so this line crosses empty content, where the margin's edge
    // shows with no row over it.
    const int below = 3 * h + 10;
    EXPECT_EQ(face, t.at(pixels, scaled(16) - 1, below)) << "the left margin";
    EXPECT_EQ(white, t.at(pixels, scaled(16), below));

    // The parent's box, collapsed to show its plus: outline, white inside, black strokes.
    t.parent->Expand(FALSE);
    // Collapsing changes the picture, so a new capture is needed; the earlier one still shows the
    // box without its vertical bar.
    const auto collapsed = t.capture();
    const UINT dpi = test_support::screen_dpi();
    const int side = box_side(dpi);
    const int left = scaled(4);
    const int top = h + h / 2 - scaled(6);
    // Where the stroke starts inside the box: (9 - 1) / 2 = 4 at 96 DPI, (15 - 1) / 2 = 7 at 144.
    // box_side keeps this division exact.
    const int centre = (side - std::max<int>(1, static_cast<int>(dpi / 96))) / 2;
    const int inset = scaled(2);
    EXPECT_EQ(shadow, t.at(collapsed, left, top));
    EXPECT_EQ(shadow, t.at(collapsed, left + side - 1, top + side - 1));
    EXPECT_EQ(face, t.at(collapsed, left + side, top + side)) << "the margin past the outline";
    EXPECT_EQ(white, t.at(collapsed, left + 1, top + 1));
    // At 96 DPI the box covers x 4 to 12 and the stroke 6 to 10. Its end pixels are checked as
    // black and the neighbour just outside as white, so a stroke one pixel too long fails too.
    EXPECT_EQ(RGB(0, 0, 0), t.at(collapsed, left + inset, top + centre)) << "the minus stroke's ends";
    EXPECT_EQ(RGB(0, 0, 0), t.at(collapsed, left + side - inset - 1, top + centre));
    EXPECT_EQ(white, t.at(collapsed, left + inset - 1, top + centre));
    EXPECT_EQ(RGB(0, 0, 0), t.at(collapsed, left + centre, top + inset)) << "the plus's bar";
    EXPECT_EQ(white, t.at(collapsed, left + centre, top + inset - 1));

    // The divider of the parent's row and its dotted last line from the margin on.
    for (int y = h; y < 2 * h; ++y)
        EXPECT_EQ(shadow, t.at(collapsed, column, y)) << y;
    // A dotted line sets every other pixel: the one at the margin's edge is drawn, its neighbour
    // is not.
    EXPECT_EQ(shadow, t.at(collapsed, scaled(16), 2 * h - 1));
    EXPECT_NE(shadow, t.at(collapsed, scaled(16) + 1, 2 * h - 1));
}

// Every text fits the rectangle it is drawn in: the rows and the description pane.
TEST(PropTreeScaling, TextsFitTheirRectangles)
{
    ScaledTree t;
    CFont* normal = CPropTree::GetNormalFont(&t.host.tree);
    CFont* bold = CPropTree::GetBoldFont(&t.host.tree);
    const long h = t.row->GetHeight();
    // Measured with the real font metrics, because a font and a row that are each rounded on their
    // own could stop fitting at some DPI.
    EXPECT_LE(text_height(normal), h - 1) << "above the row's last line";
    EXPECT_LE(text_height(bold), h - 1);
    EXPECT_EQ(scaled(-11), font_height(normal)) << "the menu font, Tahoma -11 at 96 DPI here";

    RECT info;
    ::GetClientRect(t.host.info(), &info);
    // The pane keeps a scaled margin of 4 above and below: at 96 DPI, 42 of its 50 pixels are left
    // for the two lines.
    EXPECT_LE(text_height(bold) + text_height(normal), info.bottom - 2 * scaled(4))
        << "the title and a line of description";
}

TEST(PropTreeScaling, ColumnLimitsDividerAndLineStepScale)
{
    ScaledTree t;
    CPropTree& tree = t.host.tree;
    RECT client;
    ::GetClientRect(tree.m_hWnd, &client);
    // Requests beyond either limit are clamped, not refused: 0 gives the scaled 16, and 100000
    // gives the client width less the scaled 16.
    tree.SetColumn(0);
    EXPECT_EQ(scaled(16), tree.GetColumn());
    tree.SetColumn(100000);
    EXPECT_EQ(client.right - scaled(16), tree.GetColumn());

    tree.SetColumn(scaled(100));
    const long column = tree.GetColumn();
    const long y = t.row->GetHeight() + 3;  // the parent's row
    const struct {
        long x;
        long hit;
    } cases[] = {{column - scaled(5) - 1, PTHT_LABEL}, {column - scaled(5), PTHT_DIVIDER},
                 {column + scaled(5), PTHT_DIVIDER}, {column + scaled(5) + 1, PTHT_VALUE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.hit, tree.HitTest(CPoint(c.x, y))) << c.x - column;

    // Enough rows to make the list longer than its window; without them the scroll message would
    // have nowhere to go.
    for (int i = 0; i < 30; ++i)
        t.add(L"More", t.heading, false);
    t.host.paint();
    ::SendMessageW(t.host.list(), WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(scaled(21), tree.GetOrigin().y) << "one line of scrolling";
}

TEST(PropTreeScaling, DpiChangeAfterParentRescalesRowsFontsAndEditors)
{
    ScaledTree t;
    CPropTree& tree = t.host.tree;
    const UINT dpi = test_support::screen_dpi();
    auto* edit = new CPropTreeItemEdit;
    edit->SetLabelText(L"Edit");
    tree.InsertItem(edit, t.heading);
    t.host.paint();
    // Opens the editor window, so that the DPI change finds it in use and has to hand it the new
    // font.
    edit->Activate();
    ASSERT_NE(nullptr, edit->GetSafeHwnd());
    CFont* normalBefore = CPropTree::GetNormalFont(&tree);
    ASSERT_EQ(normalBefore->m_hObject, reinterpret_cast<HGDIOBJ>(::SendMessageW(edit->GetSafeHwnd(), WM_GETFONT, 0, 0)));
    // Heights and column are noted before the change, since the expected values are derived from
    // them.
    const LONG normalHeight = font_height(normalBefore);
    const LONG boldHeight = font_height(CPropTree::GetBoldFont(&tree));
    const long column = tree.GetColumn();

    // The stub must be in place before the message, as the tree asks for its DPI while handling
    // it.
    test_support::DpiStub stub(192);
    ::SendMessageW(tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    t.host.paint();
    EXPECT_EQ(192u, tree.GetDpi());
    // 21 doubled. The row lies below the heading and its parent, so its y is 2 * 42 = 84.
    EXPECT_EQ(42, t.row->GetHeight());
    EXPECT_EQ(84, t.row->GetLocation().y);
    CFont* normal = CPropTree::GetNormalFont(&tree);
    EXPECT_EQ(::MulDiv(normalHeight, 192, static_cast<int>(dpi)), font_height(normal));
    EXPECT_EQ(::MulDiv(boldHeight, 192, static_cast<int>(dpi)), font_height(CPropTree::GetBoldFont(&tree)));
    if (dpi == 96) {
        EXPECT_EQ(2 * normalHeight, font_height(normal)) << "twice as tall";
    }
    // Scaled from the column's current value, not from the default: 150 at 144 DPI becomes 200 at
    // 192.
    EXPECT_EQ(::MulDiv(column, 192, static_cast<int>(dpi)), tree.GetColumn());
    EXPECT_EQ(normal->m_hObject, reinterpret_cast<HGDIOBJ>(::SendMessageW(edit->GetSafeHwnd(), WM_GETFONT, 0, 0)))
        << "the open editor takes the new font";
    RECT info;
    ::GetClientRect(t.host.info(), &info);
    EXPECT_EQ(at_dpi(50, 192), info.bottom);
    EXPECT_EQ(normalBefore, CPropTree::GetNormalFont()) << "the screen's pair stays";

    // Back at the screen's DPI the tree uses the screen's pair again; the 192 pair, used
    // by no tree any more, is gone.
    const HGDIOBJ font192 = normal->m_hObject;
    stub.set(dpi);
    ::SendMessageW(tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    EXPECT_EQ(CPropTree::GetNormalFont(), CPropTree::GetNormalFont(&tree));
    EXPECT_EQ(scaled(21), t.row->GetHeight());
    // GetObjectType gives 0 for a handle that no longer names a GDI object, which shows that the
    // font was deleted.
    EXPECT_EQ(0u, static_cast<unsigned>(::GetObjectType(font192)));
    EXPECT_EQ(column, tree.GetColumn());
}

TEST(PropTreeScaling, TwoTreesAtOneDpiShareTheirFonts)
{
    ScaledTree a;
    ScaledTree b;
    // One stub serves both trees, but each needs its own message, so they can be at different DPIs
    // for a while.
    test_support::DpiStub stub(192);
    ::SendMessageW(a.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    ::SendMessageW(b.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    CFont* shared = CPropTree::GetNormalFont(&a.host.tree);
    EXPECT_EQ(shared, CPropTree::GetNormalFont(&b.host.tree));
    const HGDIOBJ font = shared->m_hObject;
    stub.set(test_support::screen_dpi());
    ::SendMessageW(a.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    // The pair must outlive the first tree's leaving and go with the last one: freed too early it
    // would break the other tree, freed never it would leak.
    EXPECT_NE(0u, static_cast<unsigned>(::GetObjectType(font))) << "the other tree still uses it";
    ::SendMessageW(b.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
    EXPECT_EQ(0u, static_cast<unsigned>(::GetObjectType(font)));
}

TEST(PropTreeScaling, ManyDpiChangesLeaveTheGdiHeadroom)
{
    ScaledTree t;
    test_support::DpiStub stub(test_support::screen_dpi());
    auto cycle = [&] {
        // Ends at the screen's DPI, so each round starts and finishes in the same state and the
        // two readings compare like with like.
        for (UINT dpi : {120u, 192u, test_support::screen_dpi()}) {
            stub.set(dpi);
            ::SendMessageW(t.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
            t.host.paint();
        }
    };
    cycle();  // whatever the system creates once
    const long before = test_support::gdi_headroom();
    for (int i = 0; i < 50; ++i)
        cycle();
    // The 50 rounds make 150 DPI changes, so even one object lost in a single change shows in an
    // exact comparison.
    EXPECT_EQ(before, test_support::gdi_headroom());
}

namespace {

// The cursor the list sets with the pointer on the divider beside the row.
HCURSOR cursor_over_divider(ScaledTree& t)
{
    CPropTree& tree = t.host.tree;
    // The divider's x at half the row's height, less the scroll origin to get client coordinates:
    // (100, 52) at 96 DPI and unscrolled. It is then converted, as the cursor question takes a
    // screen point.
    POINT pt{tree.GetColumn(), t.row->GetLocation().y + t.row->GetHeight() / 2 - tree.GetOrigin().y};
    ::ClientToScreen(t.host.list(), &pt);
    return test_support::cursor_answer_at(t.host.list(), pt).cursor;
}

// Answers the library's shared loads of an image as the system documents them: the first
// image loaded under a module's name is given again, whatever size is asked.
class SharedByNameOnly {
public:
    SharedByNameOnly()
        : m_patch(::GetModuleHandleW(L"mfc_utils.dll"), "USER32.dll", "LoadImageW",
                  reinterpret_cast<void*>(&Load))
    {
        // Load calls through this pointer, so it has to be set before the library loads an image;
        // create the object before the tree.
        s_real = m_patch.original_as<decltype(&::LoadImageW)>();
    }
    // Forgets the handles without destroying them, so that the next object starts with no images
    // remembered.
    ~SharedByNameOnly() { loaded().clear(); }  // shared images stay with their module

private:
    using Name = std::pair<HINSTANCE, LPCWSTR>;
    static std::map<Name, HANDLE>& loaded()
    {
        static std::map<Name, HANDLE> images;
        return images;
    }
    static HANDLE WINAPI Load(HINSTANCE module, LPCWSTR name, UINT type, int cx, int cy, UINT flags)
    {
        // Private loads go straight through, and so do names given as strings, whose address would
        // not identify them. For a numeric id the pointer value is the id itself and can serve as
        // a key.
        if (!(flags & LR_SHARED) || !IS_INTRESOURCE(name))
            return s_real(module, name, type, cx, cy, flags);
        // Size and type are left out of the key, so a second request at another size gets the
        // first image back. A failed load leaves null in the map and is tried again next time.
        HANDLE& image = loaded()[{module, name}];
        if (!image)
            image = s_real(module, name, type, cx, cy, flags);
        return image;
    }
    static decltype(&::LoadImageW) s_real;
    test_support::ImportPatch m_patch;
};
decltype(&::LoadImageW) SharedByNameOnly::s_real = nullptr;

} // namespace

// One tree going through the DPIs: a cursor shared by name would keep its first size.
TEST(PropTreeScaling, TheDividerCursorIsLoadedForTheTreesDpi)
{
    // The sizes are 32 scaled, but the hot spots are stated outright: at 192 DPI it is (25, 29),
    // not twice the (12, 14) of 96.
    struct CursorAtDpi {
        UINT dpi;
        int size;
        POINT hot_spot;
    };
    // 144 comes twice, once on the way up and once after 96, so a cursor kept from an earlier DPI
    // shows in either direction.
    const CursorAtDpi cases[] = {
        {144, 48, {18, 21}},
        {192, 64, {25, 29}},
        {96, 32, {12, 14}},
        {144, 48, {18, 21}},
    };
    // Declared before the tree, so the replacement is in place for its first cursor load and lasts
    // until the tree is destroyed.
    SharedByNameOnly shared;
    ScaledTree t;
    test_support::DpiStub stub(test_support::screen_dpi());
    for (const CursorAtDpi& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpi << " DPI");
        stub.set(c.dpi);
        ::SendMessageW(t.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
        t.host.paint();
        const test_support::CursorImage image = test_support::cursor_image(cursor_over_divider(t));
        EXPECT_EQ(c.size, image.size.cx);
        EXPECT_EQ(c.size, image.size.cy);
        EXPECT_EQ(c.hot_spot.x, image.hot_spot.x);
        EXPECT_EQ(c.hot_spot.y, image.hot_spot.y);
    }
}

// Trees made, moved through the DPIs and destroyed free the cursors they showed.
TEST(PropTreeScaling, ManyCursorsAtSeveralDpisLeaveTheHeadroom)
{
    test_support::DpiStub stub(test_support::screen_dpi());
    auto cycle = [&] {
        // The tree lives inside the round and is destroyed at its end, so the readings taken
        // between rounds find none alive.
        ScaledTree t;
        for (UINT dpi : {144u, 192u, 96u}) {
            stub.set(dpi);
            ::SendMessageW(t.host.tree.m_hWnd, kWmDpiChangedAfterParent, 0, 0);
            t.host.paint();
            EXPECT_TRUE(cursor_over_divider(t));
        }
    };
    cycle();  // whatever is loaded once
    // Both counts are taken, because a cursor is a USER object while bitmaps and fonts are GDI
    // objects.
    const long gdi = test_support::gdi_headroom();
    const long user = test_support::user_headroom();
    for (int i = 0; i < 50; ++i)
        cycle();
    EXPECT_EQ(gdi, test_support::gdi_headroom());
    EXPECT_EQ(user, test_support::user_headroom());
}

namespace {
constexpr auto kScheme = test_support::HighContrastScheme::kDistinct;
int foreign_pixels(const std::vector<COLORREF>& pixels) { return test_support::foreign_pixels(kScheme, pixels); }
} // namespace

TEST(PropTreeScaling, HighContrastDrawsOnlyTheSchemeColours)
{
    ScaledTree t;
    // Puts as many kinds of drawing as possible in one picture: a collapsed box, a selected and
    // focused row, and below it a row with a text value.
    t.parent->Expand(FALSE);
    t.parent->Select();
    t.host.tree.SetFocusedItem(t.parent);
    auto* value = new CPropTreeItemEdit;
    value->SetLabelText(L"Value");
    value->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"some text"));
    t.host.tree.InsertItem(value, t.heading);
    const auto standard = t.capture();
    ASSERT_GT(foreign_pixels(standard), 1000) << "the check itself tells the standard colours apart";

    {
        // The scheme lasts for this block; the comparison after it relies on the standard colours
        // being back.
        test_support::HighContrastScheme scheme(kScheme);
        const auto contrast = t.capture();
        EXPECT_EQ(0, foreign_pixels(contrast));
        const long h = t.row->GetHeight();
        // With the parent collapsed three rows are shown, ending at 3 * h, so this point lies well
        // below them.
        EXPECT_EQ(kScheme.background, t.at(contrast, t.client.right / 2, 4 * h + 10)) << "the empty content";
        EXPECT_EQ(kScheme.text, t.at(contrast, scaled(4), h + h / 2 - scaled(6))) << "the box outline";
        // Just right of the margin and one pixel into the parent's row, which starts at h.
        EXPECT_EQ(kScheme.highlight, t.at(contrast, scaled(16) + 1, h + 1)) << "the selection";
    }
    EXPECT_EQ(standard, t.capture()) << "the standard scheme gives today's pixels again";
}

// The scheme changes while the tree is up: it repaints.
TEST(PropTreeScaling, SchemeChangesRepaint)
{
    ScaledTree t;
    for (UINT message : {static_cast<UINT>(WM_SYSCOLORCHANGE), static_cast<UINT>(WM_SETTINGCHANGE)}) {
        ::ValidateRect(t.host.list(), nullptr);
        ::SendMessageW(t.host.tree.m_hWnd, message, message == WM_SETTINGCHANGE ? SPI_SETHIGHCONTRAST : 0, 0);
        // The list was validated before the message, so an update region found here was caused by
        // the message itself.
        RECT update{};
        EXPECT_TRUE(::GetUpdateRect(t.host.list(), &update, FALSE)) << message;
    }
}

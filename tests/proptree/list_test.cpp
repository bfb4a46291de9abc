// The list window: mouse, keys and wheel turned into notifications, scrolling, the
// divider drag and the cursors.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "modal_driver.h"
#include "pointer.h"
#include "tree_host.h"

using namespace proptree_test;
using test_support::RecordedMessage;
using test_support::same_sequence;

namespace {

// Heading H (0..20) over A (21..41, collapsed, one child A1, check box), B (42..62,
// read-only) and C (63..83, check box).
struct Rows {
    // H is added with true and shows its rows, while A is added without it and stays collapsed, so
    // A1 takes no height and B follows A directly. Expanding A in a case moves every row below it
    // down by 21.
    Rows()
    {
        h = host.add(L"Heading", nullptr, true);
        a = host.add(L"A", h);
        a1 = host.add(L"A1", a);
        b = host.add(L"B", h);
        c = host.add(L"C", h);
        a->HasCheckBox();
        b->ReadOnly();
        c->HasCheckBox();
        host.paint();
        // What the setup sent is dropped, so a case's expected sequence starts with its own
        // action.
        host.parent.clear();
    }
    // Has the owner answer 1 to this one code and 0 to the others. The code is captured by value
    // because the reply runs long after this call has returned. It replaces a reply set earlier.
    void veto(UINT code)
    {
        host.parent.set_notify_reply([code](const NMHDR& n) -> LRESULT { return n.code == code ? 1 : 0; });
    }
    TreeHost host;
    TestItem *h, *a, *a1, *b, *c;
};

// The position goes into the high word of wParam, so it is cut to 16 bits: 70000 would arrive as
// 4464.
void scroll(HWND list, int code, int pos = 0) { ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(code, pos), 0); }

// A negative delta means towards the user, that is, down the list. The result is handed back
// because the tests also check that the list reports the wheel as handled.
LRESULT wheel(HWND list, short delta) { return ::SendMessageW(list, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0); }

// Top (0..20) over Tall (21..41, collapsed, thirty rows: more than the list's 200 pixels),
// Tail (42..62) and Small (63..83, collapsed, two rows). Collapsed, everything fits.
struct TallRows {
    // Collapsed, the four rows take 4 * 21 = 84 of the 200 pixels. Expanding Tall adds 30 * 21 =
    // 630, which brings the scroll bar; expanding Small alone would add just 42 and still fit.
    TallRows()
    {
        top = host.add(L"Top", nullptr, true);
        tall = host.add(L"Tall", top);
        for (int i = 0; i < 30; ++i)
            rows.push_back(host.add(L"row", tall));
        tail = host.add(L"Tail", top);
        small = host.add(L"Small", top);
        host.add(L"small 1", small);
        host.add(L"small 2", small);
        host.paint();
    }
    // Expands or collapses through the keyboard, which acts on the focused row, so the focus has
    // to be set first. The update in between paints what the focus change left invalid, so that
    // draws counted for the key are not mixed with it.
    void toggle(TestItem* item, UINT vk)
    {
        host.tree.SetFocusedItem(item);
        ::UpdateWindow(host.list());
        host.key(vk);
    }
    // A client rectangle starts at 0, so client.right is its width, and a vertical scroll bar
    // makes it narrower than the window. This holds as long as the list has no non-client border,
    // which would make the two differ without a bar.
    bool scroll_bar_shown() const
    {
        RECT window, client;
        ::GetWindowRect(host.list(), &window);
        ::GetClientRect(host.list(), &client);
        return window.right - window.left > client.right;
    }
    TreeHost host;
    TestItem *top, *tall, *tail, *small;
    std::vector<TestItem*> rows;
};

} // namespace

TEST(PropTreeList, MouseActionsSendTheirNotifications)
{
    // One row of the table: what the user does, the notifications it must send in order, and the
    // state it must leave.
    struct Case {
        const char* name;
        std::function<void(Rows&)> act;
        // A function and not a ready list, because the expected messages hold item pointers and
        // the items exist only once the loop has built the case's own Rows.
        std::function<std::vector<RecordedMessage>(Rows&)> expected;
        std::function<void(Rows&)> check;
    };
    // By x, a click meets the expand box at 6, a check box at 25, the label at 60 and the value at
    // 200, right of the column at 100. By y, 10 is H, 28 and 30 are A, 50 is B, and 70 and 72 are
    // C. In "collapse over the focus" A is expanded first, so A1 takes 42 to 62 and the click at y
    // 50 focuses A1 instead of B. Collapsing A then hides the focused row, which must clear the
    // focus after the expanding notification.
    const Case cases[] = {
        {"expand box", [](Rows& r) { r.host.click(6, 28); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_EXPANDING, r.a)}; },
         [](Rows& r) { EXPECT_EQ(1, r.a->IsExpanded()); EXPECT_EQ(nullptr, r.host.tree.GetFocusedItem()); }},
        {"vetoed expand", [](Rows& r) { r.veto(PTREEN_EXPANDING); r.host.click(6, 28); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_EXPANDING, r.a)}; },
         [](Rows& r) { EXPECT_EQ(0, r.a->IsExpanded()); }},
        {"label", [](Rows& r) { r.host.click(60, 50); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.b)}; },
         [](Rows& r) { EXPECT_EQ(r.b, r.host.tree.GetFocusedItem()); EXPECT_EQ(1, r.b->IsSelected()); }},
        {"value of a read-only row", [](Rows& r) { r.host.click(200, 50); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.b), note(PTREEN_ACTIVATING, r.b)}; },
         [](Rows& r) { EXPECT_EQ(0, r.b->activations); EXPECT_EQ(1, r.b->IsSelected()); }},
        {"value", [](Rows& r) { r.host.click(200, 70); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.c), note(PTREEN_ACTIVATING, r.c)}; },
         [](Rows& r) { EXPECT_EQ(1, r.c->activations); EXPECT_EQ(1, r.c->IsActivated()); }},
        {"vetoed activation", [](Rows& r) { r.veto(PTREEN_ACTIVATING); r.host.click(200, 70); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.c), note(PTREEN_ACTIVATING, r.c)}; },
         [](Rows& r) { EXPECT_EQ(0, r.c->activations); }},
        {"value of a heading", [](Rows& r) { r.host.click(200, 10); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.h)}; },
         [](Rows& r) { EXPECT_EQ(0, r.h->activations); }},
        {"second click on the focused row", [](Rows& r) { r.host.click(60, 50); r.host.click(60, 50); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.b)}; }, [](Rows&) {}},
        {"below the last row", [](Rows& r) { r.b->Select(); r.host.click(150, 150); },
         [](Rows&) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, nullptr)}; },
         [](Rows& r) { EXPECT_EQ(0, r.b->IsSelected()); }},
        {"check box", [](Rows& r) { r.host.click(25, 72); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_CHECKTOGGLED, r.c)}; },
         [](Rows& r) { EXPECT_EQ(1, r.c->IsChecked()); }},
        {"double click, check box without children", [](Rows& r) { r.host.double_click(25, 72); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_CHECKTOGGLED, r.c)}; },
         [](Rows& r) { EXPECT_EQ(1, r.c->IsChecked()); }},
        {"double click, check box with children", [](Rows& r) { r.host.double_click(25, 30); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_CHECKTOGGLED, r.a), note(PTREEN_CHECKTOGGLED, r.a)}; },
         [](Rows& r) { EXPECT_EQ(0, r.a->IsChecked()); }},
        {"double click, label with children", [](Rows& r) { r.host.double_click(60, 30); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.a), note(PTREEN_EXPANDING, r.a)}; },
         [](Rows& r) { EXPECT_EQ(1, r.a->IsExpanded()); }},
        {"double click, value with children", [](Rows& r) { r.host.double_click(200, 30); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.a), note(PTREEN_ACTIVATING, r.a)}; },
         [](Rows& r) { EXPECT_EQ(0, r.a->IsExpanded()); }},
        {"collapse over the focus", [](Rows& r) { r.a->Expand(); r.host.paint(); r.host.click(60, 50); r.host.click(6, 28); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.a1), note(PTREEN_EXPANDING, r.a),
                                                          note(PTREEN_FOCUSCHANGED, nullptr)}; },
         [](Rows& r) { EXPECT_EQ(nullptr, r.host.tree.GetFocusedItem()); EXPECT_EQ(0, r.a1->IsSelected()); }},
        {"disabled input", [](Rows& r) { r.host.tree.DisableInput(); r.host.click(200, 70); r.host.key(VK_DOWN); r.host.tree.DisableInput(FALSE); },
         [](Rows&) { return std::vector<RecordedMessage>{}; }, [](Rows& r) { EXPECT_EQ(0, r.c->activations); }},
    };
    // Each case gets a fresh tree, so a selection, an expanded row or a veto from one case cannot
    // reach the next.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rows r;
        k.act(r);
        // The expectation is built after the action, from the same items. It covers the order as
        // well: a click on a value must report the focus change before the activation.
        EXPECT_TRUE(same_sequence(k.expected(r), r.host.messages()));
        k.check(r);
    }
}

TEST(PropTreeList, KeysMoveFocusExpandAndActivate)
{
    struct Case {
        const char* name;
        std::function<void(Rows&)> act;
        std::function<std::vector<RecordedMessage>(Rows&)> expected;
        std::function<void(Rows&)> check;
    };
    // SetFocusedItem sends no notification itself, which is why the cases that call it expect just
    // what the key causes. Left on the leaf C still reports expanding, then moves to the row
    // above, B, and not to the parent H. Without a focus, Down starts at the first row, H; End
    // then goes to C, Up to B and Home back to H.
    const Case cases[] = {
        {"left on a leaf", [](Rows& r) { r.host.tree.SetFocusedItem(r.c); r.host.key(VK_LEFT); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_EXPANDING, r.c), note(PTREEN_FOCUSCHANGED, r.b)}; },
         [](Rows& r) { EXPECT_EQ(r.b, r.host.tree.GetFocusedItem()); }},
        {"right on a collapsed parent", [](Rows& r) { r.host.tree.SetFocusedItem(r.a); r.host.key(VK_RIGHT); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_EXPANDING, r.a)}; },
         [](Rows& r) { EXPECT_EQ(1, r.a->IsExpanded()); EXPECT_EQ(r.a, r.host.tree.GetFocusedItem()); }},
        {"left on an expanded parent", [](Rows& r) { r.host.tree.SetFocusedItem(r.h); r.host.key(VK_LEFT); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_EXPANDING, r.h)}; },
         [](Rows& r) { EXPECT_EQ(0, r.h->IsExpanded()); EXPECT_EQ(r.h, r.host.tree.GetFocusedItem()); }},
        {"arrows without a focus", [](Rows& r) { r.host.key(VK_LEFT); r.host.key(VK_RIGHT); },
         [](Rows&) { return std::vector<RecordedMessage>{}; }, [](Rows&) {}},
        {"down, end, up, home", [](Rows& r) { r.host.key(VK_DOWN); r.host.key(VK_END); r.host.key(VK_UP); r.host.key(VK_HOME); },
         [](Rows& r) { return std::vector<RecordedMessage>{note(PTREEN_FOCUSCHANGED, r.h), note(PTREEN_FOCUSCHANGED, r.c),
                                                          note(PTREEN_FOCUSCHANGED, r.b), note(PTREEN_FOCUSCHANGED, r.h)}; },
         [](Rows& r) { EXPECT_EQ(1, r.h->IsSelected()); EXPECT_EQ(0, r.b->IsSelected()); }},
        {"return", [](Rows& r) {
             // A heading, a read-only row and an editable one: Return must activate the last
             // alone. It does so without PTREEN_ACTIVATING, unlike a click on the value.
             for (CPropTreeItem* item : {static_cast<CPropTreeItem*>(r.h), static_cast<CPropTreeItem*>(r.b), static_cast<CPropTreeItem*>(r.c)}) {
                 r.host.tree.SetFocusedItem(item);
                 r.host.key(VK_RETURN);
             } },
         [](Rows&) { return std::vector<RecordedMessage>{}; },
         [](Rows& r) { EXPECT_EQ(0, r.h->activations + r.b->activations); EXPECT_EQ(1, r.c->activations); }},
        {"other keys", [](Rows& r) { r.host.tree.SetFocusedItem(r.c); r.host.key(VK_SPACE); r.host.key('A'); },
         [](Rows&) { return std::vector<RecordedMessage>{}; }, [](Rows& r) { EXPECT_EQ(0, r.c->IsChecked()); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Rows r;
        k.act(r);
        EXPECT_TRUE(same_sequence(k.expected(r), r.host.messages()));
        k.check(r);
    }
    Rows r;
    // Inside a dialog, the answer to WM_GETDLGCODE decides which keys reach a control and which
    // the dialog keeps for itself. The key handling tested above depends on it there, so the exact
    // value is checked.
    EXPECT_EQ(0x85, ::SendMessageW(r.host.list(), WM_GETDLGCODE, 0, 0));
}

// The drag starts on the column's edge at x 100. The first tree lets it finish, the second has an
// owner that refuses it.
TEST(PropTreeList, DividerDragMovesTheColumnAtRelease)
{
    Rows r;
    const HWND list = r.host.list();
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 50));
    // With the capture, moves and the release reach the list even when the pointer has left it.
    EXPECT_EQ(list, ::GetCapture());
    ::SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 50));
    EXPECT_EQ(100, r.host.tree.GetColumn()) << "only the bar moves during the drag";
    ::SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(3, 50));
    ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(3, 50));
    // Released at x 3, the column stops at 16, its lower limit, and does not follow the pointer to
    // 3.
    EXPECT_EQ(16, r.host.tree.GetColumn());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_GT(r.a->moves, 0) << "editors follow the column";
    EXPECT_TRUE(same_sequence({note(PTREEN_COLUMNDRAG)}, r.host.messages()));

    // The veto must be in place before the button goes down. The release is at 40, which is above
    // the lower limit of 16, so a column still at 100 comes from the veto and not from clamping.
    Rows vetoed;
    vetoed.veto(PTREEN_COLUMNDRAG);
    ::SendMessageW(vetoed.host.list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 50));
    ::SendMessageW(vetoed.host.list(), WM_LBUTTONUP, 0, MAKELPARAM(40, 50));
    EXPECT_EQ(100, vetoed.host.tree.GetColumn());
    // A refused drag must not leave the list holding the mouse, or other windows would get no
    // clicks.
    EXPECT_EQ(nullptr, ::GetCapture());
}

// Losing the mouse in the middle of a divider drag abandons it: the bar goes, the column
// stays, and the button coming up later changes nothing.
TEST(PropTreeList, LostCaptureAbandonsTheDividerDrag)
{
    // The ways to lose the mouse take both windows as arguments and capture nothing, so plain
    // function pointers will do.
    struct Loss {
        const char* name;
        void (*lose)(HWND list, HWND other);
    } const losses[] = {
        {"another window takes the mouse", [](HWND, HWND other) { ::SetCapture(other); }},
        {"the capture is released", [](HWND, HWND) { ::ReleaseCapture(); }},
        {"the list is disabled", [](HWND list, HWND) { ::EnableWindow(list, FALSE); ::EnableWindow(list, TRUE); }},
        {"a modal box opens",
         [](HWND list, HWND) {
             // MessageBoxW does not return until the box is closed, so the driver is given a step
             // that ends it; without that step the test would hang.
             test_support::ModalDriver driver({[](HWND box) { ::EndDialog(box, IDOK); }});
             // The list's parent is the tree and the tree's parent is the host window, which owns
             // the box. A modal box disables its owner, and with it the list's input.
             driver.run([list] { return ::MessageBoxW(::GetParent(::GetParent(list)), L"Busy", L"Tree", MB_OK); });
         }},
    };
    for (const Loss& loss : losses) {
        SCOPED_TRACE(loss.name);
        Rows r;
        const HWND list = r.host.list();
        // A window that can take the capture in the first case. It is created in every case,
        // before the reference picture, so that the cases differ only in how the mouse is lost.
        const HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 320, 10, 20, 20,
                                             r.host.parent.hwnd(), nullptr, nullptr, nullptr);
        // The list as it looks without a tracking bar; the pictures taken later are compared with
        // it.
        const std::vector<COLORREF> before = capture_client(list, 300, 200);
        // The setup may already have moved editors, so the count is compared with this start value
        // and not with 0.
        const int moves = r.a->moves;
        ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 50));
        ::SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(60, 50));
        // If no bar were drawn, the comparison after the loss would succeed without showing that
        // anything was erased.
        ASSERT_NE(before, capture_client(list, 300, 200)) << "the tracking bar shows";
        loss.lose(list, other);
        EXPECT_EQ(before, capture_client(list, 300, 200)) << "the bar is erased";

        // After the first kind of loss this is the other window. ReleaseCapture frees the mouse
        // from whichever window of the thread holds it, so a list that still called it on the late
        // button-up would take the mouse from that window.
        const HWND captor = ::GetCapture();
        ::SendMessageW(list, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 50));
        ::SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(150, 50));
        EXPECT_EQ(before, capture_client(list, 300, 200)) << "no bar follows the pointer any more";
        // Had the drag still been alive, the release at 150 would have put the column there.
        EXPECT_EQ(100, r.host.tree.GetColumn());
        EXPECT_EQ(moves, r.a->moves) << "no editor was moved";
        EXPECT_EQ(captor, ::GetCapture()) << "whoever holds the mouse now keeps it";
        // The owner hears of the drag although it is abandoned, and the late button-up must not
        // send a second notification.
        EXPECT_TRUE(same_sequence({note(PTREEN_COLUMNDRAG)}, r.host.messages()));
        ::ReleaseCapture();
        ::DestroyWindow(other);
    }
}

namespace {

// Its memory stays allocated and poisoned after deletion, so writes through a dangling
// pointer show.
struct Poisoned : TestItem {
    using TestItem::TestItem;
    // Runs after the destructors, also for a delete through a base pointer when the destructor is
    // virtual, and then gets the full size of the object. The block is kept and not freed, so no
    // later item can be given the same address, and the test can still compare pointers with the
    // deleted row's.
    static void operator delete(void* p, std::size_t size)
    {
        std::memset(p, 0xA5, size);
        graves().push_back({static_cast<unsigned char*>(p), size});
    }
    // A static inside the function is created on first use and shared by all cases, so untouched()
    // has to empty it each time.
    static std::vector<std::pair<unsigned char*, std::size_t>>& graves()
    {
        static std::vector<std::pair<unsigned char*, std::size_t>> g;
        return g;
    }
    // Checks every byte of the kept blocks, then really frees them and empties the list, so each
    // call covers the deletions since the last one. With nothing deleted it returns true, which is
    // why the test first asserts that the deletion took place.
    static bool untouched()
    {
        bool clean = true;
        for (auto& [p, size] : graves()) {
            for (std::size_t i = 0; i < size; ++i)
                clean = clean && p[i] == 0xA5;
            ::operator delete(p);
        }
        graves().clear();
        return clean;
    }
};

} // namespace

// An owner may delete the row it is told about; the list then leaves that row alone.
TEST(PropTreeList, OwnerDeletingTheRowItIsToldAbout)
{
    // The notification on which the owner deletes the row, whether the row starts expanded, and
    // the action that leads to that notification. The left key needs an expanded row, as it is the
    // collapse that is tested there.
    struct Case {
        const char* name;
        UINT code;
        bool expanded;
        std::function<void(TreeHost&, CPropTreeItem*)> act;
    } const cases[] = {
        {"expand box, on expanding", PTREEN_EXPANDING, false, [](TreeHost& h, CPropTreeItem*) { h.click(6, 28); }},
        {"value click, on the focus change", PTREEN_FOCUSCHANGED, false, [](TreeHost& h, CPropTreeItem*) { h.click(200, 30); }},
        {"value click, on activating", PTREEN_ACTIVATING, false, [](TreeHost& h, CPropTreeItem*) { h.click(200, 30); }},
        {"double click on the label, on the focus change", PTREEN_FOCUSCHANGED, false,
         [](TreeHost& h, CPropTreeItem*) { ::SendMessageW(h.list(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(60, 30)); }},
        {"double click on the expand box, on expanding", PTREEN_EXPANDING, false,
         [](TreeHost& h, CPropTreeItem*) { ::SendMessageW(h.list(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, 28)); }},
        {"right key, on expanding", PTREEN_EXPANDING, false,
         [](TreeHost& h, CPropTreeItem* row) { h.tree.SetFocusedItem(row); h.key(VK_RIGHT); }},
        {"left key, on expanding", PTREEN_EXPANDING, true,
         [](TreeHost& h, CPropTreeItem* row) { h.tree.SetFocusedItem(row); h.key(VK_LEFT); }},
        {"commit, on committed", PTREEN_COMMITTED, false, [](TreeHost&, CPropTreeItem* row) { row->Activate(); row->CommitChanges(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        {
            // The host lives in an inner block so that it is destroyed before the poisoned memory
            // is checked; a write into the deleted row while the tree is torn down is then found
            // too.
            TreeHost host;
            TestItem* heading = host.add(L"heading", nullptr, true);
            auto* row = new Poisoned(L"row");  // tree y 21..41, one child
            row->Expand(k.expanded);
            host.tree.InsertItem(row, heading);
            // The child gives the row something to expand, so the expand box, the double click and
            // the arrow keys have work to do on it.
            host.add(L"child", row);
            host.add(L"after", heading);
            host.paint();
            host.parent.clear();
            const UINT code = k.code;
            // Guards against a second deletion: if the list sent the same code for the row again,
            // DeleteItem would be called with a pointer already freed.
            bool deleted = false;
            host.parent.set_notify_reply([&](const NMHDR& n) -> LRESULT {
                // The code is compared first, so the header is read as a PTREE_NMHDR only for the
                // tree's own notification under test.
                if (n.code == code && !deleted && reinterpret_cast<const PTREE_NMHDR&>(n).pItem == row) {
                    deleted = true;
                    // The deletion happens while the list is still inside its own handler, waiting
                    // for the answer. The 0 returned below is no veto, so the list goes on and has
                    // to notice by itself that the row is gone.
                    host.tree.DeleteItem(row);
                }
                return 0;
            });
            k.act(host, row);
            // The reply refers to locals declared after the host, which are gone by the time the
            // host is destroyed. Left in place, it would use them if the teardown sent a
            // notification.
            host.parent.set_notify_reply(nullptr);
            ASSERT_TRUE(deleted);
            // Only the address is compared here; the row itself must not be used any more.
            EXPECT_NE(row, host.tree.GetFocusedItem());
            // Looks for messages naming the row after the one that triggered the deletion.
            // PTREEN_DELETING is exempt, since the deletion itself sends it.
            bool seen = false, after = false;
            for (const RecordedMessage& m : host.messages()) {
                const bool names = m.detail == reinterpret_cast<LPARAM>(row);
                // Updated before seen, so the triggering message does not count against itself.
                // For FOCUSCHANGED and DELETING on the row, after stays false; an ACTIVATING on it
                // behind them would make it true.
                after = after || (seen && names && m.code != static_cast<int>(PTREEN_DELETING));
                seen = seen || (names && m.code == static_cast<int>(code));
            }
            EXPECT_FALSE(after) << "no notification names the row after its deletion";
        }
        // Outside the block, once the tree is gone.
        EXPECT_TRUE(Poisoned::untouched()) << "nothing wrote into the deleted row";
    }
}

TEST(PropTreeList, ScrollRangePageAndClamping)
{
    TreeHost host;  // list client 200 high
    // Two expanded groups with nine rows each, every one made 20 high in place of the usual 21: 2
    // * 10 * 20 = 400 pixels.
    TestItem* groups[2];
    for (TestItem*& group : groups) {
        group = new TestItem(L"group", 20);
        group->Expand();
        host.tree.InsertItem(group);
        for (int i = 0; i < 9; ++i)
            host.tree.InsertItem(new TestItem(L"row", 20), group);
    }
    host.paint();
    const HWND list = host.list();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    ::GetScrollInfo(list, SB_VERT, &si);
    EXPECT_EQ(0, si.nMin);
    EXPECT_EQ(421, si.nMax) << "400 pixels of rows and the root's 21";
    EXPECT_EQ(201u, si.nPage);

    // Three pages are more than the whole range, so the view must stop at its end: 421 - 201 =
    // 220.
    for (int i = 0; i < 3; ++i)
        scroll(list, SB_PAGEDOWN);
    EXPECT_EQ(220, host.tree.GetOrigin().y) << "the largest offset";
    EXPECT_EQ(220, ::GetScrollPos(list, SB_VERT));
    scroll(list, SB_THUMBTRACK, 50);
    scroll(list, SB_THUMBPOSITION, 90);
    EXPECT_EQ(50, host.tree.GetOrigin().y) << "the thumb position leaves the view where tracking put it";
    // A line is 21 pixels even though these rows are 20 high: 50 - 21 = 29. The page up that
    // follows would go past the top and stops at 0.
    scroll(list, SB_LINEUP);
    EXPECT_EQ(29, host.tree.GetOrigin().y);
    scroll(list, SB_PAGEUP);
    EXPECT_EQ(0, host.tree.GetOrigin().y);

    EXPECT_EQ(TRUE, wheel(list, -120));
    EXPECT_EQ(21, host.tree.GetOrigin().y) << "one line whatever the delta";
    // Five notches up at once, from 21. One line is enough to reach the top.
    wheel(list, 600);
    EXPECT_EQ(0, host.tree.GetOrigin().y);

    // Collapsing keeps the offset while the rest exceeds the window; the next scroll clamps.
    scroll(list, SB_THUMBTRACK, 220);
    // Eleven rows of 20 remain, 220 pixels, and with the root's 21 that makes 241. This still
    // exceeds the 200 of the window, so the old offset of 220 stays until the next scroll brings
    // it down to 241 - 201 = 40.
    groups[0]->Expand(FALSE);
    host.tree.UpdatedItems();
    EXPECT_EQ(220, host.tree.GetOrigin().y);
    scroll(list, SB_LINEDOWN);
    EXPECT_EQ(40, host.tree.GetOrigin().y);
    // Only the two headings are left, 40 pixels and the root's 21, so the offset returns to 0 at
    // once, without waiting for a scroll.
    groups[1]->Expand(FALSE);
    host.tree.UpdatedItems();
    EXPECT_EQ(0, host.tree.GetOrigin().y) << "everything fits";
    EXPECT_EQ(TRUE, wheel(list, -120));
    EXPECT_EQ(0, host.tree.GetOrigin().y) << "the wheel does nothing when all rows fit";
    scroll(list, SB_LINEDOWN);
    EXPECT_EQ(0, host.tree.GetOrigin().y) << "never above the first row";
}

// The list's own copies look as the library's cursors loaded at the screen's size.
TEST(PropTreeList, CursorsOverDividerAndBoxesComeFromTheLibrary)
{
    using test_support::cursor_image;
    Rows r;
    // Finds the library only if it is already loaded in the process, and adds no reference that
    // would have to be released.
    const HMODULE library = ::GetModuleHandleW(L"mfc_utils.dll");
    ASSERT_NE(nullptr, library);
    // The list uses copies, whose handles differ from these, so pictures are compared and not
    // handles.
    const test_support::CursorImage split = cursor_image(::LoadCursorW(library, MAKEINTRESOURCEW(8001)));
    const test_support::CursorImage hand = cursor_image(::LoadCursorW(library, MAKEINTRESOURCEW(8000)));
    // Two failed loads would give equal, empty pictures, and the comparisons below would prove
    // nothing. The two cursors must also differ, or a mix-up between divider and box would pass.
    ASSERT_FALSE(split.masks.empty());
    ASSERT_FALSE(split == hand);
    struct Case {
        int x, y;
        // In order: the divider at the column, A's expand box, C's check box and B's label, for
        // which no cursor of the library is expected.
        const test_support::CursorImage* cursor;
    } const cases[] = {{100, 50, &split}, {6, 28, &hand}, {25, 72, &hand}, {60, 50, nullptr}};
    for (const Case& k : cases) {
        POINT pt{k.x, k.y};
        ::ClientToScreen(r.host.list(), &pt);
        const test_support::CursorImage shown = cursor_image(test_support::cursor_answer_at(r.host.list(), pt).cursor);
        if (k.cursor) {
            EXPECT_TRUE(*k.cursor == shown) << k.x << "," << k.y;
        } else {
            EXPECT_FALSE(split == shown) << "the label keeps the class cursor";
            EXPECT_FALSE(hand == shown);
        }
    }
}

// A thumb-track message carries 16 bits; in a list taller than that the position comes
// from the scroll bar.
TEST(PropTreeList, ThumbTrackBeyondSixteenBits)
{
    TreeHost host;
    // 4000 * 21 = 84 000, well above the 65 535 that 16 bits can hold. The layout is brought up to
    // date once, after the last row is in.
    for (int i = 0; i < 4000; ++i)  // 84 000 pixels of rows
        host.tree.InsertItem(new TestItem(L"row"), nullptr, false);
    host.tree.UpdatedItems();
    host.paint();
    const HWND list = host.list();
    // The handler is called directly because a WM_VSCROLL message could not carry 70000.
    static_cast<CPropTreeList*>(host.tree.GetCtrlParent())->OnVScroll(SB_THUMBTRACK, 70000, nullptr);
    ASSERT_EQ(70000, host.tree.GetOrigin().y);
    // The next step needs the bar itself at 70000, since that is where the list must find the full
    // position.
    ASSERT_EQ(70000, ::GetScrollPos(list, SB_VERT));
    // 70000 & 0xFFFF is 4464, what a real drag at 70000 would send. The list must see that it is
    // the low part of the bar's position and stay where it is.
    scroll(list, SB_THUMBTRACK, 70000 & 0xFFFF);
    EXPECT_EQ(70000, host.tree.GetOrigin().y) << "not thrown back to the low 16 bits";
    // 300 is not the low part of 70000, so it is a position of its own.
    scroll(list, SB_THUMBTRACK, 300);
    EXPECT_EQ(300, host.tree.GetOrigin().y) << "other positions are taken as they come";
}

// Expanding and collapsing bring the scroll bar and take it away, which resizes the list;
// scrolling moves its thumb. After each step and its paint the list, frame and all, shows
// what painting it all again shows.
TEST(PropTreeList, EachStepLeavesWhatAFullRepaintShows)
{
    TallRows t;
    const HWND list = t.host.list();
    // The steps share one tree and each starts from what the last one left, so their order
    // matters. Collapsing Small, for example, leaves the focus on the last row, where Down has
    // nowhere further to go.
    const struct Step {
        const char* name;
        std::function<void()> act;
        bool barAfter;
    } steps[] = {
        {"expanding brings the scroll bar", [&] { t.toggle(t.tall, VK_RIGHT); }, true},
        {"collapsing takes it away", [&] { t.toggle(t.tall, VK_LEFT); }, false},
        {"expanding again", [&] { t.toggle(t.tall, VK_RIGHT); }, true},
        {"a line down", [&] { scroll(list, SB_LINEDOWN); }, true},
        {"a page down", [&] { scroll(list, SB_PAGEDOWN); }, true},
        {"a wheel notch down", [&] { wheel(list, -WHEEL_DELTA); }, true},
        {"the thumb dragged", [&] { scroll(list, SB_THUMBTRACK, 300); }, true},
        {"expanding below while the bar stays", [&] { t.toggle(t.small, VK_RIGHT); }, true},
        {"collapsing it again", [&] { t.toggle(t.small, VK_LEFT); }, true},
        {"down from the last row selects it", [&] { t.host.key(VK_DOWN); }, true},
        {"home scrolls to the first row", [&] { t.host.key(VK_HOME); }, true},
        {"end scrolls to the last", [&] { t.host.key(VK_END); }, true},
        {"collapsing from far down: the view returns to the top", [&] { t.toggle(t.tall, VK_LEFT); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        ::UpdateWindow(list);
        ASSERT_EQ(step.barAfter, t.scroll_bar_shown());
        // Taken after painting just what the step itself had invalidated. Pixels it forgot, in the
        // rows or in the scroll bar, differ from the full repaint below.
        const std::vector<COLORREF> shown = capture_window(list);
        ::RedrawWindow(list, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        EXPECT_EQ(shown, capture_window(list));
    }
}

// However the scroll bar changes, a step draws each row it shows once.
TEST(PropTreeList, ExpandingAndCollapsingDrawEachShownRowOnce)
{
    TallRows t;
    t.toggle(t.tall, VK_RIGHT);
    ASSERT_TRUE(t.scroll_bar_shown());
    // Top and Tall take 0 to 41, so row i starts at 42 + 21 * i. Row 7 starts at 189 and is partly
    // inside the 200 pixels; row 8 would start at 210. The rows were hidden until now, so their
    // counts start from 0.
    for (size_t i = 0; i < t.rows.size(); ++i)
        EXPECT_EQ(i < 8 ? 1 : 0, t.rows[i]->draws) << "row " << i << ", the list shows rows 0 to 7";

    // Both were already drawn while Tall was collapsed, so their counts are reset. With Tall
    // expanded they lie below the view, from 42 + 630 = 672 on.
    t.tail->draws = t.small->draws = 0;
    // Two things ask for a repaint here, the rows moving up and the list growing wider as the bar
    // goes; together they must still cost one draw per row.
    t.toggle(t.tall, VK_LEFT);
    ASSERT_FALSE(t.scroll_bar_shown());
    EXPECT_EQ(1, t.tail->draws);
    EXPECT_EQ(1, t.small->draws);
}

// The property tree from an accessibility client's side: its children and what they say,
// the win events of a user's script, hit testing and navigation, the default action, and
// what a client holding ids and objects meets when rows and windows go away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "a11y_events.h"
#include "a11y_host.h"

using namespace a11y_test;

namespace {

// The two states each shown row of an enabled tree reports. Tests add the expected extras and
// compare the whole value, so a surplus flag fails as well.
constexpr long kRow = STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;

// Each character is cut to a char, which is enough for the ASCII row labels printed in failure
// messages.
std::string narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

} // namespace

TEST(PropTreeAccessible, ChildrenSayWhatTheRowsShow)
{
    A11yTree host;
    SetFocus(host.list());
    // With rows 21 pixels high, y = 31 falls in the second row, which spans 21 to 42.
    host.click(60, k_rowHeight + 10);  // focuses and selects Name
    Ref<IAccessible> acc(host.object());
    ASSERT_TRUE(acc.get());
    EXPECT_EQ(ROLE_SYSTEM_OUTLINE, role_of(acc.get(), CHILDID_SELF));

    // One entry per shown row, in display order. X and Width are missing because their parents are
    // collapsed, which leaves eight. The password "secret" has six characters and is expected as
    // six asterisks.
    const struct {
        const wchar_t* name;
        const wchar_t* value;
        const wchar_t* description;
        long state;
    } rows[] = {
        {L"General", L"", L"Basic facts", kRow | STATE_SYSTEM_EXPANDED},
        {L"Name", L"Parcel 12", L"The parcel's name", kRow | STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED},
        // The mask, never the password.
        {L"Password", L"******", L"", kRow},
        {L"Visible", L"", L"", kRow | STATE_SYSTEM_CHECKED},
        {L"Area", L"12.5 ha", L"", kRow | STATE_SYSTEM_READONLY},
        {L"Position", L"", L"", kRow | STATE_SYSTEM_COLLAPSED},
        {L"Fill", L"R = 255, G = 0, B = 0", L"", kRow},
        {L"Style", L"", L"", kRow | STATE_SYSTEM_COLLAPSED},
    };
    const std::vector<long> ids = children(acc.get());
    // An assertion that stops the test, since the loop below uses the index of ids on rows.
    ASSERT_EQ(std::size(rows), ids.size());
    for (size_t i = 0; i < ids.size(); ++i) {
        SCOPED_TRACE(narrow(rows[i].name));
        EXPECT_EQ(rows[i].name, name_of(acc.get(), ids[i]));
        EXPECT_EQ(rows[i].value, value_of(acc.get(), ids[i]));
        EXPECT_EQ(rows[i].description, description_of(acc.get(), ids[i]));
        EXPECT_EQ(ROLE_SYSTEM_OUTLINEITEM, role_of(acc.get(), ids[i]));
        EXPECT_EQ(rows[i].state, state_of(acc.get(), ids[i]));
    }

    // Expanding shows the nested row in its place; the ids of the others stay.
    host.position->Expand();
    // After Expand is called on an item directly, the tests call UpdatedItems before they ask for
    // the children again.
    host.tree.UpdatedItems();
    const std::vector<long> after = children(acc.get());
    // X slides in at index 6, right behind Position at 5. Fill therefore moves from 6 to 7 and
    // must bring its old id along, which is what the comparison of ids[6] with after[7] checks.
    ASSERT_EQ(ids.size() + 1, after.size());
    EXPECT_EQ(L"X", name_of(acc.get(), after[6]));
    EXPECT_EQ(L"10", value_of(acc.get(), after[6]));
    EXPECT_EQ(ids[5], after[5]);
    EXPECT_EQ(ids[6], after[7]);
    EXPECT_EQ(kRow | STATE_SYSTEM_EXPANDED, state_of(acc.get(), after[5]));
}

TEST(PropTreeAccessible, DisabledAndScrolledRowsSaySo)
{
    A11yTree host;
    Ref<IAccessible> acc(host.object());
    // The ids are looked up once and used through all the changes below, the way a client would
    // hold on to them.
    const long nameId = id_named(acc.get(), L"Name");
    const long styleId = id_named(acc.get(), L"Style");

    // A list of 50 pixels shows two rows; scrolled down by three, Name is above the view.
    host.tree.ShowInfoText(FALSE);
    host.tree.MoveWindow(0, 0, 300, 50);
    host.paint();
    // Name spans 21 to 42 and fits into the 50 pixels, while Style, the eighth row, starts at 147.
    EXPECT_FALSE(state_of(acc.get(), nameId) & STATE_SYSTEM_OFFSCREEN);
    EXPECT_TRUE(state_of(acc.get(), styleId) & STATE_SYSTEM_OFFSCREEN);
    // The thumb position is given in pixels: 3 * 21 = 63 lies below Name's lower edge at 42, so
    // the row is out of view.
    SendMessageW(host.list(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 3 * k_rowHeight), 0);
    host.paint();
    EXPECT_TRUE(state_of(acc.get(), nameId) & STATE_SYSTEM_OFFSCREEN);

    // A row hidden in a collapsed parent keeps its id and says it is not shown.
    const long widthId = [&] {
        // Width can be found by name only while Style is expanded, so its id is fetched in between
        // and the parent is collapsed again.
        host.style->Expand();
        host.tree.UpdatedItems();
        const long id = id_named(acc.get(), L"Width");
        host.style->Expand(FALSE);
        host.tree.UpdatedItems();
        return id;
    }();
    // An id of 0 would make the next call ask for the state of the list itself.
    ASSERT_NE(0, widthId);
    EXPECT_EQ(kRow | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN, state_of(acc.get(), widthId));

    // Only the tree's outer window is disabled, yet each row has to report it and the edit action
    // of Name has to disappear.
    host.tree.EnableWindow(FALSE);
    for (long id : children(acc.get()))
        EXPECT_TRUE(state_of(acc.get(), id) & STATE_SYSTEM_UNAVAILABLE) << narrow(name_of(acc.get(), id));
    EXPECT_EQ(L"", default_action_of(acc.get(), nameId));
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->accDoDefaultAction(child(nameId)));
}


TEST(PropTreeAccessible, UserScriptRaisesItsEventsInOrder)
{
    A11yTree host;
    EventLog log(host);
    SetFocus(host.list());
    host.key(VK_DOWN);                        // General
    host.key(VK_DOWN);                        // Name
    host.click(60, 5 * k_rowHeight + 10);     // Position
    host.key(VK_RIGHT);                       // expands it
    host.click(25, 3 * k_rowHeight + 8);      // Visible's check box
    host.key(VK_LEFT);                        // collapses Position again
    host.key(VK_RIGHT);                       // and expands it
    host.width->Expand();                     // a leaf shows no such state: no event
    host.name->Activate();
    SetWindowTextW(host.name->GetSafeHwnd(), L"Parcel 13");
    SendMessageW(host.name->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    auto* added = host.tree.InsertItem(new CPropTreeItemStatic, host.general);
    host.tree.DeleteItem(added);
    {
        // A copy names the tree as its owner but is no row of it: no event, no id.
        CPropTreeItemStatic copy(*host.visible);
        copy.Check(!copy.IsChecked());
        log.events();  // delivered while the copy lives
    }
    host.tree.SetFocusedItem(host.area);      // the list still has the focus
    SetFocus(host.parent.hwnd());
    host.tree.SetFocusedItem(host.fill);      // it has not: no focus event

    const std::vector<Event> expected = {
        {EVENT_OBJECT_FOCUS, L"General"},
        {EVENT_OBJECT_FOCUS, L"Name"},
        {EVENT_OBJECT_FOCUS, L"Position"},
        {EVENT_OBJECT_STATECHANGE, L"Position"},
        // The shown rows, the list's children, changed.
        {EVENT_OBJECT_REORDER, L"self"},
        {EVENT_OBJECT_STATECHANGE, L"Visible"},
        {EVENT_OBJECT_STATECHANGE, L"Position"},
        {EVENT_OBJECT_REORDER, L"self"},
        {EVENT_OBJECT_STATECHANGE, L"Position"},
        {EVENT_OBJECT_REORDER, L"self"},
        // The editor closes and hands the focus back to the list and its row.
        {EVENT_OBJECT_FOCUS, L"Position"},
        {EVENT_OBJECT_VALUECHANGE, L"Name"},
        {EVENT_OBJECT_REORDER, L"self"},
        {EVENT_OBJECT_REORDER, L"self"},
        {EVENT_OBJECT_FOCUS, L"Area"},
    };
    const std::vector<Event>& actual = log.events();
    EXPECT_EQ(expected, actual) << side_by_side(expected, actual);
}

TEST(PropTreeAccessible, HitTestFindsTheRowUnderThePoint)
{
    A11yTree host;
    Ref<IAccessible> acc(host.object());
    // The points are chosen by row: Name at y = 31, Area at 94, General at 10. The eight rows end
    // at 8 * 21 = 168, so 190 lies in the empty part of the list and yields the list itself.
    const struct {
        const char* where;
        POINT client;  // list client coordinates
        const wchar_t* expected;
    } cases[] = {
        {"centre of Name", {150, k_rowHeight + 10}, L"Name"},
        {"divider of Area", {100, 4 * k_rowHeight + 10}, L"Area"},
        {"label of General", {40, 10}, L"General"},
        {"below the last row", {150, 190}, L"self"},
    };
    for (const auto& c : cases) {
        POINT pt = c.client;
        // accHitTest expects screen coordinates, whereas the table is written in those of the
        // list.
        ClientToScreen(host.list(), &pt);
        VARIANT v;
        VariantInit(&v);
        EXPECT_EQ(S_OK, acc->accHitTest(pt.x, pt.y, &v)) << c.where;
        EXPECT_EQ(c.expected, describe(acc.get(), v)) << c.where;
        VariantClear(&v);
    }

    // The band a row reports contains the point that finds it.
    const long nameId = id_named(acc.get(), L"Name");
    long left = 0, top = 0, width = 0, height = 0;
    ASSERT_EQ(S_OK, acc->accLocation(&left, &top, &width, &height, child(nameId)));
    // The top left corner of the second row. The reported band is as wide as the whole client
    // area, covering label and value, and accLocation returns a width and height rather than a
    // right and bottom edge.
    POINT origin = {0, k_rowHeight};
    ClientToScreen(host.list(), &origin);
    RECT client;
    GetClientRect(host.list(), &client);
    EXPECT_EQ(origin.x, left);
    EXPECT_EQ(origin.y, top);
    EXPECT_EQ(client.right, width);
    EXPECT_EQ(k_rowHeight, height);

    // Outside the list the standard object answers: no row.
    POINT outside = {350, 100};
    // The tree ends at x = 300 inside a parent 400 wide, so x = 350 is over the parent but beside
    // the list.
    ClientToScreen(host.parent.hwnd(), &outside);
    VARIANT v;
    VariantInit(&v);
    // S_FALSE with an empty variant is the answer for a miss, unlike the empty area below the
    // rows, which gives S_OK and the list.
    EXPECT_EQ(S_FALSE, acc->accHitTest(outside.x, outside.y, &v));
    EXPECT_EQ(VT_EMPTY, v.vt);
    VariantClear(&v);
}

TEST(PropTreeAccessible, NavigationWalksTheShownRows)
{
    A11yTree host;
    // Expanding Position puts X between it and Fill, which lets the cases below cross a nesting
    // level in both directions.
    host.position->Expand();
    host.tree.UpdatedItems();
    Ref<IAccessible> acc(host.object());
    // Rows are walked as one flat list in display order: the next of Position is its child X, and
    // the next of X is Fill, one level up. For the same reason a row has no first child of its
    // own. The walk does not wrap at either end.
    const struct {
        const wchar_t* from;  // null: the list itself
        long direction;
        const wchar_t* expected;
    } cases[] = {
        {nullptr, NAVDIR_FIRSTCHILD, L"General"},
        {nullptr, NAVDIR_LASTCHILD, L"Style"},
        {L"General", NAVDIR_NEXT, L"Name"},
        {L"Position", NAVDIR_NEXT, L"X"},
        {L"X", NAVDIR_NEXT, L"Fill"},
        {L"Fill", NAVDIR_PREVIOUS, L"X"},
        {L"X", NAVDIR_PREVIOUS, L"Position"},
        {L"Name", NAVDIR_PREVIOUS, L"General"},
        {L"Style", NAVDIR_PREVIOUS, L"Fill"},
        {L"Style", NAVDIR_NEXT, L"empty"},
        {L"General", NAVDIR_PREVIOUS, L"empty"},
        {L"Name", NAVDIR_FIRSTCHILD, L"empty"},
    };
    for (const auto& c : cases) {
        const long from = c.from ? id_named(acc.get(), c.from) : CHILDID_SELF;
        // A missing row would give 0 and silently navigate from the list. The message is built
        // only on failure, which requires a non-null c.from, so narrow is not handed a null
        // pointer.
        ASSERT_TRUE(!c.from || from != 0) << narrow(c.from);
        VARIANT v;
        VariantInit(&v);
        const HRESULT hr = acc->accNavigate(c.direction, child(from), &v);
        // An "empty" result goes with S_FALSE; a found row goes with S_OK.
        EXPECT_EQ(std::wstring(c.expected) == L"empty" ? S_FALSE : S_OK, hr);
        EXPECT_EQ(c.expected, describe(acc.get(), v)) << narrow(c.from ? c.from : L"list") << " " << c.direction;
        VariantClear(&v);
    }
}

TEST(PropTreeAccessible, DefaultActionExpandsEditsOrIsRefused)
{
    A11yTree host;
    Ref<IAccessible> acc(host.object());
    // The action depends on the row's current state: General is open and offers "Collapse",
    // Position is closed and offers "Expand". Visible has just a check box and Area is read-only,
    // so neither offers an action.
    const struct {
        const wchar_t* row;
        const wchar_t* action;
    } actions[] = {
        {L"General", L"Collapse"}, {L"Name", L"Edit"}, {L"Visible", L""}, {L"Area", L""},
        {L"Position", L"Expand"},  {L"Fill", L"Edit"},
    };
    for (const auto& a : actions)
        EXPECT_EQ(a.action, default_action_of(acc.get(), id_named(acc.get(), a.row))) << narrow(a.row);

    // Expanding goes the user's way: the owner hears of it first and may refuse.
    const long positionId = id_named(acc.get(), L"Position");
    // A nonzero reply to PTREEN_EXPANDING refuses the change. The client still gets S_OK, so only
    // IsExpanded tells that nothing happened.
    host.parent.set_notify_reply([](const NMHDR& h) { return h.code == PTREEN_EXPANDING ? 1 : 0; });
    EXPECT_EQ(S_OK, acc->accDoDefaultAction(child(positionId)));
    EXPECT_FALSE(host.position->IsExpanded());
    host.parent.set_notify_reply(nullptr);
    // The notification of the refused attempt is dropped, so the sequence below holds the accepted
    // one alone.
    host.parent.clear();
    EXPECT_EQ(S_OK, acc->accDoDefaultAction(child(positionId)));
    EXPECT_TRUE(host.position->IsExpanded());
    EXPECT_TRUE(test_support::same_sequence(
        {{WM_NOTIFY, static_cast<int>(PTREEN_EXPANDING), k_treeId, reinterpret_cast<LPARAM>(host.position)}},
        host.parent.messages()));

    // A read-only row opens nothing and tells the owner nothing.
    host.parent.clear();
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->accDoDefaultAction(child(id_named(acc.get(), L"Area"))));
    EXPECT_TRUE(host.parent.messages().empty());
    EXPECT_FALSE(host.area->IsActivated());

    // An editable row is focused and its editor opens; the editor is then the focus.
    const long nameId = id_named(acc.get(), L"Name");
    host.parent.clear();
    EXPECT_EQ(S_OK, acc->accDoDefaultAction(child(nameId)));
    // Row focus and keyboard focus are separate: the tree's focused item is Name, while the
    // keyboard focus is in the editor's window.
    EXPECT_EQ(host.name, host.tree.GetFocusedItem());
    EXPECT_TRUE(IsWindowVisible(host.name->GetSafeHwnd()));
    EXPECT_EQ(host.name->GetSafeHwnd(), GetFocus());
    // The recorded detail is a CPropTreeItem pointer. An edit row is also a window, so that base
    // may sit at a different address within the object; the static_cast adjusts the pointer before
    // it becomes a number.
    EXPECT_TRUE(test_support::same_sequence(
        {{WM_NOTIFY, static_cast<int>(PTREEN_FOCUSCHANGED), k_treeId, reinterpret_cast<LPARAM>(static_cast<CPropTreeItem*>(host.name))},
         {WM_NOTIFY, static_cast<int>(PTREEN_ACTIVATING), k_treeId, reinterpret_cast<LPARAM>(static_cast<CPropTreeItem*>(host.name))}},
        host.parent.messages()));
    VARIANT focus;
    VariantInit(&focus);
    ASSERT_EQ(S_OK, acc->get_accFocus(&focus));
    // While an editor is open the focus is a window of its own, so the answer is an object and not
    // a child id.
    ASSERT_EQ(VT_DISPATCH, focus.vt);
    Ref<IAccessible> editor;
    ASSERT_EQ(S_OK, focus.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(editor.out())));
    EXPECT_EQ(ROLE_SYSTEM_TEXT, role_of(editor.get(), CHILDID_SELF));
    // QueryInterface took a separate reference for editor, so this releases only the one held by
    // the variant.
    VariantClear(&focus);

    // Back in the list, the focus and the selection are the row.
    SetFocus(host.list());
    VariantInit(&focus);
    // Now the answer is a plain child id, which owns nothing and needs no clearing.
    ASSERT_EQ(S_OK, acc->get_accFocus(&focus));
    EXPECT_EQ(L"Name", describe(acc.get(), focus));
    VARIANT selection;
    VariantInit(&selection);
    ASSERT_EQ(S_OK, acc->get_accSelection(&selection));
    EXPECT_EQ(L"Name", describe(acc.get(), selection));
}

TEST(PropTreeAccessible, IdOfADeletedRowIsInvalidAndNeverReused)
{
    A11yTree host;
    Ref<IAccessible> acc(host.object());
    const long areaId = id_named(acc.get(), L"Area");
    const long positionId = id_named(acc.get(), L"Position");
    // X has to be shown before its id can be looked up by name, as id_named searches only the
    // list's children.
    host.position->Expand();
    host.tree.UpdatedItems();
    const long xId = id_named(acc.get(), L"X");
    ASSERT_NE(0, xId);

    host.tree.DeleteItem(host.area);
    host.tree.DeleteItem(host.position);  // and X with it
    // Each of the three ids must be refused by each call with E_INVALIDARG, including that of X,
    // which was deleted only by way of its parent.
    for (long id : {areaId, positionId, xId}) {
        BSTR s = nullptr;
        VARIANT v;
        VariantInit(&v);
        long l, t, w, h;
        EXPECT_EQ(E_INVALIDARG, acc->get_accName(child(id), &s));
        // The failed call must also leave no string behind, as a client would not free one after
        // an error.
        EXPECT_EQ(nullptr, s);
        EXPECT_EQ(E_INVALIDARG, acc->get_accValue(child(id), &s));
        EXPECT_EQ(E_INVALIDARG, acc->get_accState(child(id), &v));
        EXPECT_EQ(E_INVALIDARG, acc->accLocation(&l, &t, &w, &h, child(id)));
        EXPECT_EQ(E_INVALIDARG, acc->accNavigate(NAVDIR_NEXT, child(id), &v));
        EXPECT_EQ(E_INVALIDARG, acc->accDoDefaultAction(child(id)));
    }

    // New rows, even at a freed row's address, get ids of their own.
    for (int i = 0; i < 3; ++i)
        host.tree.InsertItem(new CPropTreeItemStatic, host.general);
    for (long id : children(acc.get())) {
        EXPECT_NE(areaId, id);
        EXPECT_NE(positionId, id);
        EXPECT_NE(xId, id);
    }
    // Nine rows were shown with X visible. Deleting Area, Position and X leaves six, and the three
    // new ones make nine again.
    EXPECT_EQ(9u, children(acc.get()).size());
}

TEST(PropTreeAccessible, HeldObjectIsDisconnectedWithItsWindow)
{
    // Held by pointer so the whole tree, not just its window, can be destroyed while acc is still
    // in use.
    auto host = std::make_unique<A11yTree>();
    Ref<IAccessible> acc(host->object());
    // The id is looked up while the window lives, so the calls below use one that was valid.
    const long nameId = id_named(acc.get(), L"Name");
    host->tree.DestroyWindow();

    BSTR s = nullptr;
    VARIANT v;
    VariantInit(&v);
    long n = 0;
    IDispatch* d = nullptr;
    // One entry for each method that IAccessible adds to IDispatch. The output variables are
    // shared between the calls, which works because each call is expected to fail and so hands out
    // nothing that needs freeing.
    const struct {
        const char* call;
        std::function<HRESULT(IAccessible*)> run;
    } calls[] = {
        {"parent", [&](IAccessible* a) { return a->get_accParent(&d); }},
        {"child count", [&](IAccessible* a) { return a->get_accChildCount(&n); }},
        {"child", [&](IAccessible* a) { return a->get_accChild(child(nameId), &d); }},
        {"name", [&](IAccessible* a) { return a->get_accName(child(nameId), &s); }},
        {"own name", [&](IAccessible* a) { return a->get_accName(self(), &s); }},
        {"value", [&](IAccessible* a) { return a->get_accValue(child(nameId), &s); }},
        {"description", [&](IAccessible* a) { return a->get_accDescription(child(nameId), &s); }},
        {"role", [&](IAccessible* a) { return a->get_accRole(child(nameId), &v); }},
        {"state", [&](IAccessible* a) { return a->get_accState(self(), &v); }},
        {"help", [&](IAccessible* a) { return a->get_accHelp(child(nameId), &s); }},
        {"help topic", [&](IAccessible* a) { return a->get_accHelpTopic(&s, child(nameId), &n); }},
        {"shortcut", [&](IAccessible* a) { return a->get_accKeyboardShortcut(child(nameId), &s); }},
        {"focus", [&](IAccessible* a) { return a->get_accFocus(&v); }},
        {"selection", [&](IAccessible* a) { return a->get_accSelection(&v); }},
        {"default action", [&](IAccessible* a) { return a->get_accDefaultAction(child(nameId), &s); }},
        {"select", [&](IAccessible* a) { return a->accSelect(SELFLAG_TAKEFOCUS, child(nameId)); }},
        {"location", [&](IAccessible* a) { return a->accLocation(&n, &n, &n, &n, self()); }},
        {"navigate", [&](IAccessible* a) { return a->accNavigate(NAVDIR_FIRSTCHILD, self(), &v); }},
        {"hit test", [&](IAccessible* a) { return a->accHitTest(10, 10, &v); }},
        {"do default action", [&](IAccessible* a) { return a->accDoDefaultAction(child(nameId)); }},
        {"put name", [&](IAccessible* a) { return a->put_accName(child(nameId), nullptr); }},
        {"put value", [&](IAccessible* a) { return a->put_accValue(child(nameId), nullptr); }},
    };
    for (const auto& c : calls)
        EXPECT_EQ(RPC_E_DISCONNECTED, c.run(acc.get())) << c.call;
    IEnumVARIANT* e = nullptr;
    // QueryInterface is refused rather than reported as disconnected: without a tree there are no
    // children to enumerate, so the object stops offering the interface.
    EXPECT_EQ(E_NOINTERFACE, acc->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&e)));

    // The tree itself may go before the client lets go.
    host.reset();
    // The client's reference alone keeps the object alive here, and it must answer without
    // touching the tree that has been deleted.
    EXPECT_EQ(RPC_E_DISCONNECTED, acc->get_accChildCount(&n));
    EXPECT_EQ(0u, acc.reset());
}

TEST(PropTreeAccessible, NoReferenceIsLeft)
{
    A11yTree host;
    Ref<IAccessible> first(host.object());
    Ref<IAccessible> second(host.object());
    // While the window lives, both requests are answered with the same object, so the count taken
    // further down covers all holders.
    EXPECT_EQ(first.get(), second.get());
    // Everything a client may be handed: enumerators of children and selection, the editor.
    {
        // Within this block the name hides the children function from a11y_host.h.
        Ref<IEnumVARIANT> children;
        ASSERT_EQ(S_OK, first->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(children.out())));
        Ref<IEnumVARIANT> clone;
        // The clone has a position of its own: reading three items from it does not move the
        // original.
        ASSERT_EQ(S_OK, children->Clone(clone.out()));
        VARIANT got[3];
        ULONG fetched = 0;
        EXPECT_EQ(S_OK, clone->Next(3, got, &fetched));
        EXPECT_EQ(3u, fetched);
        // The first three children are General, Name and Password, so index 2 is Password. The
        // variants hold plain ids and need no clearing.
        EXPECT_EQ(L"Password", name_of(first.get(), got[2].lVal));
        EXPECT_EQ(0u, clone.reset());
        // A skip past the end, however far, leaves the enumerator at its end.
        for (ULONG skip : {9ul, 0xFFFFFFFFul}) {
            // Each pass starts at position 1 of eight children. Skipping 9 runs past the end;
            // skipping 0xFFFFFFFF would, added to 1 in 32 bits, wrap round to 0 and land back at
            // the start.
            ASSERT_EQ(S_OK, children->Reset());
            ASSERT_EQ(S_OK, children->Skip(1));
            EXPECT_EQ(S_FALSE, children->Skip(skip)) << skip;
            VARIANT more;
            VariantInit(&more);
            // A value that differs from the expected 0, so the check shows that Next really writes
            // the count when nothing is left.
            fetched = 7;
            EXPECT_EQ(S_FALSE, children->Next(1, &more, &fetched)) << skip;
            EXPECT_EQ(0u, fetched) << skip;
        }
        EXPECT_EQ(0u, children.reset());

        // With several rows selected, the selection comes as an enumerator behind VT_UNKNOWN
        // instead of a single child id.
        host.tree.SelectItems(nullptr, TRUE);
        VARIANT selection;
        VariantInit(&selection);
        ASSERT_EQ(S_OK, first->get_accSelection(&selection));
        ASSERT_EQ(VT_UNKNOWN, selection.vt);
        // Released by hand and not with VariantClear, because only Release returns the count. The
        // variant must not be cleared afterwards.
        EXPECT_EQ(0u, selection.punkVal->Release());

        first->accDoDefaultAction(child(id_named(first.get(), L"Name")));
        VARIANT focus;
        VariantInit(&focus);
        ASSERT_EQ(S_OK, first->get_accFocus(&focus));
        EXPECT_EQ(VT_DISPATCH, focus.vt);
        VariantClear(&focus);
    }
    // From here on first is the only client reference, which the count below relies on.
    second.reset();
    // The tree holds one reference while its window lives, and lets it go with the window.
    const ULONG held = first->AddRef();
    first->Release();
    // The three are the tree's own reference, the one in first and the one just added by AddRef.
    EXPECT_EQ(3u, held);
    host.tree.DestroyWindow();
    EXPECT_EQ(0u, first.reset());
}

// The owner may delete the row on any notification of the default action; the action then
// stops there and nothing touches the deleted row.
TEST(PropTreeAccessible, DefaultActionStopsAtARowTheOwnerDeleted)
{
    // Each expected list ends with the deletion, since nothing may follow it. Position reports
    // two, one for itself and one for its child X. In the last case Password's commit comes before
    // Name is focused, so deleting Name at that point means that not even PTREEN_FOCUSCHANGED is
    // sent.
    const struct {
        const wchar_t* row;
        UINT code;
        bool otherEditorOpen;  // the password row's editor is open; the code is its commit
        std::vector<UINT> expected;
    } cases[] = {
        {L"Position", PTREEN_EXPANDING, false, {PTREEN_EXPANDING, PTREEN_DELETING, PTREEN_DELETING}},
        {L"Name", PTREEN_FOCUSCHANGED, false, {PTREEN_FOCUSCHANGED, PTREEN_DELETING}},
        {L"Name", PTREEN_ACTIVATING, false, {PTREEN_FOCUSCHANGED, PTREEN_ACTIVATING, PTREEN_DELETING}},
        {L"Name", PTREEN_COMMITTED, true, {PTREEN_COMMITTED, PTREEN_DELETING}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.row) + " " + std::to_string(static_cast<int>(c.code)));
        A11yTree host;
        Ref<IAccessible> acc(host.object());
        const long id = id_named(acc.get(), c.row);
        ASSERT_NE(0, id);
        // Comparing with a std::wstring compares the text and not the pointers. Both branches are
        // cast to the common base, as the two rows are of different types.
        CPropTreeItem* const doomed = c.row == std::wstring(L"Name") ? static_cast<CPropTreeItem*>(host.name)
                                                                      : static_cast<CPropTreeItem*>(host.position);
        if (c.otherEditorOpen) {
            host.password->Activate();
            ASSERT_EQ(host.password->GetSafeHwnd(), GetFocus());
        }
        // The row whose notification sets off the deletion. It differs from the doomed row only
        // when another editor has to commit first.
        CPropTreeItem* const trigger = c.otherEditorOpen ? static_cast<CPropTreeItem*>(host.password) : doomed;
        bool deleted = false;
        // Notifications from opening the password editor are dropped before the action is
        // recorded.
        host.parent.clear();
        host.parent.set_notify_reply([&](const NMHDR& n) -> LRESULT {
            if (n.code == c.code && !deleted && reinterpret_cast<const PTREE_NMHDR&>(n).pItem == trigger) {
                // Set before DeleteItem, because the deletion sends notifications that re-enter
                // this function. The flag also keeps a later match from deleting the same pointer
                // twice.
                deleted = true;
                host.tree.DeleteItem(doomed);
            }
            return 0;
        });
        // The action reports success even though its row has been deleted on the way.
        EXPECT_EQ(S_OK, acc->accDoDefaultAction(child(id)));
        // The reply refers to locals that are destroyed before host is, so it has to be removed
        // before the tree is torn down and can notify again.
        host.parent.set_notify_reply(nullptr);

        // If the awaited notification had not come, the remaining checks would say nothing about a
        // deleted row.
        ASSERT_TRUE(deleted);
        std::vector<UINT> codes;
        // The recorder may hold other messages as well; only the codes of tree notifications are
        // compared.
        for (const auto& m : host.parent.messages())
            if (m.message == WM_NOTIFY)
                codes.push_back(static_cast<UINT>(m.code));
        EXPECT_EQ(c.expected, codes);
        BSTR s = nullptr;
        EXPECT_EQ(E_INVALIDARG, acc->get_accName(child(id), &s));
        // No editor opened for the deleted row: nothing in the list has the focus.
        HWND focus = GetFocus();
        // Asks only whether the focus is in a child window of the list, so the list itself may
        // have it.
        EXPECT_FALSE(focus && IsChild(host.list(), focus));
    }
}

// An open editor is named by its row's label, as a client meets it: from its window and as
// the tree's focus. Its value is its text, never the password of a masked row.
TEST(PropTreeAccessible, OpenEditorIsNamedByItsRow)
{
    A11yTree host;
    host.name->Check();  // writable
    host.password->Check();
    // The editor's window is fetched through a function, because the handle is read only after the
    // action has opened that editor.
    const struct {
        const wchar_t* row;
        CPropTreeItem* item;
        HWND (*window)(A11yTree&);
        const wchar_t* value;  // null: none may be read
    } cases[] = {
        {L"Name", host.name, [](A11yTree& h) { return h.name->GetSafeHwnd(); }, L"Parcel 12"},
        {L"X", host.x, [](A11yTree& h) { return h.x->GetSafeHwnd(); }, L"10"},
        {L"Password", host.password, [](A11yTree& h) { return h.password->GetSafeHwnd(); }, nullptr},
    };
    // X must be a shown row, or id_named would return 0 for it.
    host.position->Expand();
    host.tree.UpdatedItems();
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(c.row));
        Ref<IAccessible> acc(host.object());
        ASSERT_EQ(S_OK, acc->accDoDefaultAction(child(id_named(acc.get(), c.row))));
        HWND editor = c.window(host);
        ASSERT_EQ(editor, GetFocus());

        Ref<IAccessible> own;
        // This object comes straight from the editor's window; further down the same editor is
        // reached through the tree's focus, and both ways must give the row's label.
        ASSERT_EQ(S_OK, AccessibleObjectFromWindow(editor, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                   reinterpret_cast<void**>(own.out())));
        EXPECT_EQ(c.row, name_of(own.get(), CHILDID_SELF));
        EXPECT_EQ(ROLE_SYSTEM_TEXT, role_of(own.get(), CHILDID_SELF));
        BSTR value = nullptr;
        // Called directly and not through value_of, which turns any failure into L"<error>" and so
        // could not show that it was E_ACCESSDENIED.
        const HRESULT hr = own->get_accValue(self(), &value);
        // The string is read even when the call fails, so a password handed out along with the
        // error would be noticed.
        const std::wstring read = value ? std::wstring(value, SysStringLen(value)) : std::wstring();
        SysFreeString(value);
        if (c.value) {
            EXPECT_EQ(S_OK, hr);
            EXPECT_EQ(c.value, read);
        } else {
            EXPECT_EQ(E_ACCESSDENIED, hr);
            EXPECT_EQ(L"", read);
        }

        VARIANT focus;
        VariantInit(&focus);
        ASSERT_EQ(S_OK, acc->get_accFocus(&focus));
        ASSERT_EQ(VT_DISPATCH, focus.vt);
        Ref<IAccessible> focused;
        ASSERT_EQ(S_OK, focus.pdispVal->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(focused.out())));
        // The variant can go at once, as focused holds a reference of its own from QueryInterface.
        VariantClear(&focus);
        EXPECT_EQ(c.row, name_of(focused.get(), CHILDID_SELF));

        // The open editor is committed and the focus goes back to the list, so the next row starts
        // from the same situation.
        c.item->CommitChanges();
        SetFocus(host.list());
    }

    // The editor's object goes with its window: a client holding it meets a disconnected
    // object, and its last reference frees it.
    host.name->Activate();
    Ref<IAccessible> held;
    ASSERT_EQ(S_OK, AccessibleObjectFromWindow(host.name->GetSafeHwnd(), static_cast<DWORD>(OBJID_CLIENT),
                                               IID_IAccessible, reinterpret_cast<void**>(held.out())));
    // Shows that the object worked before the deletion, so the later error can be put down to it.
    EXPECT_EQ(L"Name", name_of(held.get(), CHILDID_SELF));
    // Deleting the row takes the editor's window with it, although the tree and its list live on.
    host.tree.DeleteItem(host.name);
    BSTR gone = nullptr;
    EXPECT_EQ(RPC_E_DISCONNECTED, held->get_accName(self(), &gone));
    EXPECT_EQ(0u, held.reset());
}

// Taking the focus commits an open editor; an owner that deletes the row to be selected on
// that commit leaves nothing to select.
TEST(PropTreeAccessible, SelectStopsAtARowTheOwnerDeleted)
{
    A11yTree host;
    Ref<IAccessible> acc(host.object());
    const long nameId = id_named(acc.get(), L"Name");
    host.password->Activate();
    ASSERT_EQ(host.password->GetSafeHwnd(), GetFocus());
    // Both rows are taken as base pointers, the type that pItem is compared with and DeleteItem is
    // called with.
    CPropTreeItem* const doomed = host.name;
    CPropTreeItem* const committing = host.password;
    // What opening the password editor sent is dropped, so the codes below come from accSelect
    // alone.
    host.parent.clear();
    host.parent.set_notify_reply([&](const NMHDR& n) -> LRESULT {
        if (n.code == PTREEN_COMMITTED && reinterpret_cast<const PTREE_NMHDR&>(n).pItem == committing)
            host.tree.DeleteItem(doomed);
        return 0;
    });
    // Moving the focus to the list closes the password editor, whose commit deletes Name in the
    // middle of this call. The client still gets S_OK.
    EXPECT_EQ(S_OK, acc->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, child(nameId)));
    host.parent.set_notify_reply(nullptr);
    std::vector<UINT> codes;
    for (const auto& m : host.parent.messages())
        if (m.message == WM_NOTIFY)
            codes.push_back(static_cast<UINT>(m.code));
    // No PTREEN_FOCUSCHANGED follows the deletion, which shows that the selecting stopped there.
    EXPECT_EQ((std::vector<UINT>{PTREEN_COMMITTED, PTREEN_DELETING}), codes);
    EXPECT_EQ(nullptr, host.tree.GetFocusedItem());
    // The keyboard focus had already been asked for, so it does reach the list, only without a
    // focused row.
    EXPECT_EQ(host.list(), GetFocus());
}

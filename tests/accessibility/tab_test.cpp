// Tab and Shift+Tab in an open editor of the property tree: one commit, then the editor of
// the next or previous editable row, scrolled into view; past the last one, the list.
#include <gtest/gtest.h>

#include <oleacc.h>

#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <string>
#include <vector>

#include "message_recorder.h"

using test_support::RecordedMessage;

namespace {

constexpr UINT kTreeId = 1000;

// Under one heading: A, B, C (read-only), D (a drop-down list), E. The list is 105 pixels
// high: E is below the view.
class TabRows {
public:
    TabRows() : parent({}, 400, 300)
    {
        parent.set_notify_detail([](const NMHDR& header) {
            return reinterpret_cast<LPARAM>(reinterpret_cast<const PTREE_NMHDR&>(header).pItem);
        });
        SetForegroundWindow(parent.hwnd());
        tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, CRect(0, 0, 300, 105), CWnd::FromHandle(parent.hwnd()),
                    kTreeId);
        tree.ShowInfoText(FALSE);
        CPropTreeItem* heading = tree.InsertItem(new CPropTreeItem);
        heading->SetLabelText(L"Rows");
        heading->Expand();
        a = add(new CPropTreeItemEdit, heading, L"A");
        b = add(new CPropTreeItemEdit, heading, L"B");
        c = add(new CPropTreeItemEdit, heading, L"C");
        c->ReadOnly();
        auto* combo = new CPropTreeItemCombo;
        d = add(combo, heading, L"D");
        combo->CreateComboBoxBool();
        e = add(new CPropTreeItemEdit, heading, L"E");
        paint();
        parent.clear();
    }
    ~TabRows()
    {
        if (tree.GetSafeHwnd())
            tree.DestroyWindow();
    }

    template <class T>
    CPropTreeItem* add(T* item, CPropTreeItem* heading, const wchar_t* label)
    {
        item->SetLabelText(label);
        return tree.InsertItem(item, heading);
    }
    HWND list() { return tree.GetCtrlParent()->GetSafeHwnd(); }
    void paint() { RedrawWindow(list(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW); }
    // Tab to the window with the focus, Shift held or not.
    void tab(bool shift)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(keys);
        HWND focus = GetFocus();
        SendMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
        SendMessageW(focus, WM_CHAR, L'\t', 1);
        SendMessageW(focus, WM_KEYUP, VK_TAB, 0xC0000001);
        keys[VK_SHIFT] = 0;
        SetKeyboardState(keys);
        paint();
    }
    static RecordedMessage note(UINT code, CPropTreeItem* item)
    {
        return {WM_NOTIFY, static_cast<int>(code), kTreeId, reinterpret_cast<LPARAM>(item)};
    }

    test_support::MessageRecorder parent;
    CPropTree tree;
    CPropTreeItem *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

// The editor window of a row: the item object is the window.
HWND editor_of(CPropTreeItem* item)
{
    if (auto* edit = dynamic_cast<CPropTreeItemEdit*>(item))
        return edit->GetSafeHwnd();
    if (auto* combo = dynamic_cast<CPropTreeItemCombo*>(item))
        return combo->GetSafeHwnd();
    return nullptr;
}

} // namespace

TEST(PropTreeTab, WalksTheEditableRowsBothWays)
{
    TabRows rows;
    CPropTreeItem* const a = rows.a;
    CPropTreeItem* const b = rows.b;
    CPropTreeItem* const d = rows.d;
    CPropTreeItem* const e = rows.e;
    const struct {
        const char* step;
        CPropTreeItem* open;  // an editor opened by the caller first, or null
        bool shift;
        std::vector<RecordedMessage> expected;
        CPropTreeItem* focus;  // whose editor has the focus; null: the list
    } steps[] = {
        {"A to B", a, false,
         {TabRows::note(PTREEN_COMMITTED, a), TabRows::note(PTREEN_FOCUSCHANGED, b),
          TabRows::note(PTREEN_ACTIVATING, b)},
         b},
        {"B past the read-only C to the list D", nullptr, false,
         {TabRows::note(PTREEN_COMMITTED, b), TabRows::note(PTREEN_FOCUSCHANGED, d),
          TabRows::note(PTREEN_ACTIVATING, d)},
         d},
        {"D to E below the view", nullptr, false,
         {TabRows::note(PTREEN_COMMITTED, d), TabRows::note(PTREEN_FOCUSCHANGED, e),
          TabRows::note(PTREEN_ACTIVATING, e)},
         e},
        {"E, the last, to the list", nullptr, false, {TabRows::note(PTREEN_COMMITTED, e)}, nullptr},
        {"back from E to D", e, true,
         {TabRows::note(PTREEN_COMMITTED, e), TabRows::note(PTREEN_FOCUSCHANGED, d),
          TabRows::note(PTREEN_ACTIVATING, d)},
         d},
        {"back from D past C to B", nullptr, true,
         {TabRows::note(PTREEN_COMMITTED, d), TabRows::note(PTREEN_FOCUSCHANGED, b),
          TabRows::note(PTREEN_ACTIVATING, b)},
         b},
        {"back from B to A", nullptr, true,
         {TabRows::note(PTREEN_COMMITTED, b), TabRows::note(PTREEN_FOCUSCHANGED, a),
          TabRows::note(PTREEN_ACTIVATING, a)},
         a},
        {"back from A, the first, to the list", nullptr, true, {TabRows::note(PTREEN_COMMITTED, a)}, nullptr},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.open) {
            s.open->Activate();
            rows.paint();
        }
        rows.parent.clear();
        rows.tab(s.shift);
        EXPECT_TRUE(test_support::same_sequence(s.expected, rows.parent.messages()));
        if (s.focus) {
            HWND editor = editor_of(s.focus);
            EXPECT_EQ(editor, GetFocus());
            EXPECT_TRUE(s.focus->IsActivated());
            EXPECT_EQ(s.focus, rows.tree.GetFocusedItem());
            // A screen reader names the editor by its row, the drop-down list too.
            IAccessible* acc = nullptr;
            ASSERT_EQ(S_OK, AccessibleObjectFromWindow(editor, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                       reinterpret_cast<void**>(&acc)));
            VARIANT self;
            VariantInit(&self);
            self.vt = VT_I4;
            self.lVal = CHILDID_SELF;
            BSTR name = nullptr;
            EXPECT_EQ(S_OK, acc->get_accName(self, &name));
            EXPECT_EQ(std::wstring(s.focus->GetLabelText()), std::wstring(name ? name : L""));
            SysFreeString(name);
            acc->Release();
            // The editor lies within the list's view.
            RECT shown, view, both;
            GetWindowRect(editor, &shown);
            GetClientRect(rows.list(), &view);
            MapWindowPoints(rows.list(), nullptr, reinterpret_cast<POINT*>(&view), 2);
            shown.bottom = shown.top + 20;  // a drop-down list's box reaches below its row
            EXPECT_TRUE(IntersectRect(&both, &shown, &view) && EqualRect(&both, &shown));
        } else {
            EXPECT_EQ(rows.list(), GetFocus());
        }
        for (CPropTreeItem* item : {a, b, d, e}) {
            if (item != s.focus) {
                EXPECT_FALSE(IsWindowVisible(editor_of(item)));
            }
        }
    }
}

TEST(PropTreeTab, RefusedActivationLeavesTheFocusOnTheRow)
{
    TabRows rows;
    rows.a->Activate();
    rows.parent.set_notify_reply([](const NMHDR& h) { return h.code == PTREEN_ACTIVATING ? 1 : 0; });
    rows.parent.clear();
    rows.tab(false);
    EXPECT_TRUE(test_support::same_sequence({TabRows::note(PTREEN_COMMITTED, rows.a),
                                             TabRows::note(PTREEN_FOCUSCHANGED, rows.b),
                                             TabRows::note(PTREEN_ACTIVATING, rows.b)},
                                            rows.parent.messages()));
    EXPECT_EQ(rows.list(), GetFocus());
    EXPECT_EQ(rows.b, rows.tree.GetFocusedItem());
    EXPECT_FALSE(rows.b->IsActivated());
}

TEST(PropTreeTab, OtherKeysOfTheEditorAreUnchanged)
{
    TabRows rows;
    auto* a = static_cast<CPropTreeItemEdit*>(rows.a);
    a->Check();  // a checked edit row is writable
    a->Activate();
    rows.parent.clear();
    // Escape does not cancel: the edit stays open and nothing is committed.
    SendMessageW(a->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(IsWindowVisible(a->GetSafeHwnd()));
    EXPECT_TRUE(rows.parent.messages().empty());
    SendMessageW(a->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(test_support::same_sequence({TabRows::note(PTREEN_COMMITTED, rows.a)}, rows.parent.messages()));
}

// The owner may delete a row while Tab moves on: the row left, the next one on its focus
// change or on its activation. Tab then ends in the list and touches no deleted row.
TEST(PropTreeTab, RowDeletedByTheOwnerOnTheWayEndsInTheList)
{
    const struct {
        const char* name;
        UINT code;
        bool deleteFrom;  // the row left, else the row reached
        std::vector<UINT> expected;
    } cases[] = {
        {"left row, on its commit", PTREEN_COMMITTED, true, {PTREEN_COMMITTED, PTREEN_DELETING}},
        {"next row, on its focus change", PTREEN_FOCUSCHANGED, false,
         {PTREEN_COMMITTED, PTREEN_FOCUSCHANGED, PTREEN_DELETING}},
        {"next row, on its activation", PTREEN_ACTIVATING, false,
         {PTREEN_COMMITTED, PTREEN_FOCUSCHANGED, PTREEN_ACTIVATING, PTREEN_DELETING}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabRows rows;
        CPropTreeItem* const doomed = c.deleteFrom ? rows.a : rows.b;
        HWND doomedEditor = nullptr;
        rows.a->Activate();
        rows.paint();
        rows.parent.clear();
        bool deleted = false;
        rows.parent.set_notify_reply([&](const NMHDR& n) -> LRESULT {
            if (n.code == c.code && !deleted && reinterpret_cast<const PTREE_NMHDR&>(n).pItem == doomed) {
                deleted = true;
                doomedEditor = editor_of(doomed);
                rows.tree.DeleteItem(doomed);
            }
            return 0;
        });
        rows.tab(false);
        rows.parent.set_notify_reply(nullptr);

        ASSERT_TRUE(deleted);
        std::vector<UINT> codes;
        for (const RecordedMessage& m : rows.parent.messages())
            if (m.message == WM_NOTIFY)
                codes.push_back(static_cast<UINT>(m.code));
        EXPECT_EQ(c.expected, codes);
        EXPECT_EQ(rows.list(), GetFocus());
        EXPECT_FALSE(doomedEditor && IsWindow(doomedEditor));
        for (CPropTreeItem* item : {rows.a, rows.b, rows.d, rows.e}) {
            if (item != doomed) {
                EXPECT_FALSE(IsWindowVisible(editor_of(item)));
            }
        }
    }
}

// While the tree takes no input (disabled, or its input turned off), Tab commits as Enter
// does and opens no other editor: the user could not open one with the mouse either.
TEST(PropTreeTab, TreeWithoutInputOpensNoFurtherEditor)
{
    const struct {
        const char* name;
        void (*refuse)(CPropTree&);
    } cases[] = {
        {"input disabled", [](CPropTree& t) { t.DisableInput(); }},
        {"window disabled", [](CPropTree& t) { t.EnableWindow(FALSE); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TabRows rows;
        rows.a->Activate();
        rows.paint();
        c.refuse(rows.tree);
        rows.parent.clear();
        rows.tab(false);
        EXPECT_TRUE(test_support::same_sequence({TabRows::note(PTREEN_COMMITTED, rows.a)}, rows.parent.messages()));
        EXPECT_FALSE(rows.b->IsActivated());
        EXPECT_FALSE(IsWindowVisible(editor_of(rows.b)));
    }
}

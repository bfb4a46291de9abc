// The spin, file, flags, date and font rows together: Tab and Shift+Tab through a tree of
// every kind, an owner that deletes a row on its commit or while its dialog is open, and
// the GDI objects given back over many editor cycles.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_date.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_file.h>
#include <mfc_utils/proptree/prop_tree_item_flags.h>
#include <mfc_utils/proptree/prop_tree_item_font.h>
#include <mfc_utils/proptree/prop_tree_item_spin.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shlobj.h>

#include <functional>
#include <string>
#include <vector>

#include "editor_support.h"
#include "gdi_cycles.h"
#include "import_patch.h"
#include "modal_driver.h"
#include "poisoned_items.h"
#include "tree_host.h"

using propitems_test::Poisoned;
using propitems_test::TreeHost;
using propitems_test::bury_all;

namespace {

// Both the lookup and the import patches in Dialogs depend on the DLL being loaded already when
// the statics are initialised. GetModuleHandleW does not load it and adds no reference; it returns
// null for a module that is not there.
const HMODULE k_library = GetModuleHandleW(L"mfc_utils.dll");

// The reference cast goes across from the item to its window base, so an item kind that is not a
// CWnd throws std::bad_cast here instead of yielding a null window.
HWND editor_of(CPropTreeItem* item) { return dynamic_cast<CWnd&>(*item).GetSafeHwnd(); }

// The key is sent straight to the focused window, so no message loop turns WM_KEYDOWN into
// WM_CHAR, and the character has to be sent by hand. Shift is not part of either message: it is
// set in the thread's keyboard state, where GetKeyState finds it.
void tab(bool shift)
{
    // The whole table is read first and written back with one entry changed, so the other keys
    // keep their state. The high bit, 0x80, means the key is down.
    BYTE keys[256];
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    const HWND focus = GetFocus();
    SendMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
    // The character goes to the window that got the key, even though the focus may have moved on
    // by now. The key may also have destroyed that window, hence the check.
    if (IsWindow(focus))
        SendMessageW(focus, WM_CHAR, L'\t', 1);
    // Shift is released before the queue is pumped, so that messages handled there, and a later
    // tab(false), do not see it held.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    TreeHost::pump();
}

// Returns the same pointer in its own type, so the call can be nested in host.add() and the row
// has its label before it enters the tree.
template <class T>
T* labelled(T* item, const wchar_t* label)
{
    item->SetLabelText(label);
    return item;
}

// One row of each new kind, an edit row between them, values set.
struct EveryKind {
    // The pointers are borrowed: nothing here frees the items, and they must not be used once
    // their row is deleted or the host is gone.
    explicit EveryKind(TreeHost& host)
    {
        spin = host.add(labelled(new CPropTreeItemSpin, L"Scale"));
        spin->SetRange(1, 100);
        spin->SetItemValue(10);
        file = host.add(labelled(new CPropTreeItemFile, L"Data source"));
        file->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"C:\\data\\roads.shp"));
        edit = host.add(labelled(new CPropTreeItemEdit, L"Name"));
        edit->Check();
        flags = host.add(labelled(new CPropTreeItemFlags, L"Layers"));
        flags->AddFlag(L"Rivers", 1);
        flags->AddFlag(L"Roads", 2);
        date = host.add(labelled(new CPropTreeItemDate, L"Survey date"));
        font = host.add(labelled(new CPropTreeItemFont, L"Label font"));
        LOGFONTW lf{};
        lstrcpyW(lf.lfFaceName, L"Tahoma");
        lf.lfHeight = -13;
        font->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
        host.paint();
        // The order is the one in which the rows were added. The Tab test relies on it, taking
        // rows[i + 1] as the row that Tab opens after rows[i].
        rows = {spin, file, edit, flags, date, font};
    }
    CPropTreeItemSpin* spin;
    CPropTreeItemFile* file;
    CPropTreeItemEdit* edit;
    CPropTreeItemFlags* flags;
    CPropTreeItemDate* date;
    CPropTreeItemFont* font;
    std::vector<CPropTreeItem*> rows;
};

} // namespace

// Walks down from the spin row one Tab at a time, leaves the tree past the font row, then reopens
// that row and walks back up with Shift+Tab. The commits are counted at the end, over both walks.
TEST(EditorsTogether, TabAndShiftTabVisitEveryKind)
{
    TreeHost host;
    EveryKind kinds(host);
    kinds.spin->Activate();
    for (size_t i = 1; i < kinds.rows.size(); ++i) {
        tab(false);
        CPropTreeItem* row = kinds.rows[i];
        SCOPED_TRACE(row->GetLabelText());
        EXPECT_TRUE(row->IsActivated());
        EXPECT_FALSE(kinds.rows[i - 1]->IsActivated());
        // IsWindowVisible is false for a hidden window and for a destroyed one, so the check holds
        // whichever way the row closes its editor.
        EXPECT_FALSE(IsWindowVisible(editor_of(kinds.rows[i - 1])));
        EXPECT_EQ(editor_of(row), GetFocus());
        EXPECT_EQ(row, host.tree.GetFocusedItem());
    }
    tab(false);
    EXPECT_EQ(host.list(), GetFocus()) << "past the last row the keyboard goes back to the list";
    EXPECT_FALSE(kinds.font->IsActivated());

    // The keyboard is in the list at this point, so the last row has to be opened again for
    // Shift+Tab to have an editor to start from.
    kinds.font->Activate();
    // The index is tested and then lowered. With six rows the body runs for 4 (date) down to 0
    // (spin), and the unsigned value is not used after it wraps.
    for (size_t i = kinds.rows.size() - 1; i-- > 0;) {
        tab(true);
        SCOPED_TRACE(kinds.rows[i]->GetLabelText());
        EXPECT_TRUE(kinds.rows[i]->IsActivated());
        EXPECT_EQ(editor_of(kinds.rows[i]), GetFocus());
    }
    // Nothing was changed on the way: the edit row's Tab commits, the new kinds do not.
    size_t commits = 0;
    for (CPropTreeItem* row : kinds.rows)
        if (row != kinds.edit)
            commits += propitems_test::commits_of(host.notifications(), row);
    EXPECT_EQ(0u, commits);
}

TEST(EditorsTogether, TabAfterAChangeCommitsOnceAndOpensTheNextRow)
{
    const struct {
        const char* name;
        std::function<CPropTreeItem*(EveryKind&)> change;  // opens a row, changes it, returns it
        // Must name the row that follows the changed one in EveryKind. Adding a row between them
        // there means changing the case here.
        std::function<CPropTreeItem*(EveryKind&)> next;
    } cases[] = {
        {"spin",
         [](EveryKind& k) { k.spin->Activate(); SetWindowTextW(k.spin->GetSafeHwnd(), L"55"); return k.spin; },
         [](EveryKind& k) -> CPropTreeItem* { return k.file; }},
        {"file",
         [](EveryKind& k) { k.file->Activate(); SetWindowTextW(k.file->GetSafeHwnd(), L"C:\\x.shp"); return k.file; },
         [](EveryKind& k) -> CPropTreeItem* { return k.edit; }},
        {"flags",
         [](EveryKind& k) { k.flags->Activate(); propitems_test::press(k.flags->GetSafeHwnd(), VK_SPACE); return k.flags; },
         [](EveryKind& k) -> CPropTreeItem* { return k.date; }},
        {"date",
         [](EveryKind& k) {
             k.date->Activate();
             // The fields run year, month, day of week, day, so this is 4 March 2030, with the
             // time at midnight.
             SYSTEMTIME st{2030, 3, 0, 4, 0, 0, 0, 0};
             SendMessageW(k.date->GetSafeHwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
             return k.date;
         },
         [](EveryKind& k) -> CPropTreeItem* { return k.font; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so the commit counted below cannot come from an earlier one
        // and no editor is left open.
        TreeHost host;
        EveryKind kinds(host);
        CPropTreeItem* changed = c.change(kinds);
        tab(false);
        EXPECT_EQ(1u, propitems_test::commits_of(host.notifications(), changed));
        EXPECT_TRUE(c.next(kinds)->IsActivated());
        EXPECT_EQ(editor_of(c.next(kinds)), GetFocus());
    }
}

namespace {

// A file or font dialog that lets the owner act while it is open, then picks something.
std::function<void()> g_whileOpen;

// Replaces GetOpenFileNameW, so it must keep that signature and calling convention. The owner's
// action runs first and the result is written after it: if the action deletes the row, the
// caller's buffer must still be there to take the path.
BOOL WINAPI picking_file_dialog(OPENFILENAMEW* ofn)
{
    // The hook is empty in the commit test, and calling an empty std::function throws.
    if (g_whileOpen)
        g_whileOpen();
    lstrcpyW(ofn->lpstrFile, L"C:\\picked.shp");
    return TRUE;
}

// The caller owns the returned list and frees it, as with the real browser. ILCreateFromPathW
// needs the folder to exist: on failure it returns null, which reads as a cancelled dialog.
LPITEMIDLIST WINAPI picking_folder_browser(LPBROWSEINFOW)
{
    if (g_whileOpen)
        g_whileOpen();
    return ILCreateFromPathW(L"C:\\windows");
}

// Only the face name changes; the height, weight and other fields stay as the caller filled them
// in. As with the file dialog, the structure is written after the owner's action, so it has to
// outlive the row.
BOOL WINAPI picking_font_dialog(CHOOSEFONTW* cf)
{
    if (g_whileOpen)
        g_whileOpen();
    lstrcpyW(cf->lpLogFont->lfFaceName, L"Courier New");
    return TRUE;
}

// Opening and ending are separate steps so that a test can note the editor's window, clear the
// recorded messages and set its hook between them.
struct PoisonedRow {
    const char* name;
    std::function<CPropTreeItem*(TreeHost&)> open;   // adds the row and opens its editor
    std::function<void(CPropTreeItem*)> end;         // ends the edit with a change
};

// The positions matter: RowDeletedWhileItsDialogIsOpen picks its rows by index, so a row inserted
// before the last one shifts those numbers.
const PoisonedRow k_rows[] = {
    {"spin, Enter",
     [](TreeHost& h) -> CPropTreeItem* { auto* i = h.add(new Poisoned<CPropTreeItemSpin>); i->Activate(); SetWindowTextW(i->GetSafeHwnd(), L"5"); return i; },
     [](CPropTreeItem* i) { SendMessageW(editor_of(i), WM_KEYDOWN, VK_RETURN, 1); }},
    {"file, Enter",
     [](TreeHost& h) -> CPropTreeItem* { auto* i = h.add(new Poisoned<CPropTreeItemFile>); i->Activate(); SetWindowTextW(i->GetSafeHwnd(), L"C:\\a"); return i; },
     [](CPropTreeItem* i) { SendMessageW(editor_of(i), WM_KEYDOWN, VK_RETURN, 1); }},
    {"file, a picked path",
     [](TreeHost& h) -> CPropTreeItem* { auto* i = h.add(new Poisoned<CPropTreeItemFile>); i->Activate(); return i; },
     [](CPropTreeItem* i) { SendMessageW(static_cast<CPropTreeItemFile*>(i)->GetBrowseButton(), BM_CLICK, 0, 0); }},
    {"folder, a picked folder",
     [](TreeHost& h) -> CPropTreeItem* { auto* i = h.add(new Poisoned<CPropTreeItemFile>); i->SetFolderMode(true); i->Activate(); return i; },
     [](CPropTreeItem* i) { SendMessageW(static_cast<CPropTreeItemFile*>(i)->GetBrowseButton(), BM_CLICK, 0, 0); }},
    {"flags, Enter",
     [](TreeHost& h) -> CPropTreeItem* { auto* i = h.add(new Poisoned<CPropTreeItemFlags>); i->AddFlag(L"A", 1); i->Activate(); SendMessageW(i->GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 1); return i; },
     [](CPropTreeItem* i) { SendMessageW(editor_of(i), WM_KEYDOWN, VK_RETURN, 1); }},
    {"date, Enter",
     [](TreeHost& h) -> CPropTreeItem* {
         auto* i = h.add(new Poisoned<CPropTreeItemDate>);
         i->Activate();
         SYSTEMTIME st{2030, 3, 0, 4, 0, 0, 0, 0};
         SendMessageW(i->GetSafeHwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
         return i;
     },
     [](CPropTreeItem* i) { SendMessageW(editor_of(i), WM_KEYDOWN, VK_RETURN, 1); }},
    {"font, a picked font",
     [](TreeHost& h) -> CPropTreeItem* { auto* i = h.add(new Poisoned<CPropTreeItemFont>); i->Activate(); return i; },
     [](CPropTreeItem* i) { SendMessageW(editor_of(i), BM_CLICK, 0, 0); }},
};

// Sends the library's file, folder and font dialog imports to the functions above. The tests that
// use it hold one object outside their loop, so the patches cover each row they run.
struct Dialogs {
    test_support::ImportPatch open = test_support::patch_import(k_library, "comdlg32.dll", "GetOpenFileNameW",
                                                                reinterpret_cast<void*>(&picking_file_dialog));
    test_support::ImportPatch folder = test_support::patch_import(k_library, "shell32.dll", "SHBrowseForFolderW",
                                                                  reinterpret_cast<void*>(&picking_folder_browser));
    test_support::ImportPatch font = test_support::patch_import(k_library, "comdlg32.dll", "ChooseFontW",
                                                                reinterpret_cast<void*>(&picking_font_dialog));
};

// The notification expected when a row is deleted. The item serves only as an address to compare,
// so this may be built after the item has been freed.
test_support::RecordedMessage deleting(const CPropTreeItem* item)
{
    return {WM_NOTIFY, static_cast<int>(PTREEN_DELETING), propitems_test::k_treeId, reinterpret_cast<LPARAM>(item)};
}

} // namespace

// An owner may delete the row it is told was committed: nothing of the item is used after.
TEST(EditorsTogether, OwnerDeletesTheRowOnItsCommit)
{
    const Dialogs dialogs;
    for (const PoisonedRow& r : k_rows) {
        SCOPED_TRACE(r.name);
        {
            TreeHost host;
            CPropTreeItem* item = r.open(host);
            // Taken while the item exists; afterwards only the window handle can tell whether the
            // editor was destroyed.
            const HWND editor = editor_of(item);
            ASSERT_TRUE(IsWindowVisible(editor));
            // Drops what opening the row sent, so the sequence compared below starts with the end
            // of the edit.
            host.parent.clear();
            int deleted = 0;
            // The reply runs inside the notification, with the item's own commit code still on the
            // call stack, which makes this the hardest moment to delete it.
            host.parent.set_notify_reply([&](const NMHDR& header) -> LRESULT {
                // The counter rises with each commit notification, but only the first deletes the
                // row. A second commit would leave it at 2 and fail the check below instead of
                // deleting a freed item.
                if (header.code == static_cast<UINT>(PTREEN_COMMITTED) && !deleted++)
                    host.tree.DeleteItem(reinterpret_cast<const PTREE_NMHDR&>(header).pItem);
                return 0;
            });

            r.end(item);
            TreeHost::pump();

            EXPECT_EQ(1, deleted);
            EXPECT_FALSE(IsWindow(editor));
            // The commit comes first because the deletion is made from within its handler.
            EXPECT_TRUE(test_support::same_sequence({TreeHost::committed(item), deleting(item)},
                                                    propitems_test::tree_notes(host.notifications())));
            EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
            // The lambda holds references to locals declared after the host, which are destroyed
            // before it. A notification sent while the host is torn down must not reach them.
            host.parent.set_notify_reply(nullptr);
        }
        // Stays outside the inner block, so that the host and its tree are gone before it runs.
        bury_all();
    }
}

// The dialogs outlived by their row (an owner rebuilding its rows on a timer, say): the
// freed item is never written, nothing commits, and the input comes back.
TEST(EditorsTogether, RowDeletedWhileItsDialogIsOpen)
{
    const Dialogs dialogs;
    // The file row that browses, the folder row and the font row: the ones whose end step clicks a
    // button to open a dialog.
    const size_t withDialogs[] = {2, 3, 6};
    for (const size_t index : withDialogs) {
        const PoisonedRow& r = k_rows[index];
        SCOPED_TRACE(r.name);
        {
            TreeHost host;
            CPropTreeItem* item = r.open(host);
            const HWND editor = editor_of(item);
            host.parent.clear();
            bool disabledMeanwhile = false;
            // Called from inside the replaced dialog, within r.end(). The dialog then still writes
            // a result and reports success, so the row's code continues with a pick for an item
            // that no longer exists.
            g_whileOpen = [&] {
                // Sampled before the deletion. Without it, the later check that the parent is
                // enabled would also pass if the parent had not been disabled at all.
                disabledMeanwhile = !IsWindowEnabled(host.parent.hwnd());
                host.tree.DeleteItem(item);
            };

            r.end(item);
            TreeHost::pump();
            // The hook is global and refers to this block's locals, so it has to be emptied before
            // they go out of scope.
            g_whileOpen = nullptr;

            EXPECT_TRUE(disabledMeanwhile);
            EXPECT_FALSE(IsWindow(editor));
            // A deletion and no commit, although the dialog reported a pick.
            EXPECT_TRUE(test_support::same_sequence({deleting(item)}, propitems_test::tree_notes(host.notifications())));
            EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
            EXPECT_FALSE(host.tree.IsDisableInput());
        }
        bury_all();
    }
}

// No Dialogs object here, so the click opens the system's own dialog, with its own message loop,
// and the row is deleted from within that loop.
TEST(EditorsTogether, RowDeletedWhileTheRealFileDialogIsOpen)
{
    {
        TreeHost host;
        auto* item = host.add(new Poisoned<CPropTreeItemFile>);
        item->Activate();
        const HWND button = item->GetBrowseButton();
        host.parent.clear();
        // The row goes first and Cancel is clicked second, so the dialog returns to code whose
        // item has already been deleted.
        test_support::ModalDriver driver({[&](HWND dialog) {
            host.tree.DeleteItem(item);
            test_support::click_button(dialog, IDCANCEL);
        }});
        driver.run([&] {
            // Does not return until the dialog has closed, which is why the deletion and the
            // Cancel click are given to the driver beforehand.
            SendMessageW(button, BM_CLICK, 0, 0);
            return 0;
        });
        TreeHost::pump();
        EXPECT_FALSE(driver.ended_by_watchdog());
        EXPECT_TRUE(IsWindowEnabled(host.parent.hwnd()));
        EXPECT_FALSE(host.tree.IsDisableInput());
        EXPECT_TRUE(test_support::same_sequence({deleting(item)}, propitems_test::tree_notes(host.notifications())));
    }
    bury_all();
}

// Each cycle adds its own row and deletes it at the end, so the tree is back where it started and
// GDI objects still held afterwards point to a leak.
TEST(EditorsTogether, RepeatedEditingKeepsTheGdiHeadroom)
{
    const std::vector<propitems_test::GdiCycle> cycles = {
        {"file: drawn shortened with its tip, opened and committed",
         [](TreeHost& h) {
             auto* item = h.add(new CPropTreeItemFile);
             // 3 + 300 + 9 = 312 characters, far wider than the value column, so each paint has to
             // shorten the path.
             const std::wstring path = L"C:\\" + std::wstring(300, L'p') + L"\\name.shp";
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(path.c_str()));
             for (int i = 0; i < 20; ++i) {
                 h.paint();
                 item->Activate();
                 // The two paths alternate, starting with C:\b, so each round's text differs from
                 // the value committed in the round before.
                 SetWindowTextW(item->GetSafeHwnd(), i % 2 ? L"C:\\a" : L"C:\\b");
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
             }
             h.tree.DeleteItem(item);
         }},
        {"flags: dropped down, painted, toggled and committed",
         [](TreeHost& h) {
             auto* item = h.add(new CPropTreeItemFlags);
             item->AddFlag(L"Rivers", 1);
             item->AddFlag(L"Roads", 2);
             for (int i = 0; i < 20; ++i) {
                 item->Activate();
                 // RDW_UPDATENOW paints the list before the call returns; otherwise Enter could
                 // close it before it had been drawn.
                 RedrawWindow(item->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_SPACE, 1);
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
                 h.paint();
             }
             h.tree.DeleteItem(item);
         }},
        {"date: opened, changed and committed",
         [](TreeHost& h) {
             auto* item = h.add(new CPropTreeItemDate);
             item->SetWithTime(true);
             for (int i = 0; i < 20; ++i) {
                 item->Activate();
                 // The years run from 2000 to 2019, so each round enters a new date. The cast is
                 // needed because braces do not allow narrowing an int to a WORD.
                 SYSTEMTIME st{static_cast<WORD>(2000 + i), 3, 0, 4, 0, 0, 0, 0};
                 SendMessageW(item->GetSafeHwnd(), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
                 h.paint();
             }
             h.tree.DeleteItem(item);
         }},
        {"font: drawn with its sample, opened and closed",
         [](TreeHost& h) {
             auto* item = h.add(new CPropTreeItemFont);
             item->SetShowSample(true);
             LOGFONTW lf{};
             lstrcpyW(lf.lfFaceName, L"Courier New");
             lf.lfHeight = -13;
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
             for (int i = 0; i < 20; ++i) {
                 h.paint();
                 item->Activate();
                 // The button is not clicked in this cycle, so no font dialog opens and none has
                 // to be replaced.
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_ESCAPE, 1);
             }
             h.tree.DeleteItem(item);
         }},
        {"spin: opened, stepped, refused and committed",
         [](TreeHost& h) {
             auto* item = h.add(new CPropTreeItemSpin);
             item->SetRange(0, 10);
             for (int i = 0; i < 20; ++i) {
                 item->Activate();
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_UP, 1);
                 // 99 is outside the range of 0 to 10, so the Enter that follows is refused and
                 // the editor stays open for the next text.
                 SetWindowTextW(item->GetSafeHwnd(), L"99");
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);  // refused: the balloon
                 // 4 and 3 alternate, both within the range, so the second Enter has a valid and
                 // changed value to commit.
                 SetWindowTextW(item->GetSafeHwnd(), i % 2 ? L"3" : L"4");
                 SendMessageW(item->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1);
                 h.paint();
             }
             h.tree.DeleteItem(item);
         }},
    };
    // One host serves all the cycles, so creating and destroying the tree itself is not part of
    // what a cycle does.
    TreeHost host;
    propitems_test::expect_cycles_keep_the_gdi_headroom(host, cycles);
}

// The tree's editing habits (Escape, validation, modified marks) with the spin, file, date,
// flags and font rows, one table of kinds for all of them.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_date.h>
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
#include "import_patch.h"
#include "tree_host.h"

using propitems_test::TreeHost;
using propitems_test::k_treeId;
using test_support::RecordedMessage;
using test_support::same_sequence;

namespace {

// GetModuleHandleW finds only a module that is already loaded and takes no reference to it. The
// library must therefore be in the process before this file's globals are initialised, or the
// handle is null.
const HMODULE k_library = GetModuleHandleW(L"mfc_utils.dll");
const wchar_t k_pickedPath[] = L"C:\\data\\picked.shp";

// A negative height asks for a character height, a positive one for a cell height. The face name
// is cut to LF_FACESIZE - 1 = 31 characters so that its terminator fits.
LOGFONTW font_of(const wchar_t* face, LONG height)
{
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return lf;
}

// The system dialogs, answered at once with a pick.
BOOL WINAPI pick_file(OPENFILENAMEW* ofn)
{
    // The caller's buffer holds nMaxFile characters with the terminator included, which is how
    // lstrcpynW counts too, so a long path would be cut and not overrun it.
    lstrcpynW(ofn->lpstrFile, k_pickedPath, static_cast<int>(ofn->nMaxFile));
    return TRUE;
}

LPITEMIDLIST WINAPI pick_folder(LPBROWSEINFOW)
{
    // The caller owns the returned list and frees it, as with the real dialog, so a new one is
    // made for each call. The folder must exist, or no list can be made from its path and the pick
    // looks like a cancel.
    return ILCreateFromPathW(L"C:\\windows");
}

BOOL WINAPI pick_font(CHOOSEFONTW* cf)
{
    *cf->lpLogFont = font_of(L"Courier New", -16);
    // A COLORREF keeps blue in its third byte, so this is 0xFF0000 = 16711680, the number at the
    // end of the font kind's changed value.
    cf->rgbColors = RGB(0, 0, 255);
    return TRUE;
}

// The target is whichever window has the focus at that moment: the open editor during an edit, the
// list once it has closed. A sequence of keys therefore follows the focus by itself.
void press(UINT vk)
{
    propitems_test::press(GetFocus(), vk);
    TreeHost::pump();
}

// A CPropTreeItem is not a window by its own type. The dynamic_cast crosses over to the CWnd side
// of the concrete row, and the handle is null as long as no editor has been created.
HWND window_of(CPropTreeItem* item) { return dynamic_cast<CWnd*>(item)->GetSafeHwnd(); }

// The time fields stay zero, so the date is at midnight; this is where the "0:0:0.0" in the
// expected texts comes from.
SYSTEMTIME day(WORD year, WORD month, WORD dayOfMonth)
{
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = dayOfMonth;
    return st;
}

// One kind of row: how it is added with its first value, what its value is as text, how
// the user changes the open editor's content (nothing for a button) and how the user
// ends the edit with a change.
struct Kind {
    const char* name;
    std::function<CPropTreeItem*(TreeHost&)> add;
    std::function<std::wstring(CPropTreeItem*)> value;
    // Empty for the kinds that are changed by a click alone, so it has to be tested before it is
    // called.
    std::function<void(CPropTreeItem*)> change;
    // For the typed kinds this commits what change left in the editor. For the button kinds the
    // click brings both the new value and the commit, so it can be repeated after a refusal.
    std::function<void(CPropTreeItem*)> endWithChange;
    // Written in the form that value returns: the flags kind expects the number "2", not the name
    // of a flag.
    std::wstring changedValue;
};

void press_enter(CPropTreeItem*) { press(VK_RETURN); }
void click_browse(CPropTreeItem* item)
{
    // The browse button is a window of its own beside the edit box, so window_of would reach the
    // wrong one. The replaced dialog returns at once, so the click is not held up by a modal loop.
    SendMessageW(dynamic_cast<CPropTreeItemFile*>(item)->GetBrowseButton(), BM_CLICK, 0, 0);
    TreeHost::pump();
}
void click_font_button(CPropTreeItem* item)
{
    SendMessageW(window_of(item), BM_CLICK, 0, 0);
    TreeHost::pump();
}

// The parts are not padded, so 1 May 2026 at midnight reads "2026-5-1 0:0:0.0". The milliseconds
// are included so that a row that loses them on Escape is caught.
std::wstring date_text(CPropTreeItem* item)
{
    const auto* st = reinterpret_cast<const SYSTEMTIME*>(item->GetItemValue());
    if (!st)
        return L"none";
    return std::to_wstring(st->wYear) + L"-" + std::to_wstring(st->wMonth) + L"-" + std::to_wstring(st->wDay) +
           L" " + std::to_wstring(st->wHour) + L":" + std::to_wstring(st->wMinute) + L":" +
           std::to_wstring(st->wSecond) + L"." + std::to_wstring(st->wMilliseconds);
}

// The colour is the plain decimal COLORREF. The weight and the other font fields are left out, so
// a change in those alone goes unnoticed.
std::wstring font_text(CPropTreeItem* item)
{
    const auto* lf = reinterpret_cast<const LOGFONTW*>(item->GetItemValue());
    return std::wstring(lf->lfFaceName) + L" " + std::to_wstring(lf->lfHeight) + L" " +
           std::to_wstring(dynamic_cast<CPropTreeItemFont*>(item)->GetColor());
}

// The lambdas capture nothing and get the host or the row as an argument, so one list serves any
// tree. To cover another sort of row in all the tests below, add an entry here.
std::vector<Kind> kinds()
{
    return {
        {"spin, stepped", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemSpin);
             // The value 5 lies well inside the range, so one press of Up gives 6 without meeting
             // a limit.
             item->SetRange(0, 100);
             item->SetItemValue(5);
             return item;
         },
         [](CPropTreeItem* item) { return std::to_wstring(item->GetItemValue()); },
         [](CPropTreeItem*) { press(VK_UP); }, press_enter, L"6"},
        {"file, typed", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemFile);
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"C:\\data\\before.shp"));
             return item;
         },
         [](CPropTreeItem* item) { return std::wstring(reinterpret_cast<const wchar_t*>(item->GetItemValue())); },
         [](CPropTreeItem* item) { SetWindowTextW(window_of(item), L"C:\\data\\typed.shp"); }, press_enter,
         L"C:\\data\\typed.shp"},
        {"file, picked in the dialog", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemFile);
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"C:\\data\\before.shp"));
             return item;
         },
         [](CPropTreeItem* item) { return std::wstring(reinterpret_cast<const wchar_t*>(item->GetItemValue())); },
         nullptr, click_browse, k_pickedPath},
        {"folder, picked in the browser", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemFile);
             item->SetFolderMode(true);
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"C:\\data"));
             return item;
         },
         [](CPropTreeItem* item) { return std::wstring(reinterpret_cast<const wchar_t*>(item->GetItemValue())); },
         nullptr, click_browse, L"C:\\windows"},
        {"date, picked", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemDate);
             const SYSTEMTIME st = day(2026, 4, 14);
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(&st));
             return item;
         },
         date_text,
         [](CPropTreeItem* item) {
             // This changes only the control. The row's own value has to stay at 14 April until
             // the commit, which the Escape and validation tests rely on.
             SYSTEMTIME st = day(2026, 5, 1);
             SendMessageW(window_of(item), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
         },
         press_enter, L"2026-5-1 0:0:0.0"},
        {"date, with its time, today", [](TreeHost& host) -> CPropTreeItem* {
             // A new row holds the time of day to the millisecond.
             auto* item = host.add(new CPropTreeItemDate);
             // No value is set, so the text read before the edit holds the current time. The tests
             // compare with that text and never with a fixed one, except after the change to 1
             // May.
             item->SetWithTime(true);
             return item;
         },
         date_text,
         [](CPropTreeItem* item) {
             SYSTEMTIME st = day(2026, 5, 1);
             SendMessageW(window_of(item), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
         },
         press_enter, L"2026-5-1 0:0:0.0"},
        {"flags, toggled", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemFlags);
             item->AddFlag(L"Rivers", 0x1);
             item->AddFlag(L"Roads", 0x2);
             item->SetItemValue(0x1);
             return item;
         },
         [](CPropTreeItem* item) { return std::to_wstring(item->GetItemValue()); },
         [](CPropTreeItem*) {
             // The row starts at 0x1 with Rivers on. Space turns Rivers off (0), Down moves to
             // Roads, and Space turns Roads on, which gives 0x2.
             press(VK_SPACE);
             press(VK_DOWN);
             press(VK_SPACE);
         },
         press_enter, L"2"},
        {"font, picked in the dialog", [](TreeHost& host) -> CPropTreeItem* {
             auto* item = host.add(new CPropTreeItemFont);
             item->SetWithColor(true);
             // Differs from the picked colour, as the face and height below differ from the picked
             // font, so each part of the text shows whether the pick arrived.
             item->SetColor(RGB(200, 10, 10));
             const LOGFONTW lf = font_of(L"Arial", -13);
             item->SetItemValue(reinterpret_cast<PTREE_VALUE>(&lf));
             return item;
         },
         font_text, nullptr, click_font_button, L"Courier New -16 16711680"},
    };
}

RecordedMessage note(UINT code, const CPropTreeItem* item)
{
    return {WM_NOTIFY, static_cast<int>(code), k_treeId, reinterpret_cast<LPARAM>(item)};
}

// A tree whose file, folder and font dialogs answer at once with a pick.
class EditorHabits : public ::testing::Test {
protected:
    // Opens the kind's editor and changes its content.
    static void open_changed(const Kind& kind, CPropTreeItem* item)
    {
        item->Activate();
        if (kind.change)
            kind.change(item);
    }
    // The reply keeps a reference and reads it at each notification, so the test can switch from
    // refusing to accepting by assigning the variable. Notifications other than PTREEN_VALIDATING
    // are answered with 0.
    void refuse_validation(const LRESULT& refuse)
    {
        host.parent.set_notify_reply(
            [&refuse](const NMHDR& header) -> LRESULT { return header.code == PTREEN_VALIDATING ? refuse : 0; });
    }

    TreeHost host;
    // The cast to void* takes away the compiler's check, so the signature and calling convention
    // of each replacement must match the real function by hand. The patches are members and thus
    // stay in place for the whole test.
    const test_support::ImportPatch open =
        test_support::patch_import(k_library, "comdlg32.dll", "GetOpenFileNameW", reinterpret_cast<void*>(&pick_file));
    const test_support::ImportPatch browseFolder =
        test_support::patch_import(k_library, "shell32.dll", "SHBrowseForFolderW", reinterpret_cast<void*>(&pick_folder));
    const test_support::ImportPatch chooseFont =
        test_support::patch_import(k_library, "comdlg32.dll", "ChooseFontW", reinterpret_cast<void*>(&pick_font));
};

void expect_closed_unchanged(TreeHost& host, CPropTreeItem* item, const Kind& kind, const std::wstring& before)
{
    EXPECT_FALSE(item->IsActivated());
    EXPECT_FALSE(IsWindowVisible(window_of(item)));
    EXPECT_EQ(host.list(), GetFocus()) << "the keyboard is back in the list";
    EXPECT_EQ(before, kind.value(item));
    // Counts over everything recorded since the last clear, so a caller must not have an earlier
    // commit of this row still in the record.
    EXPECT_EQ(0u, propitems_test::commits_of(host.notifications(), item));
}

// The pixels of the first row's label, the column's edge left out.
std::vector<COLORREF> label_pixels(TreeHost& host)
{
    host.paint();
    const auto pixels = propitems_test::capture_client(host.list(), 300, 200);
    const CRect value = propitems_test::first_value_rect();
    std::vector<COLORREF> label;
    // The capture is 300 pixels wide and stored row by row, hence y * 300 + x. The value cell
    // starts 5 scaled pixels past the column, and one more leaves out the line: with a left edge
    // of 155 at normal scale, x runs from 0 to 148. The mask drops the fourth byte, which is no
    // part of the colour.
    for (int y = value.top; y < value.bottom; ++y)
        for (int x = 0; x < value.left - test_support::scaled(5) - 1; ++x)
            label.push_back(pixels[static_cast<size_t>(y) * 300 + x] & 0xFFFFFF);
    return label;
}

} // namespace

// Escape closes each kind's editor with the value it had, whether the tree's option takes
// the key or the kind's own handling does, also after the content was changed.
TEST_F(EditorHabits, EscapeClosesEachKindUnchanged)
{
    for (const bool cancels : {false, true}) {
        for (const Kind& kind : kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (cancels ? ", the tree cancels" : ", the kind's own Escape"));
            host.tree.SetEscapeCancels(cancels);
            CPropTreeItem* item = kind.add(host);
            const std::wstring before = kind.value(item);
            open_changed(kind, item);
            // Without an open editor the Escape would go to the list, and the checks for an
            // unchanged row would pass without testing anything.
            ASSERT_TRUE(IsWindowVisible(window_of(item)));
            press(VK_ESCAPE);
            expect_closed_unchanged(host, item, kind, before);
            // The next kind is then the first row again, with no earlier editor in the tree.
            host.tree.DeleteItem(item);
        }
    }
}

// A refused commit of each kind: asked first, the editor stays open and the value as it
// was; Escape then takes the edit back, and a later accepted commit goes through.
TEST_F(EditorHabits, ValidationAsksEachKindBeforeItsCommit)
{
    host.tree.SetValidateCommits(true);
    host.tree.SetEscapeCancels(true);
    LRESULT refuse = 1;
    refuse_validation(refuse);
    for (const bool thenEscape : {true, false}) {
        for (const Kind& kind : kinds()) {
            SCOPED_TRACE(std::string(kind.name) + (thenEscape ? ", then Escape" : ", then accepted"));
            // The accepted round of the kind before has left this at 0.
            refuse = 1;
            CPropTreeItem* item = kind.add(host);
            const std::wstring before = kind.value(item);
            open_changed(kind, item);
            kind.endWithChange(item);
            // The whole sequence is compared, so the question must come exactly once and no commit
            // may follow it.
            EXPECT_TRUE(same_sequence({note(PTREEN_VALIDATING, item)}, propitems_test::tree_notes(host.notifications())));
            EXPECT_TRUE(item->IsActivated()) << "the editor stays open";
            EXPECT_TRUE(IsWindowVisible(window_of(item)));
            EXPECT_EQ(item, host.tree.GetRefusedItem());
            EXPECT_EQ(before, kind.value(item));
            EXPECT_EQ(window_of(item), GetFocus()) << "the keyboard stays in the editor";
            if (thenEscape) {
                press(VK_ESCAPE);
                expect_closed_unchanged(host, item, kind, before);
            } else {
                refuse = 0;
                // Drops the refused attempt, so that the sequence below belongs to the second one
                // alone.
                host.parent.clear();
                // The content is not changed again: the editor still holds the refused text, date
                // or flags, and a button simply makes its pick once more.
                kind.endWithChange(item);
                EXPECT_TRUE(same_sequence({note(PTREEN_VALIDATING, item), TreeHost::committed(item)},
                                          propitems_test::tree_notes(host.notifications())));
                EXPECT_FALSE(item->IsActivated());
                EXPECT_EQ(kind.changedValue, kind.value(item));
            }
            host.tree.DeleteItem(item);
            // A later row may be allocated at the address of the deleted one, and the notes know a
            // row only by its address, so old notes must not stay.
            host.parent.clear();
        }
    }
}

// A committed change of each kind marks the row: IsModified, and its label drawn
// otherwise (bold); ResetModified gives the plain label back.
TEST_F(EditorHabits, ACommittedChangeMarksEachKind)
{
    host.tree.SetMarkModified(true);
    for (const Kind& kind : kinds()) {
        SCOPED_TRACE(kind.name);
        CPropTreeItem* item = kind.add(host);
        // The image is compared before and after the edit, so the row needs a label with visible
        // text; bold would not show on an empty one.
        item->SetLabelText(L"Width");
        // Taken before the editor opens, as the reference both for the bold label and for the
        // return to the plain one.
        const auto plain = label_pixels(host);
        open_changed(kind, item);
        kind.endWithChange(item);
        ASSERT_EQ(1u, propitems_test::commits_of(host.notifications(), item));
        EXPECT_TRUE(item->IsModified());
        EXPECT_NE(plain, label_pixels(host)) << "the label in bold";

        host.tree.ResetModified();
        EXPECT_FALSE(item->IsModified());
        EXPECT_EQ(plain, label_pixels(host));
        host.tree.DeleteItem(item);
        host.parent.clear();
    }
}

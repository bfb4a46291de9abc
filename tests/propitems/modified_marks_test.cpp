// Modified marks: a row whose committed value differs from the caller's shows its label
// in bold while the tree marks them; IsModified and ResetModified say and reset it.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <string>
#include <vector>

#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;

namespace {

const wchar_t kLabel[] = L"Width";
// The first row's label text and the part of the row that shows it, the row's dotted last
// line left out (list client coordinates).
const CRect kLabelText(21, 21, 100, 42);
const CRect kLabelArea(17, 22, 99, 41);

enum class Font { Normal, Bold };

// Whether the list shows the first row's label exactly as drawn in the font.
std::string label_difference(TreeHost& host, Font font)
{
    host.paint();
    const std::vector<COLORREF> shown = propitems_test::capture_client(host.list(), 300, 200);
    Canvas expected(300, 200);
    // A label is measured first and drawn in the measured rectangle: at the row's top.
    CFont* chosen = font == Font::Bold ? CPropTree::GetBoldFont() : CPropTree::GetNormalFont();
    CFont* old = expected.dc.SelectObject(chosen);
    CRect text(kLabelText);
    expected.dc.DrawText(kLabel, &text, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    expected.dc.SelectObject(old);
    expected.text(kLabel, text, chosen, GetSysColor(COLOR_BTNTEXT));
    for (int y = kLabelArea.top; y < kLabelArea.bottom; ++y)
        for (int x = kLabelArea.left; x < kLabelArea.right; ++x)
            if ((shown[static_cast<size_t>(y * 300 + x)] & 0xFFFFFF) != expected.at(x, y))
                return "differs at (" + std::to_string(x) + ", " + std::to_string(y) + "): " +
                       std::to_string(shown[static_cast<size_t>(y * 300 + x)] & 0xFFFFFF) + " shown, " +
                       std::to_string(expected.at(x, y)) + " expected";
    return "";
}

void press(UINT vk)
{
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, vk, 1);
    PostMessageW(focus, WM_KEYUP, vk, 0xC0000001);
    TreeHost::pump();
}

// The user opens the box, types the text and presses Enter.
void user_enters(CPropTreeItemEdit* item, const wchar_t* text)
{
    item->Activate();
    SetWindowTextW(item->GetSafeHwnd(), text);
    press(VK_RETURN);
}

CPropTreeItemEdit* add_width(TreeHost& host)
{
    auto* item = new CPropTreeItemEdit;
    item->SetLabelText(kLabel);
    item->Check();
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"10"));
    return host.add(item);
}

} // namespace

// Each step as the user or the caller takes it, then what the row says and shows.
TEST(ModifiedMarks, FollowTheUsersAndTheCallersValues)
{
    TreeHost host;
    host.tree.SetMarkModified(true);
    auto* item = add_width(host);
    CPropTree* tree = &host.tree;
    const struct {
        const char* step;
        void (*act)(CPropTree* tree, CPropTreeItemEdit* item);
        bool modified;
    } steps[] = {
        {"as inserted", [](CPropTree*, CPropTreeItemEdit*) {}, false},
        {"user enters 12", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"12"); }, true},
        {"caller resets", [](CPropTree* t, CPropTreeItemEdit*) { t->ResetModified(); }, false},
        {"user enters 12 again", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"12"); }, false},
        {"user enters 15", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"15"); }, true},
        {"user enters 12, the original", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"12"); }, false},
        {"user enters 20", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"20"); }, true},
        {"caller sets 30",
         [](CPropTree* t, CPropTreeItemEdit* i) {
             i->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"30"));
             t->RefreshItems(i);
         },
         false},
        {"user enters 30, the caller's", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"30"); }, false},
        {"user enters 31", [](CPropTree*, CPropTreeItemEdit* i) { user_enters(i, L"31"); }, true},
        // The caller's value is known by what the row shows: the value the user committed,
        // set again, is not told from the user's own.
        {"caller sets 31, the user's",
         [](CPropTree* t, CPropTreeItemEdit* i) {
             i->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"31"));
             t->RefreshItems(i);
         },
         true},
        {"user presses Escape in a new edit",
         [](CPropTree* t, CPropTreeItemEdit* i) {
             t->SetEscapeCancels(true);
             i->Activate();
             SetWindowTextW(i->GetSafeHwnd(), L"99");
             press(VK_ESCAPE);
         },
         true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act(tree, item);
        EXPECT_EQ(s.modified, item->IsModified() != 0);
        EXPECT_EQ("", label_difference(host, s.modified ? Font::Bold : Font::Normal));
    }
}

// Off (the default) nothing is marked: the label keeps today's pixels, IsModified says 0;
// turning the marks off forgets them.
TEST(ModifiedMarks, OffMarksNothing)
{
    TreeHost host;
    EXPECT_FALSE(host.tree.GetMarkModified());
    auto* item = add_width(host);
    user_enters(item, L"12");
    EXPECT_EQ(0, item->IsModified());
    EXPECT_EQ("", label_difference(host, Font::Normal));

    host.tree.SetMarkModified(true);
    user_enters(item, L"13");
    ASSERT_EQ(1, item->IsModified());
    host.tree.SetMarkModified(false);
    EXPECT_EQ(0, item->IsModified());
    EXPECT_EQ("", label_difference(host, Font::Normal));
}

// Every kind of row: the drop-down list's value is compared as it shows it.
TEST(ModifiedMarks, DropDownList)
{
    TreeHost host;
    host.tree.SetMarkModified(true);
    auto* item = new CPropTreeItemCombo;
    item->SetLabelText(kLabel);
    host.add(item);
    ASSERT_TRUE(item->CreateComboBoxBool());
    item->SetItemValue(0);

    item->Activate();
    press(VK_DOWN);  // selects "True" and commits
    ASSERT_EQ(1, item->GetItemValue());
    EXPECT_EQ(1, item->IsModified());
    EXPECT_EQ("", label_difference(host, Font::Bold));

    item->Activate();
    press(VK_UP);
    EXPECT_EQ(0, item->IsModified());
    EXPECT_EQ("", label_difference(host, Font::Normal));
}

// A row deleted and another inserted in its place (perhaps at the same address) starts
// unmodified.
TEST(ModifiedMarks, DeletedRowIsForgotten)
{
    TreeHost host;
    host.tree.SetMarkModified(true);
    auto* item = add_width(host);
    user_enters(item, L"12");
    ASSERT_EQ(1, item->IsModified());
    host.tree.DeleteItem(item);
    for (int i = 0; i < 4; ++i) {
        auto* next = add_width(host);
        next->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"12"));
        EXPECT_EQ(0, next->IsModified());
        host.tree.DeleteItem(next);
    }
}

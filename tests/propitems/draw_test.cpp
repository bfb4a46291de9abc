// What the static, edit and combo items draw in their value rectangle: which text, in
// which font, clipped to the rectangle.
#include <gtest/gtest.h>

#include <mfc_utils/proptree/prop_tree_item_combo.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>

#include <functional>
#include <string>

#include "tree_host.h"

using propitems_test::Canvas;
using propitems_test::TreeHost;

namespace {

// With none the expected canvas stays blank, so the comparison then demands that the item draws
// nothing.
enum class Font { normal, bold, none };

struct DrawCase {
    const char* name;
    std::function<CPropTreeItem*(TreeHost&)> make;
    std::wstring expected;   // the text the value should show
    Font font;
};

// The text items take the address of a null-terminated string as their value, so the cast passes a
// pointer and not characters.
PTREE_VALUE text(const wchar_t* s) { return reinterpret_cast<PTREE_VALUE>(s); }

const std::wstring& long_text()
{
    // The piece has 16 characters, so 6250 rounds give exactly 100000. Being a local static, the
    // string is built on first use, which k_cases needs while it is itself being initialised.
    static const std::wstring s = [] {
        std::wstring t;
        while (t.size() < 100000)
            t += L"Parcel boundary ";
        return t;
    }();
    return s;
}

// The entries must exist before the value is set, because the value selects among them: 1 shows
// True and 0 shows False, while 5 matches neither and leaves the combo without a selection.
CPropTreeItemCombo* bool_combo(TreeHost& host, PTREE_VALUE value)
{
    auto* item = host.add(new CPropTreeItemCombo);
    item->CreateComboBoxBool();
    item->SetItemValue(value);
    return item;
}

// For the long texts the first 80 characters are enough as expectation: they already run past the
// 200 pixel wide value, and whatever follows is clipped.
const DrawCase k_cases[] = {
    {"static", [](TreeHost& h) { auto* i = h.add(new CPropTreeItemStatic); i->SetItemValue(text(L"Read only")); return i; },
     L"Read only", Font::normal},
    {"static of 100000 characters",
     [](TreeHost& h) { auto* i = h.add(new CPropTreeItemStatic); i->SetItemValue(text(long_text().c_str())); return i; },
     long_text().substr(0, 80), Font::normal},
    {"editable edit", [](TreeHost& h) { auto* i = h.add(new CPropTreeItemEdit); i->SetItemValue(text(L"Roads")); return i; },
     L"Roads", Font::bold},
    {"read-only edit",
     [](TreeHost& h) { auto* i = h.add(new CPropTreeItemEdit); i->SetItemValue(text(L"Roads")); i->ReadOnly(); return i; },
     L"Roads", Font::normal},
    {"password edit",
     [](TreeHost& h) {
         auto* i = h.add(new CPropTreeItemEdit);
         i->SetItemValue(text(L"abc"));
         i->SetAsPassword(TRUE);
         return i;
     },
     L"***", Font::bold},
    {"edit of 100000 characters",
     [](TreeHost& h) { auto* i = h.add(new CPropTreeItemEdit); i->SetItemValue(text(long_text().c_str())); return i; },
     long_text().substr(0, 80), Font::bold},
    {"combo", [](TreeHost& h) { return bool_combo(h, 1); }, L"True", Font::bold},
    {"read-only combo", [](TreeHost& h) { auto* i = bool_combo(h, 0); i->ReadOnly(); return i; }, L"False", Font::normal},
    {"combo without selection", [](TreeHost& h) { return bool_combo(h, 5); }, L"", Font::none},
    {"combo without window", [](TreeHost& h) { return h.add(new CPropTreeItemCombo); }, L"", Font::none},
};

} // namespace

TEST(ItemDrawing, ValueTextFontAndClipping)
{
    TreeHost host;
    const CRect value(10, 5, 210, 25);
    for (const DrawCase& c : k_cases) {
        SCOPED_TRACE(c.name);
        CPropTreeItem* item = c.make(host);
        Canvas drawn(300, 30);
        item->DrawAttribute(&drawn.dc, value);

        Canvas expected(300, 30);
        if (c.font != Font::none)
            expected.text(c.expected, value, c.font == Font::bold ? CPropTree::GetBoldFont() : CPropTree::GetNormalFont(),
                          RGB(0, 0, 0));
        // The comparison covers the whole canvas, not just the value, so text spilling over the 10
        // pixel margin on the left or the 5 pixels above would also count as a difference.
        EXPECT_EQ("", propitems_test::first_difference(drawn, expected, CRect(0, 0, 300, 30)));
        // Two blank canvases would compare equal, so a case that expects text must also show that
        // something was drawn.
        if (c.font != Font::none) {
            EXPECT_TRUE(propitems_test::has_ink(drawn, value)) << "the comparison saw some text";
        }
    }
}

TEST(StaticItem, ValueCopiesTextAndIgnoresNull)
{
    CPropTreeItemStatic item;
    wchar_t buffer[] = L"Scale";
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(buffer));
    // Changing the source after the call tells a copied text from a stored pointer: a stored
    // pointer would now read "scale".
    buffer[0] = L's';
    EXPECT_STREQ(L"Scale", reinterpret_cast<const wchar_t*>(item.GetItemValue()));
    item.SetItemValue(0);
    EXPECT_STREQ(L"Scale", reinterpret_cast<const wchar_t*>(item.GetItemValue()));

    // Copies are independent of their source.
    CPropTreeItemStatic copy(item);
    // The copy must keep "Scale" while its source moves on to "Extent". After the assignment the
    // texts match but the addresses must differ, since a shared buffer would tie the two items
    // together.
    item.SetItemValue(reinterpret_cast<PTREE_VALUE>(L"Extent"));
    EXPECT_STREQ(L"Scale", reinterpret_cast<const wchar_t*>(copy.GetItemValue()));
    copy = item;
    EXPECT_STREQ(L"Extent", reinterpret_cast<const wchar_t*>(copy.GetItemValue()));
    EXPECT_NE(item.GetItemValue(), copy.GetItemValue());
}

TEST(StaticItem, IsNeverEdited)
{
    TreeHost host;
    auto* item = host.add(new CPropTreeItemStatic);
    item->SetItemValue(reinterpret_cast<PTREE_VALUE>(L"fixed"));
    const CRect value = propitems_test::first_value_rect();
    SendMessageW(host.list(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(value.left + 20, value.top + 5));
    SendMessageW(host.list(), WM_LBUTTONUP, 0, MAKELPARAM(value.left + 20, value.top + 5));
    // Editors open as children of the list window, so a list without a child has no editor.
    EXPECT_EQ(nullptr, GetWindow(host.list(), GW_CHILD)) << "no editor window";
    EXPECT_EQ(host.list(), GetFocus());
}

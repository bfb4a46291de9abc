// The stress program's property tree.
#include "tree_fill.h"

#include <mfc_utils/mfc_utils.h>

namespace stress {
namespace {

// Hands the new item to the tree, then sets its texts. The item comes back as its own type T, not
// as CPropTreeItem, so a caller can go on to SetValueFormat or chain SetItemValue. Nothing in this
// file deletes an item.
template <class T>
T* add(CPropTree& tree, CPropTreeItem* parent, T* item, const wchar_t* label, const wchar_t* info)
{
    tree.InsertItem(item, parent, false);
    item->SetLabelText(label);
    item->SetInfoText(info);
    return item;
}

// Passes the address of the string as the row's value, not its characters. The callers here use
// literals, which last as long as the program.
PTREE_VALUE text(const wchar_t* s) { return reinterpret_cast<PTREE_VALUE>(s); }

}  // namespace

bool make_tree(CPropTree& tree, CWnd& parent, const RECT& rect, unsigned id)
{
    // A failed Create returns before the first new, so there is no item to clean up.
    if (!tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, rect, &parent, id))
        return false;
    tree.SetColumn((rect.right - rect.left) / 2);
    CPropTreeItem* layer = add(tree, nullptr, new CPropTreeItem, L"Layer", L"The layer's source and display.");
    layer->Expand();
    add(tree, layer, new CPropTreeItemStatic, L"Source", L"Where the features come from.")
        ->SetItemValue(text(L"C:\\data\\parcels.shp"));
    auto* name = add(tree, layer, new CPropTreeItemEdit, L"Name", L"Shown in the table of contents.");
    name->SetItemValue(text(L"Parcels"));
    name->Check();
    auto* scale = add(tree, layer, new CPropTreeItemEdit, L"Maximum scale", L"Hidden beyond 1 : this scale.");
    // This row's value is the number 25000 itself, where the text rows pass an address, so the
    // format is set before the value.
    scale->SetValueFormat(CPropTreeItemEdit::ValueFormatNumber);
    scale->SetItemValue(25000);
    scale->Check();
    auto* transparency = add(tree, layer, new CPropTreeItemEdit, L"Transparency", L"In percent.");
    transparency->SetValueFormat(CPropTreeItemEdit::ValueFormatFloatPointer);
    float percent = 12.5f;
    transparency->SetItemValue(reinterpret_cast<PTREE_VALUE>(&percent));
    transparency->Check();
    auto* password = add(tree, layer, new CPropTreeItemEdit, L"Password", L"Of the database connection.");
    password->SetItemValue(text(L"secret"));
    password->SetAsPassword(TRUE);
    password->Check();
    auto* visible = add(tree, layer, new CPropTreeItemCombo, L"Visible", L"Whether the layer is drawn.");
    visible->CreateComboBoxBool();
    visible->SetItemValue(1);
    auto* geometry = add(tree, layer, new CPropTreeItemCombo, L"Geometry", L"The kind of features.");
    geometry->CreateComboBox();
    const wchar_t* kinds[] = {L"Points", L"Lines", L"Polygons"};
    // Each entry carries its index in kinds as item data, attached at the position AddString
    // returns, so number and text stay together even if the list orders them otherwise. Data 2
    // belongs to Polygons.
    for (int i = 0; i < 3; ++i)
        geometry->SetItemData(geometry->AddString(kinds[i]), static_cast<DWORD_PTR>(i));
    geometry->SetItemValue(2);
    CPropTreeItem* symbol = add(tree, nullptr, new CPropTreeItem, L"Symbol", L"How features are drawn.");
    symbol->Expand();
    CPropTreeItem* labels = add(tree, symbol, new CPropTreeItem, L"Labels", L"Label the features.");
    labels->HasCheckBox();
    labels->Check();
    add(tree, symbol, new CPropTreeItemColor, L"Outline colour", L"The colour of the boundaries.")
        ->SetItemValue(RGB(165, 42, 0));
    auto* fill = add(tree, symbol, new CPropTreeItemColor, L"Fill colour", L"Set by the renderer.");
    fill->SetItemValue(RGB(255, 215, 0));
    fill->ReadOnly();
    tree.RefreshItems();
    return true;
}

void click_values(CPropTree& tree)
{
    CWnd* list = tree.GetCtrlParent();
    list->UpdateWindow();
    RECT client{};
    list->GetClientRect(&client);
    const int x = tree.GetColumn() + 20;
    // Steps down the client area 16 pixels at a time: a height of 100 gives clicks at 8, 24, 40,
    // 56, 72 and 88. SendMessage returns once the list has handled the message, so each click is
    // done before the arrow key follows.
    for (int y = 8; y < client.bottom; y += 16) {
        list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        list->SendMessage(WM_KEYDOWN, VK_DOWN, 1);
        list->SendMessage(WM_KEYUP, VK_DOWN, 0xC0000001);
    }
    list->UpdateWindow();
}

}  // namespace stress

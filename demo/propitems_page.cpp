// Property tree values: a tree holding every value item, shown plain, with an edit box
// open, with a drop-down list open and with the colour palette open.
#include <mfc_utils/mfc_utils.h>

#include "gallery_page.h"

namespace {

// What a page window owns; deleted when the window goes.
struct ValuesPage {
    CPropTree tree;
    // The rows the tour clicks are kept here; the others are needed just while the tree is filled.
    CPropTreeItemEdit* name = nullptr;
    CPropTreeItemCombo* geometry = nullptr;
    CPropTreeItemColor* outline = nullptr;
    // The procedure the window had before page_proc, which still gets the messages.
    WNDPROC base = nullptr;
};

// Passes messages on to the earlier procedure and frees the page at WM_NCDESTROY, the last message
// a window gets.
LRESULT CALLBACK page_proc(HWND window, UINT message, WPARAM wp, LPARAM lp)
{
    auto* page = reinterpret_cast<ValuesPage*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Copied out now, because the page may be deleted before the call at the end.
    const WNDPROC base = page ? page->base : DefWindowProcW;
    if (message == WM_NCDESTROY && page) {
        // Cleared before the delete, so a message that arrives while the tree is being torn down
        // finds no page and goes to DefWindowProcW.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete page;
    }
    return CallWindowProcW(base, window, message, wp, lp);
}

template <class T>
T* add(CPropTree& tree, CPropTreeItem* parent, T* item, const wchar_t* label, const wchar_t* info)
{
    tree.InsertItem(item, parent);
    item->SetLabelText(label);
    item->SetInfoText(info);
    return item;
}

// Item values are integers wide enough for a pointer, so a text travels as its address. The
// literals passed here live as long as the program.
PTREE_VALUE text(const wchar_t* s) { return reinterpret_cast<PTREE_VALUE>(s); }

void fill(ValuesPage& page)
{
    CPropTree& tree = page.tree;
    CPropTreeItem* layer = add(tree, nullptr, new CPropTreeItem, L"Layer", L"The layer's source and display.");
    layer->Expand();

    auto* source = add(tree, layer, new CPropTreeItemStatic, L"Source", L"Where the features come from.");
    source->SetItemValue(text(L"C:\\data\\parcels.shp"));

    page.name = add(tree, layer, new CPropTreeItemEdit, L"Name", L"The name shown in the table of contents.");
    page.name->SetItemValue(text(L"Parcels"));
    page.name->Check();   // editable

    auto* scale = add(tree, layer, new CPropTreeItemEdit, L"Maximum scale", L"Hidden beyond 1 : this scale.");
    // The format settles how the value is read: here it is the number itself, while the float
    // format below takes an address.
    scale->SetValueFormat(CPropTreeItemEdit::ValueFormatNumber);
    scale->SetItemValue(25000);
    scale->Check();

    auto* transparency = add(tree, layer, new CPropTreeItemEdit, L"Transparency", L"In percent.");
    transparency->SetValueFormat(CPropTreeItemEdit::ValueFormatFloatPointer);
    float percent = 12.5f;
    // The address of the float is passed, since casting 12.5 to an integer value would drop the
    // half.
    transparency->SetItemValue(reinterpret_cast<PTREE_VALUE>(&percent));
    transparency->Check();

    auto* password = add(tree, layer, new CPropTreeItemEdit, L"Password", L"Of the database connection.");
    password->SetItemValue(text(L"secret"));
    password->SetAsPassword(TRUE);
    password->Check();

    auto* visible = add(tree, layer, new CPropTreeItemCombo, L"Visible", L"Whether the layer is drawn.");
    visible->CreateComboBoxBool();
    visible->SetItemValue(1);

    auto* geometry = page.geometry = add(tree, layer, new CPropTreeItemCombo, L"Geometry", L"The kind of features.");
    geometry->CreateComboBox();
    const wchar_t* kinds[] = {L"Points", L"Lines", L"Polygons"};
    // The data is attached at the position AddString returns, so each text keeps its number even
    // if the list orders its entries differently. Polygons gets 2, the value set below.
    for (int i = 0; i < 3; ++i)
        geometry->SetItemData(geometry->AddString(kinds[i]), static_cast<DWORD_PTR>(i));
    geometry->SetItemValue(2);

    CPropTreeItem* symbol = add(tree, nullptr, new CPropTreeItem, L"Symbol", L"How features are drawn.");
    symbol->Expand();
    page.outline = add(tree, symbol, new CPropTreeItemColor, L"Outline colour", L"The colour of the boundaries.");
    page.outline->SetItemValue(RGB(165, 42, 0));
    auto* fillColour = add(tree, symbol, new CPropTreeItemColor, L"Fill colour", L"Read-only: set by the renderer.");
    fillColour->SetItemValue(RGB(255, 215, 0));
    fillColour->ReadOnly();
    // Called once, after the last row has its label and value.
    tree.RefreshItems();
}

// Clicks the value of a row, as a person would.
void click_value(ValuesPage& page, CPropTreeItem* item)
{
    CWnd* list = page.tree.GetCtrlParent();
    list->UpdateWindow();
    const POINT& location = item->GetLocation();
    // Turns the row's place in the scrolled content into a point in the list window. With the
    // column at 130, a row at y 60 and the content scrolled by 20, the click lands at (170, 50):
    // 40 into the value column and 10 below the row's top.
    const POINT at{page.tree.GetColumn() + 40, location.y - page.tree.GetOrigin().y + 10};
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The window owns the page from here on, so both ways out leave the freeing to page_proc: at once
// in the tour, otherwise when a person closes the window.
void show_values(HWND owner, bool tour)
{
    HWND window = create_page_window(owner, L"Property tree values", 420, 420);
    auto* page = new ValuesPage;
    // Stored before the procedure is swapped, so page_proc finds its page from its first message
    // on.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(page));
    page->base = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(page_proc)));
    RECT client;
    GetClientRect(window, &client);
    // Negative amounts shrink the rectangle, leaving a margin around the tree.
    InflateRect(&client, -page_px(8), -page_px(8));
    page->tree.Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, client, CWnd::FromHandle(window), 100);
    page->tree.SetColumn(page_px(130));
    fill(*page);
    if (!tour)
        return;                       // a person closes it

    pump_for(500);
    save_picture(window, L"propitems_tree");
    click_value(*page, page->name);
    pump_for(300);
    save_picture(window, L"propitems_edit");
    click_value(*page, page->geometry);
    pump_for(300);
    save_picture(window, L"propitems_combo");
    click_value(*page, page->outline);
    pump_for(300);
    save_picture(window, L"propitems_palette");
    // This deletes the page through WM_NCDESTROY, so nothing may use it afterwards.
    DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Property tree values", show_values);

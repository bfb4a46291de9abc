// The property tree: headings, nested rows, check boxes, a selection and the description
// pane, with the base items only (their value column stays empty).
#include <mfc_utils/mfc_utils.h>

#include <memory>

#include "gallery_page.h"

namespace {

// Sets the item up completely before inserting it. The tree is brought up to date once, by
// UpdatedItems at the end of fill, rather than per row.
CPropTreeItem* add(CPropTree& tree, CPropTreeItem* parent, const wchar_t* label, const wchar_t* info,
                   bool expanded = false)
{
    auto* item = new CPropTreeItem;
    item->SetLabelText(label);
    item->SetInfoText(info);
    item->Expand(expanded);
    return tree.InsertItem(item, parent, false);
}

// Returns the Minimum row for the caller to select. It lies two levels down, and both rows above
// it, Layer and Scale range, are expanded so that it shows.
CPropTreeItem* fill(CPropTree& tree)
{
    CPropTreeItem* layer = add(tree, nullptr, L"Layer", L"How the layer is named and drawn.", true);
    add(tree, layer, L"Name", L"The name shown in the table of contents.");
    CPropTreeItem* visible = add(tree, layer, L"Visible", L"Draw the layer on the map.");
    visible->HasCheckBox();
    visible->Check();
    CPropTreeItem* scale = add(tree, layer, L"Scale range", L"The scales between which the layer is drawn.", true);
    CPropTreeItem* minimum = add(tree, scale, L"Minimum", L"Smallest scale, 1 : n. Leave empty for no limit.");
    add(tree, scale, L"Maximum", L"Largest scale, 1 : n.");
    CPropTreeItem* labels = add(tree, layer, L"Labels", L"Label the features of the layer.");
    // Left unchecked and collapsed, so the page shows an empty box beside the ticked ones and a
    // child row that stays folded away.
    labels->HasCheckBox();
    add(tree, labels, L"Field", L"The field whose values become the labels.");

    CPropTreeItem* symbol = add(tree, nullptr, L"Symbol", L"How each feature is drawn.", true);
    add(tree, symbol, L"Outline width", L"Width of the outline in points.");
    CPropTreeItem* fillRow = add(tree, symbol, L"Fill", L"Fill the polygons with a colour.");
    fillRow->HasCheckBox();
    fillRow->Check();
    add(tree, nullptr, L"Source", L"Where the data come from.");
    tree.UpdatedItems();
    return minimum;
}

// The tree shown while a person looks at the page.
std::unique_ptr<CPropTree> g_tree;

// The tree object must outlive this call when a person is looking, so it moves to g_tree; in the
// tour it is freed here.
void show_proptree(HWND owner, bool tour)
{
    HWND window = create_page_window(owner, L"Property tree", 340, 380);
    auto tree = std::make_unique<CPropTree>();
    tree->Create(WS_CHILD | WS_VISIBLE | PTREES_NOTIFY, CRect(page_rect(10, 10, 320, 360)), CWnd::FromHandle(window), 1);
    CPropTreeItem* selected = fill(*tree);
    pump_for(200);
    // Focus and selection as a click on the row gives them.
    tree->SelectItems(nullptr, FALSE);
    tree->SetFocusedItem(selected);
    selected->Select();
    tree->UpdatedItems();
    if (!tour) {
        // Whatever tree g_tree held from an earlier showing is destroyed by this assignment.
        g_tree = std::move(tree);
        return;
    }
    pump_for(500);
    save_picture(window, L"proptree");

    // The same rows and selection are pictured again with the control disabled.
    tree->EnableWindow(FALSE);
    pump_for(300);
    save_picture(window, L"proptree_disabled");
    // Freed while its parent window still exists; the parent goes next.
    tree.reset();
    DestroyWindow(window);
}

} // namespace

GALLERY_PAGE(L"Property tree", show_proptree);

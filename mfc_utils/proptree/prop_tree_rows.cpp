#include "prop_tree_rows.h"

#include <typeinfo>

#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>

#include "prop_tree_display_order.h"

namespace mfc_utils::detail {

CPropTreeItem* FirstShownChild(CPropTree* tree, CPropTreeItem* parent)
{
    return tree ? DisplayOrderOf(tree).First(parent) : parent->GetChild();
}

CPropTreeItem* NextShownSibling(CPropTree* tree, CPropTreeItem* child)
{
    return tree ? DisplayOrderOf(tree).Next(child) : child->GetSibling();
}

CPropTreeItem* ShownParent(CPropTree* tree, CPropTreeItem* row)
{
    return tree ? DisplayOrderOf(tree).Parent(row) : row->GetParent();
}

CPropTreeItem* NextShownWithin(CPropTree* tree, CPropTreeItem* row, const CPropTreeItem* top)
{
    if (row->IsExpanded())
        if (CPropTreeItem* child = FirstShownChild(tree, row))
            return child;
    for (; row && row != top; row = ShownParent(tree, row))
        if (CPropTreeItem* sibling = NextShownSibling(tree, row))
            return sibling;
    return nullptr;
}

bool IsShown(CPropTree* tree, CPropTreeItem* item)
{
    DisplayOrder& order = DisplayOrderOf(tree);
    CPropTreeItem* up = order.Parent(item);
    for (; up && up != tree->GetRootItem(); up = order.Parent(up))
        if (!up->IsExpanded())
            return false;
    // A row the display order leaves out (filtered, a heading in alphabetical order) is
    // never shown; the categorized order answers from the links alone, as it always has.
    return up || !order.Active();
}

CPropTreeItem* FirstShown(CPropTree* tree) { return DisplayOrderOf(tree).First(tree->GetRootItem()); }

CPropTreeItem* LastShown(CPropTree* tree)
{
    CPropTreeItem* last = DisplayOrderOf(tree).Last(tree->GetRootItem());
    return last ? LastShownBelow(tree, last) : nullptr;
}

CPropTreeItem* NextShown(CPropTree* tree, CPropTreeItem* item)
{
    return NextShownWithin(tree, item, tree->GetRootItem());
}

CPropTreeItem* LastShownBelow(CPropTree* tree, CPropTreeItem* item)
{
    DisplayOrder& order = DisplayOrderOf(tree);
    while (item->IsExpanded()) {
        CPropTreeItem* last = order.Last(item);
        if (!last)
            break;
        item = last;
    }
    return item;
}

CPropTreeItem* PrevShown(CPropTree* tree, CPropTreeItem* item)
{
    DisplayOrder& order = DisplayOrderOf(tree);
    CPropTreeItem* parent = order.Parent(item);
    if (!parent)
        return nullptr;
    if (CPropTreeItem* prev = order.Prev(item))
        return LastShownBelow(tree, prev);
    return parent == tree->GetRootItem() ? nullptr : parent;
}

bool IsEditable(CPropTreeItem* item)
{
    return !item->IsRootLevel() && !item->IsReadOnly() && !dynamic_cast<CPropTreeItemStatic*>(item) &&
           typeid(*item) != typeid(CPropTreeItem);
}

namespace {

// Compares addresses only: the row may have been deleted. The walk stops at the row.
bool InTree(CPropTree* tree, const CPropTreeItem* item)
{
    const auto isSought = [](CPropTree*, CPropTreeItem* it, LPARAM sought) {
        return it == reinterpret_cast<const CPropTreeItem*>(sought) ? 0 : 1;
    };
    return tree->EnumItems(tree->GetRootItem(), isSought, reinterpret_cast<LPARAM>(item)) == 0;
}

} // namespace

void TabFromEditor(CPropTree* tree, CPropTreeItem* from, bool forward)
{
    // The commit hides the editor; its kill-focus commit that follows finds it done. The
    // owner may delete rows on each notification: a deleted row ends the walk in the list.
    from->CommitChanges();
    // A refused value keeps the editor open and the keyboard in it.
    if (tree->GetRefusedItem() == from)
        return;
    CWnd* list = tree->GetCtrlParent();
    if (!list->GetSafeHwnd())
        return;
    if (!InTree(tree, from)) {
        list->SetFocus();
        return;
    }
    CPropTreeItem* to = from;
    // A tree that takes no input opens no editor, as a click would not.
    if (IsShown(tree, from) && tree->IsWindowEnabled() && !tree->IsDisableInput()) {
        do
            to = forward ? NextShown(tree, to) : PrevShown(tree, to);
        while (to && !IsEditable(to));
    } else {
        to = nullptr;
    }
    list->SetFocus();
    if (!to)
        return;

    // As a click on the value: the row takes focus and selection, then the owner may refuse
    // the editor.
    CPropTreeItem* old = tree->GetFocusedItem();
    tree->SelectItems(nullptr, FALSE);
    tree->SetFocusedItem(to);  // scrolls it into view
    to->Select(TRUE);
    list->Invalidate(TRUE);
    if (to != old) {
        tree->SendNotify(PTREEN_FOCUSCHANGED, to);
        if (!list->GetSafeHwnd() || !InTree(tree, to))
            return;
    }
    // The editor opens over the row where it is now.
    list->UpdateWindow();
    if (!tree->SendNotify(PTREEN_ACTIVATING, to) && list->GetSafeHwnd() && InTree(tree, to))
        to->Activate();
}

} // namespace mfc_utils::detail

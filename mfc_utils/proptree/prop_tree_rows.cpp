#include "prop_tree_rows.h"

#include <typeinfo>

#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_static.h>

namespace mfc_utils::detail {

bool IsShown(CPropTree* tree, CPropTreeItem* item)
{
    for (CPropTreeItem* up = item->GetParent(); up && up != tree->GetRootItem(); up = up->GetParent())
        if (!up->IsExpanded())
            return false;
    return true;
}

CPropTreeItem* NextShown(CPropTree* tree, CPropTreeItem* item)
{
    if (item->IsExpanded() && item->GetChild())
        return item->GetChild();
    for (; item && item != tree->GetRootItem(); item = item->GetParent())
        if (item->GetSibling())
            return item->GetSibling();
    return nullptr;
}

CPropTreeItem* LastShownBelow(CPropTreeItem* item)
{
    while (item->IsExpanded() && item->GetChild()) {
        CPropTreeItem* last = item->GetChild();
        while (last->GetSibling())
            last = last->GetSibling();
        item = last;
    }
    return item;
}

CPropTreeItem* PrevShown(CPropTree* tree, CPropTreeItem* item)
{
    CPropTreeItem* parent = item->GetParent();
    if (!parent)
        return nullptr;
    CPropTreeItem* prev = nullptr;
    for (CPropTreeItem* c = parent->GetChild(); c && c != item; c = c->GetSibling())
        prev = c;
    if (prev)
        return LastShownBelow(prev);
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

/*
 * Turns rows of a property tree into mouse clicks, sent to the tree's list window at points worked
 * out from the row's location, the scroll origin and the column position.
 */
#include "tree_clicks.h"

#include <mfc_utils/proptree/prop_tree.h>

void click_list(CPropTree& tree, POINT at)
{
    CWnd* list = tree.GetCtrlParent();
    list->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    list->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

int row_y(CPropTree& tree, CPropTreeItem* item) { return item->GetLocation().y - tree.GetOrigin().y + 8; }

void click_value(CPropTree& tree, CPropTreeItem* item)
{
    tree.GetCtrlParent()->UpdateWindow();
    click_list(tree, {tree.GetColumn() + 40, row_y(tree, item)});
}

bool click_check_box(CPropTree& tree, CPropTreeItem* item)
{
    const int y = row_y(tree, item);
    // Probes the row pixel by pixel up to the column; the first hit is the box's left edge, so the
    // click goes 3 further in.
    for (int x = 0; x < tree.GetColumn(); ++x) {
        if (tree.HitTest(POINT{x, y}) == PTHT_CHECKBOX) {
            click_list(tree, {x + 3, y});
            return true;
        }
    }
    return false;
}

// Clicks on a property tree's rows as a person would make them, for the gallery's tours.
#pragma once

#include <windows.h>

class CPropTree;
class CPropTreeItem;

// Clicks a point of the tree's row list.
void click_list(CPropTree& tree, POINT at);
// The middle of the row's height, in list coordinates.
int row_y(CPropTree& tree, CPropTreeItem* item);
// Clicks the row's value, which opens its editor.
void click_value(CPropTree& tree, CPropTreeItem* item);
// Finds the row's check box along the label and clicks it; false when there is none.
bool click_check_box(CPropTree& tree, CPropTreeItem* item);

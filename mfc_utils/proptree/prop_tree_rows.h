// Walks over the rows a property tree shows, in display order, and the Tab step between
// the value editors. Internal to the library.
#pragma once

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {

// Which children of a row are shown and in which order, as the tree's display order
// (alphabetical, filtered) has them; a null tree gives the rows' own links. Every walk over
// shown rows, the tree's kept list of them included, takes the children from these.
CPropTreeItem* FirstShownChild(CPropTree* tree, CPropTreeItem* parent);
CPropTreeItem* NextShownSibling(CPropTree* tree, CPropTreeItem* child);
// The row a shown row is drawn below.
CPropTreeItem* ShownParent(CPropTree* tree, CPropTreeItem* row);
// The row after `row` in display order among `top` and its shown descendants; null after
// the last.
CPropTreeItem* NextShownWithin(CPropTree* tree, CPropTreeItem* row, const CPropTreeItem* top);

// Shown: in the display order, with every row it is drawn below expanded (the top rows
// always are shown).
bool IsShown(CPropTree* tree, CPropTreeItem* item);
// The first and the last shown row of the list, or null.
CPropTreeItem* FirstShown(CPropTree* tree);
CPropTreeItem* LastShown(CPropTree* tree);
// The shown row after or before a shown row, or null.
CPropTreeItem* NextShown(CPropTree* tree, CPropTreeItem* item);
CPropTreeItem* PrevShown(CPropTree* tree, CPropTreeItem* item);
// The last shown row of an item's subtree (the item itself when it is collapsed).
CPropTreeItem* LastShownBelow(CPropTree* tree, CPropTreeItem* item);
// Rows with an editor to open: below a heading, not read-only, not a fixed text.
bool IsEditable(CPropTreeItem* item);

// Tab (forward) or Shift+Tab in the open editor of a row: commits it and opens the editor of
// the next or previous editable shown row, or hands the focus back to the list.
void TabFromEditor(CPropTree* tree, CPropTreeItem* from, bool forward);

} // namespace mfc_utils::detail

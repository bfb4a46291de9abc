// How the value items draw their value's text. Internal to the library.
#pragma once

#include <afxwin.h>

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {

// The value's font: bold while the row is editable, normal when it is read-only.
CFont* ValueFont(const CPropTreeItem& item, CPropTree* tree);
// Black, or grey while the tree is disabled.
COLORREF ValueTextColour(CPropTree* tree);
// Draws text in one line, centred vertically in rc, with the value's font and colour.
void DrawValueText(const CPropTreeItem& item, CPropTree* tree, CDC* dc, const RECT& rc, const CString& text);

} // namespace mfc_utils::detail

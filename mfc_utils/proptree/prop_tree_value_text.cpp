/*
 * Draws a value's text in a font chosen by the item's read-only state and a colour chosen by the
 * tree's enabled state. The device context gets its former font back, but keeps the new text
 * colour and transparent background mode.
 */
#include "prop_tree_value_text.h"

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/proptree/prop_tree.h>

namespace mfc_utils::detail {

CFont* ValueFont(const CPropTreeItem& item, CPropTree* tree)
{
    return item.IsReadOnly() ? CPropTree::GetNormalFont(tree) : CPropTree::GetBoldFont(tree);
}

COLORREF ValueTextColour(CPropTree* tree)
{
    // A null tree or one without a window counts as enabled.
    const bool enabled = !tree || !tree->GetSafeHwnd() || tree->IsWindowEnabled();
    return enabled ? mfc_utils::scheme_colour(RGB(0, 0, 0), COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT);
}

void DrawValueText(const CPropTreeItem& item, CPropTree* tree, CDC* dc, const RECT& rc, const CString& text)
{
    if (!dc)
        return;
    CFont* font = ValueFont(item, tree);
    CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(ValueTextColour(tree));
    dc->SetBkMode(TRANSPARENT);
    CRect r(rc);
    dc->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont)
        dc->SelectObject(oldFont);
}

} // namespace mfc_utils::detail

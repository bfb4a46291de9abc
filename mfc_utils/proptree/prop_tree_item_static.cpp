/*
 * Keeps its own copy of a text and draws it on one line, vertically centred, in the row's value
 * area.
 */
#include <mfc_utils/proptree/prop_tree_item_static.h>

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/proptree/prop_tree.h>

#include <cwchar>

CPropTreeItemStatic::CPropTreeItemStatic() = default;

CPropTreeItemStatic::CPropTreeItemStatic(const CPropTreeItemStatic& other) = default;

CPropTreeItemStatic& CPropTreeItemStatic::operator=(const CPropTreeItemStatic& other) = default;

CPropTreeItemStatic::~CPropTreeItemStatic() = default;

PTREE_VALUE CPropTreeItemStatic::GetItemValue()
{
    return reinterpret_cast<PTREE_VALUE>(m_sAttribute.GetString());
}

void CPropTreeItemStatic::SetItemValue(PTREE_VALUE lParam)
{
    if (!lParam)
        return;
    const auto* text = reinterpret_cast<LPCWSTR>(lParam);
    // Copied, so the caller may free or change its text afterwards.
    m_sAttribute = CString(text, static_cast<int>(wcslen(text)));
}

void CPropTreeItemStatic::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC)
        return;
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    // The DC belongs to the caller, so its old font is put back after drawing. With no tree font,
    // the one already selected is used.
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(mfc_utils::scheme_colour(RGB(0, 0, 0), COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CRect r(rc);
    pDC->DrawText(m_sAttribute, &r, DT_SINGLELINE | DT_VCENTER);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

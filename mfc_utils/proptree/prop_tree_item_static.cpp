/*
 * Holds a copy of a text and draws it in the normal font on one line, centred vertically; no edit
 * window is involved.
 */
#include <mfc_utils/proptree/prop_tree_item_static.h>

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
    // The characters are copied into a temporary before m_sAttribute is replaced, so the address
    // that GetItemValue returned may be passed in.
    m_sAttribute = CString(text, static_cast<int>(wcslen(text)));
}

void CPropTreeItemStatic::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC)
        return;
    CFont* font = CPropTree::GetNormalFont();
    // The previous font is remembered so that the caller gets its device context back with the
    // shared font no longer selected.
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(RGB(0, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    CRect r(rc);
    pDC->DrawText(m_sAttribute, &r, DT_SINGLELINE | DT_VCENTER);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

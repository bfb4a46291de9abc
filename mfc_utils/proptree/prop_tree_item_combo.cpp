/*
 * Keeps a row's value as the item data of a combo box entry. SetItemValue stores the value and
 * selects its entry, OnActivate shows the box over the row and drops its list, and a new selection
 * or a focus loss calls CommitChanges; OnCommit then turns the selection back into the value. The
 * selection lives in the window, so the box has to be created and filled before a value can be
 * selected or drawn.
 */
#include <mfc_utils/proptree/prop_tree_item_combo.h>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_rows.h"

namespace {

const UINT k_idsTrue = 8100;
const UINT k_idsFalse = 8101;

} // namespace

BEGIN_MESSAGE_MAP(CPropTreeItemCombo, CComboBox)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &CPropTreeItemCombo::OnSelchange)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CPropTreeItemCombo::OnKillfocus)
END_MESSAGE_MAP()

CPropTreeItemCombo::CPropTreeItemCombo() = default;

CPropTreeItemCombo::~CPropTreeItemCombo() = default;

int CPropTreeItemCombo::CreateComboBox(DWORD dwStyle)
{
    if (m_hWnd)
        DestroyWindow();
    if (!m_pPropOwner)
        return FALSE;
    // Without WS_VISIBLE the box stays hidden, with an empty rectangle, until OnActivate places it
    // over the row.
    const DWORD style = (dwStyle & ~static_cast<DWORD>(WS_VISIBLE)) | WS_CHILD | WS_VSCROLL;
    if (!Create(style, CRect(0, 0, 0, 0), m_pPropOwner->GetCtrlParent(), GetCtrlID()))
        return FALSE;
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), FALSE);
    return TRUE;
}

int CPropTreeItemCombo::CreateComboBoxBool()
{
    if (!CreateComboBox(WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT))
        return FALSE;
    mfc_utils::library_context_scope context;
    const struct { UINT id; DWORD_PTR data; } entries[] = {{k_idsTrue, 1}, {k_idsFalse, 0}};
    for (const auto& entry : entries) {
        CString text;
        text.LoadString(entry.id);
        // The list is sorted, so the data goes to the index AddString returns: a "False" that
        // sorts first enters at 0 and moves "True", with its data 1, to index 1.
        const int index = AddString(text);
        if (index >= 0)
            SetItemData(index, entry.data);
    }
    return TRUE;
}

PTREE_VALUE CPropTreeItemCombo::GetItemValue()
{
    return m_lComboData;
}

void CPropTreeItemCombo::SetItemValue(PTREE_VALUE lParam)
{
    // Kept even when no entry has it: with entries 1 and 0, a 7 is what GetItemValue returns until
    // a commit replaces it with the selected entry's data.
    m_lComboData = lParam;
    OnRefresh();
}

long CPropTreeItemCombo::FindCBData(PTREE_VALUE lParam)
{
    if (!m_hWnd)
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<PTREE_VALUE>(GetItemData(i)) == lParam)
            return i;
    }
    return -1;
}

void CPropTreeItemCombo::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC || !m_hWnd)
        return;
    CFont* font = IsReadOnly() ? CPropTree::GetNormalFont(m_pPropOwner) : CPropTree::GetBoldFont(m_pPropOwner);
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(mfc_utils::scheme_colour(RGB(0, 0, 0), COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CString text;
    const int selected = GetCurSel();
    if (selected >= 0)
        GetLBText(selected, text);
    CRect r(rc);
    pDC->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

void CPropTreeItemCombo::OnActivate()
{
    if (!m_hWnd)
        return;
    const long drop = m_bDropHeightSet || !m_pPropOwner ? m_nDropHeight : m_pPropOwner->ScaleToDpi(m_nDropHeight);
    // The height of a drop-down box includes its list: a row 20 pixels high with a drop of 100
    // gives 120.
    SetWindowPos(nullptr, m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.right - m_rcAttribute.left + 1,
                 m_rcAttribute.bottom - m_rcAttribute.top + drop, SWP_NOZORDER | SWP_SHOWWINDOW);
    SetFocus();
    if (GetCount() > 0)
        ShowDropDown(TRUE);
}

void CPropTreeItemCombo::OnCommit()
{
    if (!m_hWnd)
        return;
    const int selected = GetCurSel();
    // Read before the hide, which takes the focus and so can bring in OnKillfocus during this
    // call. No selection gives 0.
    m_lComboData = selected >= 0 ? static_cast<PTREE_VALUE>(GetItemData(selected)) : 0;
    ShowWindow(SW_HIDE);
}

void CPropTreeItemCombo::OnMove()
{
    // SWP_SHOWWINDOW below would bring up a box that is not being edited.
    if (!m_hWnd || !IsWindowVisible())
        return;
    SetWindowPos(nullptr, m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.right - m_rcAttribute.left + 1,
                 m_rcAttribute.bottom - m_rcAttribute.top, SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CPropTreeItemCombo::OnRefresh()
{
    // SetCurSel sends no CBN_SELCHANGE, so selecting from code does not commit.
    const long index = FindCBData(m_lComboData);
    if (index >= 0)
        SetCurSel(static_cast<int>(index));
}

void CPropTreeItemCombo::OnSelchange()
{
    CommitChanges();
}

void CPropTreeItemCombo::OnKillfocus()
{
    CommitChanges();
}

UINT CPropTreeItemCombo::OnGetDlgCode()
{
    // Tab moves between the tree's editors, also in a dialog.
    return static_cast<UINT>(Default()) | DLGC_WANTTAB;
}

void CPropTreeItemCombo::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB && m_pPropOwner) {
        ShowDropDown(FALSE);
        // GetKeyState is negative while Shift is down: the last argument is true for Tab, false
        // for Shift+Tab.
        mfc_utils::detail::TabFromEditor(m_pPropOwner, this, ::GetKeyState(VK_SHIFT) >= 0);
        return;
    }
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

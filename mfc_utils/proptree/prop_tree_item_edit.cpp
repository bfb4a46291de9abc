/*
 * Keeps a row's value as text in m_sEdit and edits it in an edit box. m_nFormat decides how
 * SetItemValue turns a number, a float or a string into that text and how GetItemValue turns it
 * back. OnActivate copies the text into the box, and OnCommit copies it back after Enter, Tab or a
 * focus loss. Typed text is not checked at the commit; it is interpreted when the value is read.
 */
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_rows.h"

#include <cwchar>
#include <cwctype>

namespace {

// The leading decimal number of a text (after blanks and an optional sign), 0 when there
// is none. Numbers beyond the 32-bit range saturate instead of wrapping around.
int leading_int(LPCWSTR text)
{
    return static_cast<int>(std::wcstol(text, nullptr, 10));
}

} // namespace

BEGIN_MESSAGE_MAP(CPropTreeItemEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CPropTreeItemEdit::OnKillfocus)
END_MESSAGE_MAP()

CPropTreeItemEdit::CPropTreeItemEdit() = default;

CPropTreeItemEdit::~CPropTreeItemEdit() = default;

PTREE_VALUE CPropTreeItemEdit::GetItemValue()
{
    switch (m_nFormat) {
    case ValueFormatNumber:
        return static_cast<PTREE_VALUE>(leading_int(m_sEdit));
    // Parsed anew at each call: "2.5 kg" gives 2.5, while "abc" leaves the last good number. The
    // address is that of the item's own member, which a later call may change.
    case ValueFormatFloatPointer: {
        float parsed = 0.0f;
        if (std::swscanf(m_sEdit, L"%f", &parsed) == 1)
            m_fValue = parsed;
        return reinterpret_cast<PTREE_VALUE>(&m_fValue);
    }
    default:
        return reinterpret_cast<PTREE_VALUE>(m_sEdit.GetString());
    }
}

void CPropTreeItemEdit::SetItemValue(PTREE_VALUE lParam)
{
    switch (m_nFormat) {
    case ValueFormatNumber:
        m_sEdit.Format(L"%d", static_cast<int>(lParam));
        break;
    case ValueFormatFloatPointer:
        // A null address is a caller error; it leaves the value as it is.
        if (lParam) {
            m_fValue = *reinterpret_cast<const float*>(lParam);
            // Six decimals are kept, and GetItemValue reads this text: 0.1234567 comes back as
            // 0.123457.
            m_sEdit.Format(L"%f", static_cast<double>(m_fValue));
        }
        break;
    default:
        if (lParam) {
            const auto* text = reinterpret_cast<LPCWSTR>(lParam);
            // The new string is built before the old one is released, so the pointer GetItemValue
            // returned may be passed back in.
            m_sEdit = CString(text, static_cast<int>(std::wcslen(text)));
        }
        break;
    }
}

void CPropTreeItemEdit::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC)
        return;
    CFont* font = IsReadOnly() ? CPropTree::GetNormalFont(m_pPropOwner) : CPropTree::GetBoldFont(m_pPropOwner);
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    pDC->SetTextColor(mfc_utils::scheme_colour(RGB(0, 0, 0), COLOR_WINDOWTEXT));
    pDC->SetBkMode(TRANSPARENT);
    CRect r(rc);
    // One star for each character, so the row still shows the length of the password.
    if (m_bPassword)
        pDC->DrawText(CString(L'*', m_sEdit.GetLength()), &r, DT_SINGLELINE | DT_VCENTER);
    else
        pDC->DrawText(m_sEdit, &r, DT_SINGLELINE | DT_VCENTER);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

void CPropTreeItemEdit::CreateEdit()
{
    // The box is created once and then reused, hidden between edits.
    if (m_hWnd || !m_pPropOwner)
        return;
    if (!Create(WS_CHILD | ES_AUTOHSCROLL, m_rcAttribute, m_pPropOwner->GetCtrlParent(), GetCtrlID()))
        return;
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), FALSE);
    // A read-only box still lets the user select and copy the text.
    if (!IsChecked())
        SendMessage(EM_SETREADONLY, TRUE);
}

void CPropTreeItemEdit::OnActivate()
{
    CreateEdit();
    if (!m_hWnd)
        return;
    // Set at each activation, since the box outlives the edit; 0 shows the characters themselves.
    SendMessage(EM_SETPASSWORDCHAR, m_bPassword ? L'*' : 0);
    SetWindowText(m_sEdit);
    // With everything selected, the first key typed replaces the old text.
    SetSel(0, -1);
    SendMessage(EM_SCROLLCARET);
    SetWindowPos(nullptr, m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.right - m_rcAttribute.left,
                 m_rcAttribute.bottom - m_rcAttribute.top, SWP_NOZORDER | SWP_SHOWWINDOW);
    SetFocus();
}

void CPropTreeItemEdit::OnCommit()
{
    if (!m_hWnd)
        return;
    ShowWindow(SW_HIDE);
    // A hidden window keeps its text, so it can still be read here.
    GetWindowText(m_sEdit);
}

void CPropTreeItemEdit::OnMove()
{
    if (!m_hWnd)
        return;
    // Moves the box without showing it or taking the focus, so it may run between edits too.
    SetWindowPos(nullptr, m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.right - m_rcAttribute.left,
                 m_rcAttribute.bottom - m_rcAttribute.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropTreeItemEdit::OnRefresh()
{
    // During an edit this replaces what the user has typed with the stored text.
    if (m_hWnd)
        SetWindowText(m_sEdit);
}

UINT CPropTreeItemEdit::OnGetDlgCode()
{
    // Keeps a dialog from using Enter and Tab for its own navigation, so that OnKeyDown gets them.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CPropTreeItemEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB && m_pPropOwner) {
        // The last argument is true for Tab and false with Shift held, when GetKeyState is
        // negative.
        mfc_utils::detail::TabFromEditor(m_pPropOwner, this, ::GetKeyState(VK_SHIFT) >= 0);
        return;
    }
    if (nChar == VK_RETURN) {
        // The owner may delete the row when told of the commit, and this object with it.
        const HWND self = m_hWnd;
        CommitChanges();
        // Tests the saved handle, as m_hWnd cannot be read once the object is gone. If the window
        // is still there, Enter goes on to the edit control.
        if (!::IsWindow(self))
            return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPropTreeItemEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The tab character of a Tab that moved to another row.
    if (nChar == L'\t')
        return;
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// Reflected from the parent when the keyboard leaves the box, so clicking elsewhere keeps the
// typed text.
void CPropTreeItemEdit::OnKillfocus()
{
    CommitChanges();
}

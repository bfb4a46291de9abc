// CWnd: the texts and check states of a dialog's controls; the parent owner.
#include <afxwin.h>

int CWnd::GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const
{
    if (lpStr != nullptr && nMaxCount > 0)
        lpStr[0] = L'\0';
    return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const
{
    rString.Empty();
    const HWND hWndItem = ::GetDlgItem(m_hWnd, nID);
    if (hWndItem == nullptr)
        return 0;
    const int length = ::GetWindowTextLengthW(hWndItem);
    const int copied = ::GetWindowTextW(hWndItem, rString.GetBuffer(length), length + 1);
    rString.ReleaseBuffer(copied);
    return copied;
}

void CWnd::SetDlgItemText(int nID, LPCWSTR lpszString) { ::SetDlgItemTextW(m_hWnd, nID, lpszString); }

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }

UINT CWnd::IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }

CWnd* CWnd::GetParentOwner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    HWND hWnd = m_hWnd;
    // A child's parent is its container; a pop-up's "parent" would be its owner.
    while ((::GetWindowLongW(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        const HWND hWndParent = ::GetParent(hWnd);
        if (hWndParent == nullptr)
            break;
        hWnd = hWndParent;
    }
    return FromHandle(hWnd);
}

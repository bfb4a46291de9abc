// CComboBox: the combo box control.
#include <afxwin.h>

// Wraps the system combo box and copies an item's text into a CString, which ends up empty on
// CB_ERR.
CComboBox::~CComboBox() = default;

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    const int length = GetLBTextLen(nIndex);
    if (length == CB_ERR) {
        rString.Empty();
        return;
    }
    const int copied = GetLBText(nIndex, rString.GetBuffer(length));
    // CB_ERR is -1, which ReleaseBuffer would take as a request to measure the text.
    rString.ReleaseBuffer(copied == CB_ERR ? 0 : copied);
}

// CListBox: the list box control.
#include <afxwin.h>

// Wraps the system list box and copies an item's text into a CString, which ends up empty on
// LB_ERR.
CListBox::~CListBox() = default;

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const int length = GetTextLen(nIndex);
    if (length == LB_ERR) {
        rString.Empty();
        return;
    }
    const int copied = GetText(nIndex, rString.GetBuffer(length));
    // LB_ERR is -1, which ReleaseBuffer would take as a request to measure the text.
    rString.ReleaseBuffer(copied == LB_ERR ? 0 : copied);
}

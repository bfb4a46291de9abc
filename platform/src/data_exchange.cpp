// Dialog data exchange: CWnd::UpdateData, CDataExchange and the DDX functions.
#include "thread_state.h"

#include <cerrno>
#include <climits>
#include <cwchar>

namespace {

// Thrown by CDataExchange::Fail, caught by UpdateData.
struct DataExchangeFailure {};

// The thread ignores the window's control notifications while its data are exchanged.
class NotificationLockout {
public:
    // The earlier lockout window is saved and put back by the destructor, so an exchange nested in
    // another one leaves the outer lockout in force when it ends.
    explicit NotificationLockout(HWND hWnd)
        : m_previous(afx_detail::GetThreadState().hLockoutNotifyWindow)
    {
        afx_detail::GetThreadState().hLockoutNotifyWindow = hWnd;
    }
    ~NotificationLockout() { afx_detail::GetThreadState().hLockoutNotifyWindow = m_previous; }
    NotificationLockout(const NotificationLockout&) = delete;
    NotificationLockout& operator=(const NotificationLockout&) = delete;

private:
    HWND m_previous;
};

// Accepts a whole decimal number with blanks around it and writes value only on success: " -7 "
// gives -7, while "12abc" and an empty text fail.
bool ParseInt(const CString& text, int& value)
{
    CString trimmed(text);
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return false;
    wchar_t* end = nullptr;
    // wcstol sets errno on overflow but does not clear it, so a stale error would make a good
    // number fail.
    errno = 0;
    const long parsed = wcstol(trimmed, &end, 10);
    // The end check rejects trailing characters and text with no digits; the INT bounds matter
    // where long is wider than int.
    if (errno != 0 || *end != L'\0' || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

}  // namespace

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange exchange(this, bSaveAndValidate);
    NotificationLockout lockout(m_hWnd);
    try {
        // Failure arrives as an exception, so transfers after the failing one are skipped while
        // values already stored stay stored. The lockout is undone on either way out.
        DoDataExchange(&exchange);
    } catch (const DataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    const HWND hWnd = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    if (hWnd == nullptr)
        Fail();
    m_idLastControl = static_cast<UINT>(nIDC);
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    const HWND hWnd = PrepareCtrl(nIDC);
    // Set after PrepareCtrl, which clears the flag for every control.
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl != 0) {
        const HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), static_cast<int>(m_idLastControl));
        if (control != nullptr) {
            ::SetFocus(control);
            // The range 0 to -1 selects the whole text, so that typing replaces the rejected
            // entry.
            if (m_bEditLastControl)
                ::SendMessageW(control, EM_SETSEL, 0, -1);
        }
    }
    throw DataExchangeFailure{};
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* control = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC));
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* control = CWnd::FromHandle(pDX->PrepareEditCtrl(nIDC));
    CString text;
    if (pDX->m_bSaveAndValidate) {
        control->GetWindowText(text);
        // A rejected text leaves the caller's value as it was.
        if (!ParseInt(text, value))
            pDX->Fail();
    } else {
        text.Format(L"%d", value);
        control->SetWindowText(text);
    }
}

void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // Each UpdateData runs this again, in either direction; only the first pass subclasses the
    // control, and later ones find the handle set.
    if (rControl.m_hWnd != nullptr)
        return;
    if (!rControl.SubclassWindow(pDX->PrepareCtrl(nIDC)))
        pDX->Fail();
}

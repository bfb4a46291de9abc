// CDialog: modal and modeless dialogs from templates.
#include "wnd_internal.h"

namespace {

// The template of dialog nID from the current module state's resources.
const DLGTEMPLATE* FindDialogTemplate(UINT nID, HINSTANCE* pModule)
{
    const LPCWSTR name = MAKEINTRESOURCEW(nID);
    const HINSTANCE module = AfxFindResourceHandle(name, RT_DIALOG);
    const HRSRC resource = ::FindResourceW(module, name, RT_DIALOG);
    const HGLOBAL loaded = resource != nullptr ? ::LoadResource(module, resource) : nullptr;
    *pModule = module;
    return loaded != nullptr ? static_cast<const DLGTEMPLATE*>(::LockResource(loaded)) : nullptr;
}

// Calls its function when the scope ends, however it ends.
template <class Function>
class EndOfScope {
public:
    explicit EndOfScope(Function function) : m_function(function) {}
    ~EndOfScope() { m_function(); }
    EndOfScope(const EndOfScope&) = delete;
    EndOfScope& operator=(const EndOfScope&) = delete;

private:
    Function m_function;
};

// Messages reach the dialog object through its window procedure before the dialog
// manager's; nothing is left for the dialog procedure to do.
INT_PTR CALLBACK DialogProcedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
    ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

BOOL CDialog::CreateFromTemplate(HWND hWndParent)
{
    HINSTANCE module = nullptr;
    const DLGTEMPLATE* dialogTemplate = FindDialogTemplate(m_nIDTemplate, &module);
    if (m_hWnd != nullptr || dialogTemplate == nullptr)
        return FALSE;
    if (!afx_detail::HookWindowCreate(*this)) {
        PostNcDestroy();
        return FALSE;
    }
    const HWND hWnd = ::CreateDialogIndirectParamW(module, dialogTemplate, hWndParent,
                                                   &DialogProcedure, 0);
    if (!afx_detail::UnhookWindowCreate(*this)) {
        if (hWnd != nullptr)
            ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr && m_hWnd != nullptr;
}

INT_PTR CDialog::DoModal()
{
    // A dialog that has its window (running, or modeless) is not run a second time.
    if (m_hWnd != nullptr)
        return -1;
    const HWND hWndOwner = GetSafeOwner(m_pParentWnd)->GetSafeHwnd();
    const bool disableOwner = hWndOwner != nullptr && hWndOwner != ::GetDesktopWindow() &&
                              ::IsWindowEnabled(hWndOwner);
    if (disableOwner)
        ::EnableWindow(hWndOwner, FALSE);
    // Runs on every way out, an exception from the loop included.
    const EndOfScope finish([&] {
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        // Hidden before the owner is enabled again, so that activation returns to the owner.
        if (m_hWnd != nullptr) {
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        }
        if (disableOwner && ::IsWindow(hWndOwner))
            ::EnableWindow(hWndOwner, TRUE);
        if (hWndOwner != nullptr && m_hWnd != nullptr && ::GetActiveWindow() == m_hWnd)
            ::SetActiveWindow(hWndOwner);
        DestroyWindow();
    });

    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    if (CreateFromTemplate(hWndOwner) && ContinueModal()) {
        DWORD flags = MLF_SHOWONIDLE;
        if ((GetStyle() & DS_NOIDLEMSG) != 0)
            flags |= MLF_NOIDLEMSG;
        RunModalLoop(flags);
    }
    return m_nModalResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    HWND hWndParent = pParentWnd->GetSafeHwnd();
    if (hWndParent == nullptr)
        hWndParent = AfxGetMainWnd()->GetSafeHwnd();
    return CreateFromTemplate(hWndParent);
}

void CDialog::EndDialog(int nResult)
{
    // A modal run hides the dialog and gives the owner back itself: the system's
    // EndDialog would enable the owner even when an outer modal window keeps it disabled.
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0)
        EndModalLoop(nResult);
    else
        ::EndDialog(m_hWnd, nResult);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    RECT before{};
    ::GetWindowRect(m_hWnd, &before);
    const BOOL result = OnInitDialog();
    RECT after{};
    if (m_hWnd != nullptr && ::GetWindowRect(m_hWnd, &after) && ::EqualRect(&before, &after) &&
        (GetStyle() & WS_CHILD) == 0)
        CenterWindow();
    return result;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST || m_hWnd == nullptr)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessageW(m_hWnd, pMsg);
}

void CDialog::NextDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 0, 0); }

void CDialog::PrevDlgCtrl() const { ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    ::SendMessageW(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->GetSafeHwnd()), 1);
}

void CDialog::SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }

DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

// CDialog, CDataExchange, DDX_Text, DDX_Check, DDX_Control.
#pragma once
#include <windows.h>
#include "afxver_.h"
#include "afxwnd.h"

// A dialog box made from a dialog template of the resources (found with
// AfxFindResourceHandle in the current module state).
class AFX_PLATFORM_API CDialog : public CWnd {
    DECLARE_MESSAGE_MAP()

public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    UINT m_nIDHelp = 0;

    // Modal: disables the owner, runs its own loop until EndDialog (or until the window
    // is destroyed) and returns the value given to EndDialog; -1 when the template is
    // missing or the window could not be created (an owner handle that names no window
    // any more fails creation).
    virtual INT_PTR DoModal();
    // Modeless.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Ends a modal loop; a modeless dialog is hidden.
    void EndDialog(int nResult);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    // Overridables. OnInitDialog loads the dialog data (UpdateData(FALSE)); TRUE lets the
    // dialog manager set the focus. A dialog that OnInitDialog did not move is centred
    // over its owner.
    virtual BOOL OnInitDialog();
    // UpdateData(TRUE), then EndDialog(IDOK) when it succeeded.
    virtual void OnOK();
    // EndDialog(IDCANCEL); reached by Esc and the close box too.
    virtual void OnCancel();
    // The dialog keys (Tab, Enter, Esc, arrows) of messages for the dialog and its controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    BOOL CreateFromTemplate(HWND hWndParent);
};

// One run of dialog data exchange: direction and the control last prepared, which gets
// the focus back when a field fails.
class AFX_PLATFORM_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to variables
    CWnd* m_pDlgWnd;

    // The control's window; a missing control fails the exchange.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange unsuccessfully: UpdateData returns FALSE. When saving, the last
    // prepared control gets the focus (an edit control with its text selected).
    [[noreturn]] void Fail();

    UINT m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

AFX_PLATFORM_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A signed decimal number; saving text that is not one fails.
AFX_PLATFORM_API void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// A check box or radio button state (BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE).
AFX_PLATFORM_API void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the control with rControl on the first exchange.
AFX_PLATFORM_API void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

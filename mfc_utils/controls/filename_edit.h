// CFilenameEdit: a read-only edit that shows a path shortened to fit its width, with the
// full path in a tool tip. DDX_Filename: dialog data exchange of the full path.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>

#include <mfc_utils/mfc_utils_api.h>

class MFC_UTILS_API CFilenameEdit : public CEdit {
public:
    CFilenameEdit();
    ~CFilenameEdit() override;

    // Keeps the full path and shows it shortened to the formatting rectangle's width in
    // the control's font. The shortened text is not recomputed when the control resizes.
    // Without a window the path is only kept.
    void SetFilename(const CString& filename);
    // The full path last set, not the window text.
    CString GetFilename() const;

    // Relays the mouse to the tool tip.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Makes the control read-only.
    void PreSubclassWindow() override;
    // A window the object makes itself is read-only from the start: the edit cannot take
    // EM_SETREADONLY while it is being created.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    DECLARE_MESSAGE_MAP()

private:
    CString GetDisplayName();
    bool CreateTooltipControl();

    std::unique_ptr<CToolTipCtrl> m_pToolTip;  // tool 0 (the whole edit) shows the full path
    CString m_filename;
};

// Saving: value = the control's full path. Loading: the control shows value. A control
// without a CFilenameEdit object is served by a temporary one for the call (saving then
// gives an empty string, and its tool tip ends with the call).
MFC_UTILS_API void AFXAPI DDX_Filename(CDataExchange* pDX, int nIDC, CString& value);

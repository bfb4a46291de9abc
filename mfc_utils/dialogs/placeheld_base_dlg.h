// mfc_utils::CPlaceheldBaseDlg: a dialog laid into a placeholder of another dialog.
#pragma once

#include <afxwin.h>

#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/dialogs/dialog_dpi_follower.h>

namespace mfc_utils {

// The inner dialog of a CPlaceholderBaseDlg: created as a child of the outer dialog from
// its own template, so that its controls look and tab as if they were the outer dialog's.
// Its template should have the WS_CHILD style and no caption.
class MFC_UTILS_API CPlaceheldBaseDlg : public CDialog {
public:
    ~CPlaceheldBaseDlg() override;

    // The resource id of the dialog's template.
    virtual unsigned int template_id() = 0;

protected:
    CPlaceheldBaseDlg();

    // Makes the dialog a control of its container (WS_CHILD, DS_CONTROL), so that the
    // container's dialog manager handles its keys and tabs through its controls.
    BOOL OnInitDialog() override;
    // Follows a move to a monitor of another DPI.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    detail::DialogDpiFollower m_dpiFollower;
};

} // namespace mfc_utils

// mfc_utils::CPlaceholderBaseDlg: a dialog that shows another dialog in a placeholder control.
#pragma once

#include <afxwin.h>

#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/dialogs/dialog_dpi_follower.h>
#include <mfc_utils/dialogs/placeheld_base_dlg.h>

namespace mfc_utils {

// The outer dialog: one control of its template (the placeholder) marks where an inner
// dialog goes. It owns the inner dialog it was given and deletes it when another one takes
// its place and when the outer object is destroyed.
class MFC_UTILS_API CPlaceholderBaseDlg : public CDialog {
public:
    ~CPlaceholderBaseDlg() override;

protected:
    CPlaceholderBaseDlg(unsigned int templateId, CWnd* pParent);

    // The control id of the placeholder; set before the first put_held_ctrl.
    void set_ids(unsigned int placeholderId);

    // Takes ownership of `dialog` (created with new), deleting the one held so far, and
    // shows it inside the placeholder's client area with a 2-pixel margin, right after
    // the placeholder in the z and tab order. Handing in the dialog already held re-places
    // it without deleting it. Before the outer window exists the dialog is only held, and
    // shown when the outer dialog initialises.
    void put_held_ctrl(CPlaceheldBaseDlg* dialog);

    // Shows a dialog that was put before the outer window existed.
    BOOL OnInitDialog() override;
    // Follows a move to a monitor of another DPI.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CPlaceheldBaseDlg* m_held = nullptr;
    unsigned int m_placeholderId = 0;
    detail::DialogDpiFollower m_dpiFollower;
};

} // namespace mfc_utils

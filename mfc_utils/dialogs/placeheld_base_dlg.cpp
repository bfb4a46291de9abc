/*
 * Turns the dialog into a control of its container during initialisation, once the base class has
 * done its own.
 */
#include <mfc_utils/dialogs/placeheld_base_dlg.h>

#include <mfc_utils/dialogs/child_placement.h>

namespace mfc_utils {

CPlaceheldBaseDlg::CPlaceheldBaseDlg() = default;

CPlaceheldBaseDlg::~CPlaceheldBaseDlg() = default;

BOOL CPlaceheldBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    detail::become_control_of_container(*this);
    return TRUE;
}

} // namespace mfc_utils

#include <mfc_utils/dialogs/placeheld_base_dlg.h>

#include <mfc_utils/dialogs/child_placement.h>

namespace mfc_utils {

CPlaceheldBaseDlg::CPlaceheldBaseDlg() = default;

CPlaceheldBaseDlg::~CPlaceheldBaseDlg() = default;

BOOL CPlaceheldBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    detail::become_control_of_container(*this);
    m_dpiFollower.attach(m_hWnd);
    return TRUE;
}

LRESULT CPlaceheldBaseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_dpiFollower.route(message, wParam, lParam,
                               [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

} // namespace mfc_utils

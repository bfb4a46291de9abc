#include <mfc_utils/dialogs/placeheld_base_dlg.h>

#include <mfc_utils/dialogs/child_placement.h>

namespace mfc_utils {

CPlaceheldBaseDlg::CPlaceheldBaseDlg() = default;

CPlaceheldBaseDlg::~CPlaceheldBaseDlg() = default;

BOOL CPlaceheldBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_dpiFollower.attach(m_hWnd);
    detail::become_control_of_container(*this);
    return TRUE;
}

LRESULT CPlaceheldBaseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_dpiFollower.route(message, wParam, lParam,
                               [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

} // namespace mfc_utils

#include <mfc_utils/dialogs/placeholder_base_dlg.h>

#include <mfc_utils/dialogs/child_placement.h>

namespace mfc_utils {

CPlaceholderBaseDlg::CPlaceholderBaseDlg(unsigned int templateId, CWnd* pParent)
    : CDialog(templateId, pParent)
{
}

CPlaceholderBaseDlg::~CPlaceholderBaseDlg()
{
    detail::destroy_child_dialog(m_held);
    m_held = nullptr;
}

void CPlaceholderBaseDlg::set_ids(unsigned int placeholderId) { m_placeholderId = placeholderId; }

void CPlaceholderBaseDlg::put_held_ctrl(CPlaceheldBaseDlg* dialog)
{
    if (dialog != m_held) {
        // The old window goes before the new one is made: the two never overlap.
        detail::destroy_child_dialog(m_held);
        m_held = dialog;
    }
    // Before the outer window exists the dialog is only held: created now, it would find
    // no parent (or the application's main window); OnInitDialog shows it instead.
    if (m_held == nullptr || m_hWnd == nullptr)
        return;
    // Fails harmlessly for the dialog already held: its window is re-placed as it is.
    m_held->Create(m_held->template_id(), this);
    detail::lay_into_placeholder(*this, m_placeholderId, *m_held);
    detail::show_child_now(*m_held);
}

BOOL CPlaceholderBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_dpiFollower.attach(m_hWnd);
    if (m_held != nullptr && m_held->GetSafeHwnd() == nullptr)
        put_held_ctrl(m_held);
    return TRUE;
}

LRESULT CPlaceholderBaseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_dpiFollower.route(message, wParam, lParam,
                               [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

} // namespace mfc_utils

#include <mfc_utils/dialogs/wizard_base_page.h>

#include <mfc_utils/dialogs/child_placement.h>
#include <mfc_utils/dialogs/wizard_base_dlg.h>

namespace mfc_utils {

CWizardBasePage::CWizardBasePage() = default;

CWizardBasePage::~CWizardBasePage() = default;

BOOL CWizardBasePage::OnInitDialog()
{
    CDialog::OnInitDialog();
    detail::become_control_of_container(*this);
    m_dpiFollower.attach(m_hWnd);
    return TRUE;
}

void CWizardBasePage::OnCancel()
{
    // Posted, so that the page's own cancel handling is over before the wizard ends. A
    // page without a container would post to itself and come back here for ever.
    CWnd* container = GetParentOwner();
    if (container != nullptr && container->m_hWnd != m_hWnd)
        container->PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
    // Inside a wizard the page is left as it is: the wizard's window takes it along, and a
    // wizard that refuses to cancel must not be left without its page.
    if (wizard() == nullptr)
        CDialog::OnCancel();
}

void CWizardBasePage::on_activate() {}

bool CWizardBasePage::on_next() { return true; }

bool CWizardBasePage::on_back() { return true; }

unsigned int CWizardBasePage::help_topic_id() const { return 0; }

CWizardBaseDlg* CWizardBasePage::wizard() const
{
    return dynamic_cast<CWizardBaseDlg*>(GetParentOwner());
}

std::wstring CWizardBasePage::wizard_summary()
{
    CWizardBaseDlg* owner = wizard();
    return owner != nullptr ? owner->summary() : std::wstring();
}

void CWizardBasePage::enable_wizard_next(bool enable)
{
    if (CWizardBaseDlg* owner = wizard())
        owner->enable_next(enable);
}

LRESULT CWizardBasePage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_dpiFollower.route(message, wParam, lParam,
                               [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

} // namespace mfc_utils

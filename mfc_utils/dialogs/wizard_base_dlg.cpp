#include <mfc_utils/dialogs/wizard_base_dlg.h>

#include <mfc_utils/dialogs/child_placement.h>
#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/res/resource.h>

namespace mfc_utils {

CWizardBaseDlg::CWizardBaseDlg(unsigned int templateId, CWnd* pParent)
    : CDialog(templateId, pParent), m_finishCaption(utils::load_resource_string(IDS_WIZARD_FINISH))
{
}

CWizardBaseDlg::~CWizardBaseDlg()
{
    // First to last, each page (and its window, if any) before the wizard's window.
    for (page_ptr& page : m_pages) {
        if (page->GetSafeHwnd() != nullptr)
            page->DestroyWindow();
        const page_ptr doomed(page);
    }
    m_pages.clear();
}

void CWizardBaseDlg::set_ids(unsigned int backId, unsigned int nextId, unsigned int placeholderId)
{
    m_backId = backId;
    m_nextId = nextId;
    m_placeholderId = placeholderId;
}

void CWizardBaseDlg::add_page(CWizardBasePage* page)
{
    // Should the append fail, the temporary still owns the page and deletes it.
    m_pages.push_back(page_ptr(page));
}

void CWizardBaseDlg::finish_caption(const std::wstring& caption) { m_finishCaption = caption; }

unsigned int CWizardBaseDlg::help_topic_id() const
{
    // k_no_page is the largest size_t, so the range check also fails before OnInitDialog has
    // chosen a page.
    return has_current_page() ? m_pages[m_current]->help_topic_id() : 0;
}

std::wstring CWizardBaseDlg::summary() { return std::wstring(); }

bool CWizardBaseDlg::on_finish() { return true; }

void CWizardBaseDlg::enable_button(unsigned int id, bool enable)
{
    CWnd* button = GetDlgItem(static_cast<int>(id));
    if (button == nullptr)
        return;
    // A disabled window cannot keep the focus: hand it on instead of losing it.
    if (!enable && ::GetFocus() == button->m_hWnd)
        SendMessage(WM_NEXTDLGCTL, 0, FALSE);
    button->EnableWindow(enable ? TRUE : FALSE);
}

void CWizardBaseDlg::enable_back(bool enable) { enable_button(m_backId, enable); }

void CWizardBaseDlg::enable_next(bool enable) { enable_button(m_nextId, enable); }

void CWizardBaseDlg::activate_page(const page_ptr& page)
{
    // Created and placed once; a later visit finds the window and goes straight to on_activate.
    if (page->GetSafeHwnd() == nullptr && page->Create(page->template_id(), this))
        detail::lay_into_placeholder(*this, m_placeholderId, *page);
    page->on_activate();
    detail::show_child_now(*page);
}

void CWizardBaseDlg::deactivate_page(const page_ptr& page)
{
    if (page->GetSafeHwnd() == nullptr)
        return;
    page->ShowWindow(SW_HIDE);
    page->EnableWindow(FALSE);
}

BOOL CWizardBaseDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_dpiFollower.attach(m_hWnd);
    CString caption;
    GetDlgItemText(static_cast<int>(m_nextId), caption);
    m_nextCaption.assign(caption.GetString(), static_cast<std::size_t>(caption.GetLength()));
    m_current = k_no_page;
    if (!m_pages.empty()) {
        m_current = 0;
        activate_page(m_pages[m_current]);
    }
    enable_back(false);
    return TRUE;
}

void CWizardBaseDlg::do_next()
{
    if (!has_current_page())
        return;
    CWaitCursor wait;
    // Asked before anything changes, so a refusal leaves page, caption and buttons as they were.
    if (!m_pages[m_current]->on_next())
        return;
    // With three pages, Next on index 1 gives next = 2: not the end, but 2 + 1 == 3 selects the
    // finish caption. Next on index 2 gives 3, the page count, and asks on_finish.
    const std::size_t next = m_current + 1;
    if (next == m_pages.size()) {
        if (on_finish())
            CDialog::OnOK();
        return;
    }
    deactivate_page(m_pages[m_current]);
    const std::wstring& caption = next + 1 == m_pages.size() ? m_finishCaption : m_nextCaption;
    SetDlgItemText(static_cast<int>(m_nextId), caption.c_str());
    m_current = next;
    activate_page(m_pages[m_current]);
    enable_back(true);
}

void CWizardBaseDlg::do_back()
{
    // The Back button is disabled on the first page; a command sent anyway is ignored.
    if (!has_current_page() || m_current == 0)
        return;
    CWaitCursor wait;
    if (!m_pages[m_current]->on_back())
        return;
    deactivate_page(m_pages[m_current]);
    // Cannot wrap: index 0 was turned away above.
    --m_current;
    activate_page(m_pages[m_current]);
    // The page before another one is never the last, so the caption is the ordinary one again.
    SetDlgItemText(static_cast<int>(m_nextId), m_nextCaption.c_str());
    enable_back(m_current > 0);
}

void CWizardBaseDlg::OnOK()
{
    // The order matters: on_finish is asked only once the page has agreed.
    if (has_current_page() && m_pages[m_current]->on_next() && on_finish())
        CDialog::OnOK();
}

BOOL CWizardBaseDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A button click has notification code 0 (BN_CLICKED); other notifications go to the base
    // class.
    if (HIWORD(wParam) == 0) {
        const unsigned int id = LOWORD(wParam);
        // Both ids are compared before the base class sees the command, so a Next button that uses
        // IDOK moves on instead of reaching OnOK.
        if (id == m_backId) {
            do_back();
            return TRUE;
        }
        if (id == m_nextId) {
            do_next();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CWizardBaseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_dpiFollower.route(message, wParam, lParam,
                               [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

} // namespace mfc_utils

// mfc_utils::CWizardBaseDlg: a modal dialog that leads through pages with Back and Next.
#pragma once

#include <afxwin.h>

#include <cstddef>
#include <string>
#include <vector>

#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/dialogs/cnt_ptr.h>
#include <mfc_utils/dialogs/dialog_dpi_follower.h>
#include <mfc_utils/dialogs/wizard_base_page.h>

namespace mfc_utils {

// The wizard's template (the caller's) holds a Back button, a Next button and a placeholder
// control for the pages. The derived wizard names them with set_ids, adds its pages in
// order (normally in its constructor) and is run with DoModal. Next asks the page before
// leaving it and turns into Finish on the last page; passing the last page, when
// on_finish agrees, ends the dialog with IDOK. Cancel ends it with IDCANCEL.
class MFC_UTILS_API CWizardBaseDlg : public CDialog {
public:
    ~CWizardBaseDlg() override;

    // The Next button's caption on the last page, from the next move onto it on
    // ("Finish" from the library's strings by default).
    void finish_caption(const std::wstring& caption);
    // The current page's help topic; 0 while no page is current.
    unsigned int help_topic_id() const;

protected:
    CWizardBaseDlg(unsigned int templateId, CWnd* pParent);

    // The control ids of Back, Next and the page placeholder in the wizard's template; set
    // before DoModal.
    void set_ids(unsigned int backId, unsigned int nextId, unsigned int placeholderId);
    // Appends a page created with new; the wizard owns it from then on (also when the
    // append fails). Pages are added before the dialog runs.
    void add_page(CWizardBasePage* page);

    BOOL OnInitDialog() override;
    // Enter without a default button: finishes from any page when the page's on_next and
    // the wizard's on_finish agree.
    void OnOK() override;
    // Back and Next clicks; everything else takes the usual route.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Follows a move to a monitor of another DPI.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CWizardBasePage;
    using page_ptr = utils::cnt_ptr<CWizardBasePage>;

    // The text pages get from wizard_summary(); empty by default.
    virtual std::wstring summary();
    // Asked when the last page is passed (and on Enter); false keeps the wizard open.
    virtual bool on_finish();

    void enable_back(bool enable);
    void enable_next(bool enable);
    void enable_button(unsigned int id, bool enable);
    void activate_page(const page_ptr& page);
    void deactivate_page(const page_ptr& page);
    void do_back();
    void do_next();
    bool has_current_page() const { return m_current < m_pages.size(); }

    static constexpr std::size_t k_no_page = static_cast<std::size_t>(-1);

    unsigned int m_backId = 0;
    unsigned int m_nextId = 0;
    unsigned int m_placeholderId = 0;
    std::vector<page_ptr> m_pages;
    std::size_t m_current = k_no_page;
    std::wstring m_nextCaption;
    std::wstring m_finishCaption;
    detail::DialogDpiFollower m_dpiFollower;
};

} // namespace mfc_utils

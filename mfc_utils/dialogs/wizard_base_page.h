// mfc_utils::CWizardBasePage: one page of a CWizardBaseDlg.
#pragma once

#include <afxwin.h>

#include <string>

#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/dialogs/dialog_dpi_follower.h>

namespace mfc_utils {

class CWizardBaseDlg;

// A child dialog with its own template that the wizard lays into its page placeholder,
// created the first time it is shown and kept until the wizard's window goes. The
// template should have the WS_CHILD style and no caption. A derived page overrides the
// hooks it needs; the wizard calls them.
class MFC_UTILS_API CWizardBasePage : public CDialog {
public:
    ~CWizardBasePage() override;

protected:
    CWizardBasePage();

    // The wizard's summary(); empty when the page is not inside a wizard.
    std::wstring wizard_summary();
    // Enables or disables the wizard's Next button; the state stays for the pages that
    // follow until one of them changes it.
    void enable_wizard_next(bool enable);

    // Makes the page a control of the wizard (WS_CHILD, DS_CONTROL).
    BOOL OnInitDialog() override;
    // A Cancel button on the page cancels the whole wizard; the page stays shown until
    // the wizard goes.
    void OnCancel() override;
    // Follows a move to a monitor of another DPI.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CWizardBaseDlg;

    // Each time the page becomes current: its window exists, it is not shown yet.
    virtual void on_activate();
    // Next (or Enter) on this page; false keeps the user here.
    virtual bool on_next();
    // Back on this page; false keeps the user here.
    virtual bool on_back();
    // The help topic of this page; 0 by default.
    virtual unsigned int help_topic_id() const;

public:
    // The resource id of the page's template. Declared after the hooks: it takes the
    // v-table slot that follows theirs.
    virtual unsigned int template_id() = 0;

private:
    // The wizard whose window contains the page, or null.
    CWizardBaseDlg* wizard() const;
    detail::DialogDpiFollower m_dpiFollower;
};

} // namespace mfc_utils

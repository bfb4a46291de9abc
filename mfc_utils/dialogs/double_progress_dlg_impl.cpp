/*
 * Adds a total bar and its message line to the base dialog, and names this template's controls for
 * the base through the id overrides.
 */
#include "double_progress_dlg_impl.h"

#include <mfc_utils/res/resource.h>

namespace mfc_utils {

DoubleProgressDlgImpl::DoubleProgressDlgImpl(HWND parent) : ProgressDlgImpl(parent)
{
    // Called here because in the base constructor the overrides of this class would not be in
    // effect yet.
    create(IDD_MULTI_PROGRESS);
}

BOOL DoubleProgressDlgImpl::OnInitDialog()
{
    ProgressDlgImpl::OnInitDialog();
    m_totalBar.attach(::GetDlgItem(m_hWnd, IDC_MULTI_PROGRESS_TOTAL_BAR));
    return TRUE;
}

void DoubleProgressDlgImpl::total_message(const std::wstring& text)
{
    item_text(IDC_MULTI_PROGRESS_TOTAL_MESSAGE, text);
}

int DoubleProgressDlgImpl::poll_total(int (ProgressBarRange::*value)() const)
{
    // Once the pump reports the object gone, no member may be read.
    if (!has_window() || !pump_survived())
        return 0;
    return (m_totalBar.*value)();
}

int DoubleProgressDlgImpl::progress_ctrl_id() const { return IDC_MULTI_PROGRESS_BAR; }
int DoubleProgressDlgImpl::animation_ctrl_id() const { return IDC_MULTI_PROGRESS_ANIMATION; }
int DoubleProgressDlgImpl::message_ctrl_id() const { return IDC_MULTI_PROGRESS_MESSAGE; }

} // namespace mfc_utils

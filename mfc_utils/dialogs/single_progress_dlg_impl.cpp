/*
 * Supplies the template and control ids from which the base class builds a one-bar progress
 * dialog.
 */
#include "single_progress_dlg_impl.h"

#include <mfc_utils/res/resource.h>

namespace mfc_utils {

SingleProgressDlgImpl::SingleProgressDlgImpl(HWND parent) : ProgressDlgImpl(parent)
{
    // Called here, not in the base constructor, where the id functions that OnInitDialog needs are
    // still pure virtual.
    create(IDD_PROGRESS);
}

int SingleProgressDlgImpl::progress_ctrl_id() const { return IDC_PROGRESS_BAR; }
int SingleProgressDlgImpl::animation_ctrl_id() const { return IDC_PROGRESS_ANIMATION; }
int SingleProgressDlgImpl::message_ctrl_id() const { return IDC_PROGRESS_MESSAGE; }

} // namespace mfc_utils

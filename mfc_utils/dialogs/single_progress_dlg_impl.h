// SingleProgressDlgImpl: one bar, from dialog template 8000.
#pragma once

#include "progress_dlg_impl.h"

namespace mfc_utils {

class SingleProgressDlgImpl : public ProgressDlgImpl {
public:
    // Creates and shows the dialog (see ProgressDlgImpl::create).
    explicit SingleProgressDlgImpl(HWND parent);

private:
    int progress_ctrl_id() const override;
    int animation_ctrl_id() const override;
    int message_ctrl_id() const override;
};

} // namespace mfc_utils

// DoubleProgressDlgImpl: a total bar above the main one, from dialog template 8100.
#pragma once

#include "progress_dlg_impl.h"

namespace mfc_utils {

class DoubleProgressDlgImpl : public ProgressDlgImpl {
public:
    // Creates and shows the dialog (see ProgressDlgImpl::create).
    explicit DoubleProgressDlgImpl(HWND parent);

    const ProgressBarRange& total_bar() const { return m_totalBar; }
    // With a window: dispatch pending messages, then the stored limit. 0 without a window,
    // or when a handler destroyed this object meanwhile.
    int poll_total_minimum() { return poll_total(&ProgressBarRange::minimum); }
    int poll_total_maximum() { return poll_total(&ProgressBarRange::maximum); }

    // As range, position and message, for the total bar and its message line.
    void total_range(int low, int high) { update(m_totalBar, [&](ProgressBarRange& bar) { bar.range(low, high); }); }
    void total_position(int p) { update(m_totalBar, [&](ProgressBarRange& bar) { bar.position(p); }); }
    void total_message(const std::wstring& text);

protected:
    BOOL OnInitDialog() override;

private:
    int progress_ctrl_id() const override;
    int animation_ctrl_id() const override;
    int message_ctrl_id() const override;

    int poll_total(int (ProgressBarRange::*value)() const);

    ProgressBarRange m_totalBar;
};

} // namespace mfc_utils

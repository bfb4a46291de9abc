// mfc_utils::MultiProgressDlg: the progress window with a second bar for the total.
#pragma once

#include <mfc_utils/dialogs/progress_dlg.h>

namespace mfc_utils {

class DoubleProgressDlgImpl;

// A total bar with its own message line above the main bar; the inherited range,
// position and message drive the main (lower) bar.
// Same thread rule as ProgressDlg.
class MFC_UTILS_API MultiProgressDlg : public ProgressDlg {
public:
    explicit MultiProgressDlg(HWND parent);
    explicit MultiProgressDlg(long parent);

    // As range and position, for the total bar.
    void total_range(int low, int high);
    void total_position(int p);
    // The message line above the total bar.
    void total_message(const std::wstring& text);

    // With a window: dispatch pending messages and return the stored value; without one,
    // or when a handler deleted the object meanwhile: 0.
    int total_min_position() const;
    int total_max_position() const;
    // The stored value; no message dispatching.
    int total_position() const;

private:
    DoubleProgressDlgImpl& impl() const;
};

} // namespace mfc_utils

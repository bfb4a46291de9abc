/*
 * Forwards the total bar's calls to a DoubleProgressDlgImpl kept in the inherited m_impl, so the
 * base's setters and these drive the same window.
 */
#include <mfc_utils/dialogs/multi_progress_dlg.h>

#include "double_progress_dlg_impl.h"

namespace mfc_utils {

MultiProgressDlg::MultiProgressDlg(HWND parent)
{
    // The base's default constructor leaves m_impl empty, so no single-bar window is created
    // first.
    m_impl = std::make_unique<DoubleProgressDlgImpl>(parent);
}

MultiProgressDlg::MultiProgressDlg(long parent)
    : MultiProgressDlg(reinterpret_cast<HWND>(static_cast<LONG_PTR>(parent)))
{
}

DoubleProgressDlgImpl& MultiProgressDlg::impl() const
{
    // The cast is unchecked and holds because the constructor stores this very type; m_impl must
    // never receive another.
    return static_cast<DoubleProgressDlgImpl&>(*m_impl);
}

void MultiProgressDlg::total_range(int low, int high) { impl().total_range(low, high); }
void MultiProgressDlg::total_position(int p) { impl().total_position(p); }
void MultiProgressDlg::total_message(const std::wstring& text) { impl().total_message(text); }

// Nothing of this object may be touched after the pump: a handler may have deleted it.
int MultiProgressDlg::total_min_position() const { return impl().poll_total_minimum(); }
int MultiProgressDlg::total_max_position() const { return impl().poll_total_maximum(); }

int MultiProgressDlg::total_position() const { return impl().total_bar().position(); }

} // namespace mfc_utils

#include <mfc_utils/dialogs/progress_dlg.h>

#include "single_progress_dlg_impl.h"

namespace mfc_utils {

ProgressDlg::ProgressDlg() = default;

ProgressDlg::ProgressDlg(HWND parent) : m_impl(std::make_unique<SingleProgressDlgImpl>(parent))
{
}

// A long holds a window handle on 64-bit Windows too: handles keep to 32 significant bits.
ProgressDlg::ProgressDlg(long parent)
    : ProgressDlg(reinterpret_cast<HWND>(static_cast<LONG_PTR>(parent)))
{
}

ProgressDlg::~ProgressDlg() = default;

void ProgressDlg::range(int low, int high) { m_impl->range(low, high); }
void ProgressDlg::position(int p) { m_impl->position(p); }
void ProgressDlg::title(const std::wstring& text) { m_impl->title(text); }
void ProgressDlg::message(const std::wstring& text) { m_impl->message(text); }

int ProgressDlg::position() const { return m_impl->main_bar().position(); }
int ProgressDlg::min_position() const { return m_impl->main_bar().minimum(); }
int ProgressDlg::max_position() const { return m_impl->main_bar().maximum(); }

// Nothing of this object may be touched after the pump: a handler may have deleted it.
bool ProgressDlg::cancelled() const { return m_impl->poll_cancelled(); }

void ProgressDlg::animation_type(AnimationType type) { m_impl->animation_type(type); }

ProgressDlg::AnimationType ProgressDlg::animation_type() const
{
    return static_cast<AnimationType>(m_impl->animation_type());
}

} // namespace mfc_utils

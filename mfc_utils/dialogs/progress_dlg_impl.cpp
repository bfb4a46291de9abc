#include "progress_dlg_impl.h"

#include <commctrl.h>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/res/resource.h>

#include "message_pump.h"

namespace mfc_utils {

ProgressDlgImpl::ProgressDlgImpl(HWND parent) : m_parent(parent)
{
}

ProgressDlgImpl::~ProgressDlgImpl()
{
    if (m_destroyedWhilePumping != nullptr)
        *m_destroyedWhilePumping = true;
    // The parent first, so that activation goes back to it when the dialog disappears.
    if (m_parentWasEnabled && ::IsWindow(m_parent))
        ::EnableWindow(m_parent, TRUE);
    DestroyWindow();
}

void ProgressDlgImpl::create(UINT templateId)
{
    {
        library_context_scope in_library;
        // The template names an animation and progress bars: their classes must exist.
        INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_PROGRESS_CLASS | ICC_ANIMATE_CLASS};
        ::InitCommonControlsEx(&classes);
        if (::IsWindowEnabled(m_parent) == 1) {
            m_parentWasEnabled = true;
            ::EnableWindow(m_parent, FALSE);
        }
        // A handle that names no window any more cannot own the dialog; the progress is
        // shown without an owner rather than not at all.
        CWnd* owner = ::IsWindow(m_parent) ? CWnd::FromHandle(m_parent) : nullptr;
        if (Create(templateId, owner))
            ShowWindow(SW_SHOW);
    }
    // Also when the window could not be made. Outside the library context: the handlers
    // of the caller's windows run in the caller's context and find the caller's resources.
    pump();
}

BOOL ProgressDlgImpl::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_dpiFollower.attach(m_hWnd);
    play_animation();
    m_mainBar.attach(::GetDlgItem(m_hWnd, progress_ctrl_id()));
    return TRUE;
}

void ProgressDlgImpl::OnCancel()
{
    m_cancelled = true;
    // Ending a modeless dialog enables its owner, whoever had disabled it: the caller's
    // work goes on until it asks cancelled(), and another dialog or the caller may keep
    // the owner disabled, so a disabled owner is disabled again.
    const HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    const bool ownerWasDisabled = owner != nullptr && !::IsWindowEnabled(owner);
    CDialog::OnCancel();
    if (ownerWasDisabled && ::IsWindow(owner) && ::IsWindowEnabled(owner))
        ::EnableWindow(owner, FALSE);
}

void ProgressDlgImpl::title(const std::wstring& text)
{
    if (!has_window())
        return;
    ::SetWindowTextW(m_hWnd, text.c_str());
    pump();
}

void ProgressDlgImpl::item_text(int id, const std::wstring& text)
{
    if (!has_window())
        return;
    ::SetDlgItemTextW(m_hWnd, id, text.c_str());
    pump();
}

bool ProgressDlgImpl::pump_survived()
{
    if (m_destroyedWhilePumping != nullptr)
        return true;
    bool destroyed = false;
    m_destroyedWhilePumping = &destroyed;
    // Let go on every way out, unless the object that held the flag is gone.
    struct Release {
        ProgressDlgImpl& dialog;
        const bool& destroyed;
        ~Release()
        {
            if (!destroyed)
                dialog.m_destroyedWhilePumping = nullptr;
        }
    } const release{*this, destroyed};
    pump_pending_messages();
    return !destroyed;
}

bool ProgressDlgImpl::poll_cancelled()
{
    if (has_window() && !pump_survived())
        return true;
    return m_cancelled;
}

UINT ProgressDlgImpl::animation_resource(int type)
{
    switch (type) {
    case 1: return IDR_AVI_CONTOUR_LINES;
    case 2: return IDR_AVI_CONTOUR_FILL;
    case 3: return IDR_AVI_TRIANGULATION;
    case 4: return IDR_AVI_MAP_LAYERS;
    default: return IDR_AVI_GLOBE_SEARCH;
    }
}

void ProgressDlgImpl::animation_type(int type)
{
    m_animationType = type;
    if (!has_window())
        return;
    play_animation();
    pump();
}

void ProgressDlgImpl::play_animation()
{
    library_context_scope in_library;
    const HWND animation = ::GetDlgItem(m_hWnd, animation_ctrl_id());
    const LPCWSTR clip = MAKEINTRESOURCEW(animation_resource(m_animationType));
    ::SendMessageW(animation, ACM_OPENW, 0, 0);
    const HINSTANCE module = AfxFindResourceHandle(clip, L"AVI");
    // ACS_AUTOPLAY: the control starts the clip at once and loops it.
    ::SendMessageW(animation, ACM_OPENW, reinterpret_cast<WPARAM>(module), reinterpret_cast<LPARAM>(clip));
}

LRESULT ProgressDlgImpl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return m_dpiFollower.route(message, wParam, lParam,
                               [&] { return CDialog::WindowProc(message, wParam, lParam); });
}

} // namespace mfc_utils

// ProgressDlgImpl: the modeless dialog behind the progress dialogs.
#pragma once

#include <afxwin.h>

#include <string>

#include "progress_bar_range.h"
#include <mfc_utils/dialogs/dialog_dpi_follower.h>

namespace mfc_utils {

// Shown at creation with its parent disabled; the parent is enabled again when the
// object is destroyed. Every change of what is shown dispatches the thread's pending
// messages (pump_pending_messages). Without a window the setters do nothing.
class ProgressDlgImpl : public CDialog {
public:
    ProgressDlgImpl(const ProgressDlgImpl&) = delete;
    ProgressDlgImpl& operator=(const ProgressDlgImpl&) = delete;
    ~ProgressDlgImpl() override;

    bool has_window() const { return m_hWnd != nullptr; }
    bool cancelled() const { return m_cancelled; }
    // With a window, dispatches pending messages first. True also when a handler destroyed
    // this object meanwhile: the work it showed should stop.
    bool poll_cancelled();
    int animation_type() const { return m_animationType; }
    const ProgressBarRange& main_bar() const { return m_mainBar; }

    // Each of these does nothing without a window; with one it applies the change and
    // then dispatches pending messages.
    void range(int low, int high) { update(m_mainBar, [&](ProgressBarRange& bar) { bar.range(low, high); }); }
    void position(int p) { update(m_mainBar, [&](ProgressBarRange& bar) { bar.position(p); }); }
    void title(const std::wstring& text);
    void message(const std::wstring& text) { item_text(message_ctrl_id(), text); }

    // Stores the type; with a window, plays its clip and dispatches pending messages.
    void animation_type(int type);

    // The animation resource that a type plays.
    static UINT animation_resource(int type);

protected:
    explicit ProgressDlgImpl(HWND parent);

    // Disables the parent, creates and shows the dialog from `templateId` in the library
    // context, then dispatches pending messages in the caller's context.
    void create(UINT templateId);

    // The setters pump last: a handler that the pump runs may destroy this object.
    template <class Change>
    void update(ProgressBarRange& bar, Change change)
    {
        if (!has_window())
            return;
        change(bar);
        pump();
    }
    void item_text(int id, const std::wstring& text);
    void pump() { pump_survived(); }
    // Dispatches pending messages, unless this dialog is dispatching already (a handler
    // reporting progress to it would nest without end); false when a handler destroyed
    // this object meanwhile, which the caller must then leave alone.
    bool pump_survived();

    BOOL OnInitDialog() override;
    void OnCancel() override;
    // Follows a move to a monitor of another DPI.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    virtual int progress_ctrl_id() const = 0;
    virtual int animation_ctrl_id() const = 0;
    virtual int message_ctrl_id() const = 0;

    // Opens the clip of the stored type in the animation control, from the library's
    // resource module or, failing that, from the library.
    void play_animation();

    HWND m_parent;
    int m_animationType = 0;
    bool m_cancelled = false;
    bool m_parentWasEnabled = false;
    ProgressBarRange m_mainBar;
    // While this dialog dispatches: the dispatching call's flag, which the destructor sets.
    bool* m_destroyedWhilePumping = nullptr;
    detail::DialogDpiFollower m_dpiFollower;
};

} // namespace mfc_utils

// mfc_utils::ProgressDlg: a modeless progress window with one bar, a message line, an
// animation and Cancel, for long operations on the user-interface thread.
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include <mfc_utils/mfc_utils_api.h>

namespace mfc_utils {

class ProgressDlgImpl;

// The window is shown and the parent disabled while the object lives. Every setter
// dispatches the thread's pending messages, so the window paints, the animation runs and
// Cancel is seen while the caller works; the caller asks cancelled() now and then.
//
//     mfc_utils::ProgressDlg progress(hWnd);
//     progress.range(0, rows);
//     for (int row = 0; row < rows && !progress.cancelled(); ++row) {
//         process(row);
//         progress.position(row + 1);
//     }
//
// Use the object on the thread that created it: the window belongs to that thread.
class MFC_UTILS_API ProgressDlg {
public:
    // The clip the animation plays; any other code plays the globe.
    enum AnimationType : int {
        AnimationGlobeSearch = 0,
        AnimationContourLines = 1,
        AnimationContourFill = 2,
        AnimationTriangulation = 3,
        AnimationMapLayers = 4,
    };

    // `parent` may be null or stale: then nothing is disabled and the window has no owner.
    explicit ProgressDlg(HWND parent);
    // The same, with the handle held in a long.
    explicit ProgressDlg(long parent);
    ProgressDlg(const ProgressDlg&) = delete;
    ProgressDlg& operator=(const ProgressDlg&) = delete;
    // Enables the parent again (if it disabled it), then destroys the window.
    virtual ~ProgressDlg();

    // The setters do nothing at all, not even store, when the window does not exist (its
    // creation failed, or its owner was destroyed); each dispatches pending messages.
    // A handler run by that dispatching may delete the object: the call then returns at
    // once without touching it (cancelled() answers true).

    // Minimum and maximum; an empty or reversed range is one step wide. The position goes
    // back to the minimum.
    void range(int low, int high);
    // Clamped to the range.
    void position(int p);
    void title(const std::wstring& text);
    // The message line above the (main) bar.
    void message(const std::wstring& text);

    // The stored values (0, 100 and 0 until set); no message dispatching.
    int position() const;
    int min_position() const;
    int max_position() const;

    // Dispatches pending messages, then tells whether Cancel was pressed. Cancel hides the
    // window; it stays (and the parent disabled) until the object is destroyed.
    bool cancelled() const;

    // Stores the type and plays its clip (from the library's resource module).
    void animation_type(AnimationType type);
    AnimationType animation_type() const;

protected:
    // For derived classes that create an implementation of their own.
    ProgressDlg();

    std::unique_ptr<ProgressDlgImpl> m_impl;
};

} // namespace mfc_utils

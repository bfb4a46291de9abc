// DialogDpiFollower: keeps a dialog made from a template at the DPI of its window
// (library-internal; a member of the library's dialogs).
#pragma once

#include <windows.h>

namespace mfc_utils::detail {

// On a DPI change the dialog takes the system's suggested rectangle (a top-level dialog),
// scales the position and size of each child window by new / old DPI, re-creates the
// template's font at the new DPI for itself and every child that used the old one, tells
// its children (WM_DPICHANGED_AFTERPARENT: child dialogs follow the same way) and repaints.
//
// The font it makes is its own and the dialog answers it to WM_GETFONT. The dialog manager
// deletes the font it made for the template when the dialog goes; Wine's keeps answering
// that font to WM_GETFONT after a WM_SETFONT, another one might take the font set and
// delete that instead. So before the dialog goes it gets the dialog manager's font back,
// and the follower's font is deleted once, after the window and its children are gone.
class DialogDpiFollower {
public:
    DialogDpiFollower() = default;
    DialogDpiFollower(const DialogDpiFollower&) = delete;
    DialogDpiFollower& operator=(const DialogDpiFollower&) = delete;
    ~DialogDpiFollower();

    // From WM_INITDIALOG: the dialog manager has laid the dialog out at the screen's DPI; a
    // dialog whose window has another one (a page made after its wizard moved) is scaled
    // to it at once.
    void attach(HWND dialog);
    // The dialog's window procedure: `handle` is the dialog's own handling, which still
    // sees the DPI messages, after the follower acted.
    //     return m_dpiFollower.route(message, wParam, lParam,
    //                                [&] { return CDialog::WindowProc(message, wParam, lParam); });
    template <class Handle>
    LRESULT route(UINT message, WPARAM wParam, LPARAM lParam, Handle handle)
    {
        // The dialog manager keeps answering its own font: the dialog's font is this one.
        if (message == WM_GETFONT && m_ownFont != nullptr)
            return reinterpret_cast<LRESULT>(m_ownFont);
        before_message(message, wParam, lParam);
        const LRESULT result = handle();
        // Nothing else of this object is touched after `handle`: a handler may delete it.
        if (message == WM_NCDESTROY)
            release();
        return result;
    }

private:
    void before_message(UINT message, WPARAM wParam, LPARAM lParam);
    // After the dialog's WM_NCDESTROY: the follower's font goes.
    void release();
    void follow(UINT dpi, const RECT* suggested);
    void scale_children(UINT from, UINT to, HFONT previous, HFONT next) const;
    void resize_top_level(UINT from, UINT to, const RECT* suggested) const;
    HFONT current_font() const { return m_ownFont != nullptr ? m_ownFont : m_templateFont; }
    HFONT font_at(UINT dpi) const;
    void give_back_template_font();

    HWND m_dialog = nullptr;
    UINT m_dpi = 0;
    UINT m_templateDpi = 0;           // the DPI the dialog manager laid the template out at
    HFONT m_templateFont = nullptr;   // the dialog manager's: it deletes it
    HFONT m_ownFont = nullptr;        // at m_dpi when that is not m_templateDpi
};

} // namespace mfc_utils::detail

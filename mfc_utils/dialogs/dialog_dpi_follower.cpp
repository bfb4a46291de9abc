#include <mfc_utils/dialogs/dialog_dpi_follower.h>

#include <mfc_utils/frame/window_dpi.h>

namespace mfc_utils::detail {
namespace {

int scale(int n, UINT from, UINT to) { return ::MulDiv(n, static_cast<int>(to), static_cast<int>(from)); }

HFONT font_of(HWND window) { return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0)); }

void set_font(HWND window, HFONT font) { ::SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

template <class Visit>
void for_each_child(HWND parent, Visit visit)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        visit(child);
}

} // namespace

DialogDpiFollower::~DialogDpiFollower()
{
    // An object that goes before its window: the window keeps the dialog manager's font.
    give_back_template_font();
    if (m_ownFont != nullptr)
        ::DeleteObject(m_ownFont);
}

void DialogDpiFollower::attach(HWND dialog)
{
    m_dialog = dialog;
    m_templateFont = font_of(dialog);
    m_templateDpi = m_dpi = screen_dpi();
    const UINT dpi = window_dpi(dialog);
    if (dpi != m_dpi)
        follow(dpi, nullptr);
}

void DialogDpiFollower::before_message(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_dialog == nullptr)
        return;
    switch (message) {
    case kWmDpiChanged:
        follow(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
        break;
    case kWmDpiChangedAfterParent:
        follow(window_dpi(m_dialog), nullptr);
        break;
    case WM_DESTROY:
        // The dialog manager deletes the font it made with the window; it must find that
        // one set, whatever it does with a font set later.
        give_back_template_font();
        break;
    default:
        break;
    }
}

void DialogDpiFollower::release()
{
    // The children went before the dialog's WM_NCDESTROY: no window uses the font now.
    if (m_ownFont != nullptr)
        ::DeleteObject(m_ownFont);
    m_ownFont = nullptr;
    m_templateFont = nullptr;
    m_dialog = nullptr;
}

void DialogDpiFollower::follow(UINT dpi, const RECT* suggested)
{
    if (dpi == 0 || dpi == m_dpi)
        return;
    const UINT from = m_dpi;
    const HFONT previous = current_font();
    const HFONT next = dpi == m_templateDpi ? m_templateFont : font_at(dpi);
    scale_children(from, dpi, previous, next);
    if (next != nullptr)
        set_font(m_dialog, next);
    if (previous != m_templateFont && previous != next)
        ::DeleteObject(previous);
    m_ownFont = next != m_templateFont ? next : nullptr;
    m_dpi = dpi;
    if ((::GetWindowLongW(m_dialog, GWL_STYLE) & WS_CHILD) == 0)
        resize_top_level(from, dpi, suggested);
    // Child dialogs and the library's controls take the new DPI from their window.
    for_each_child(m_dialog, [](HWND child) { ::SendMessageW(child, kWmDpiChangedAfterParent, 0, 0); });
    ::RedrawWindow(m_dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Position and size scale each on their own, so that a control keeps its size wherever
// it lies; a child dialog's own controls are its follower's.
void DialogDpiFollower::scale_children(UINT from, UINT to, HFONT previous, HFONT next) const
{
    for_each_child(m_dialog, [&](HWND child) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&rect), 2);
        ::SetWindowPos(child, nullptr, scale(rect.left, from, to), scale(rect.top, from, to),
                       scale(rect.right - rect.left, from, to), scale(rect.bottom - rect.top, from, to),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (next != nullptr && previous != nullptr && font_of(child) == previous)
            set_font(child, next);
    });
}

// At the place the system suggests; without one, the client area scales where it is.
void DialogDpiFollower::resize_top_level(UINT from, UINT to, const RECT* suggested) const
{
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (suggested != nullptr) {
        ::SetWindowPos(m_dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                       suggested->bottom - suggested->top, flags);
        return;
    }
    RECT client{};
    ::GetClientRect(m_dialog, &client);
    RECT frame{0, 0, scale(client.right, from, to), scale(client.bottom, from, to)};
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongW(m_dialog, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongW(m_dialog, GWL_EXSTYLE)));
    ::SetWindowPos(m_dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, flags | SWP_NOMOVE);
}

// The template's face at the template's point size.
HFONT DialogDpiFollower::font_at(UINT dpi) const
{
    LOGFONTW logFont{};
    if (m_templateFont == nullptr || ::GetObjectW(m_templateFont, sizeof(logFont), &logFont) == 0)
        return nullptr;
    logFont.lfHeight = font_height_at_dpi(logFont.lfHeight, m_templateDpi, dpi);
    return ::CreateFontIndirectW(&logFont);
}

void DialogDpiFollower::give_back_template_font()
{
    if (m_ownFont == nullptr || !::IsWindow(m_dialog))
        return;
    set_font(m_dialog, m_templateFont);
    for_each_child(m_dialog, [this](HWND child) {
        if (font_of(child) == m_ownFont)
            set_font(child, m_templateFont);
    });
}

} // namespace mfc_utils::detail

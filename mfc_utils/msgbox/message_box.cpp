#include <mfc_utils/msgbox/message_box.h>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/msgbox/message_box_dialog.h>

namespace mfc_utils {

int MessageBoxW(HWND hWnd, const std::wstring& text, const std::wstring& caption, unsigned int type)
{
    library_context_scope in_library;
    // A stale owner handle must not swallow the message: the box is shown as if no owner
    // had been given.
    CWnd* parent = ::IsWindow(hWnd) ? CWnd::FromHandle(hWnd) : nullptr;
    CMessageBox box(parent, text, caption, type);
    return static_cast<int>(box.DoModal());
}

int MessageBoxW(HWND hWnd, const wchar_t* text, const wchar_t* caption, unsigned int type)
{
    return MessageBoxW(hWnd, std::wstring(text ? text : L""), std::wstring(caption ? caption : L""), type);
}

} // namespace mfc_utils

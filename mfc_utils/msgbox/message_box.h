// mfc_utils::MessageBoxW: the library's message box, with the system box's arguments and results.
#pragma once

#include <windows.h>

#include <string>

#include <mfc_utils/mfc_utils_api.h>

namespace mfc_utils {

// Shows the box modally over `hWnd` and returns the command identifier that ended it
// (IDOK, IDCANCEL, IDYES, ...), or -1 when the dialog could not be created. `type`
// takes the system box's button set, icon, default button and MB_HELP flags.
MFC_UTILS_API int MessageBoxW(HWND hWnd, const std::wstring& text, const std::wstring& caption,
                              unsigned int type);

// The same; a null text or caption counts as empty.
MFC_UTILS_API int MessageBoxW(HWND hWnd, const wchar_t* text, const wchar_t* caption, unsigned int type);

} // namespace mfc_utils

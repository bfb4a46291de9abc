// Conversions between wide and narrow text: to_ansi_string, multibyte_to_wide.
#pragma once

#include <string>
#include <mfc_utils/mfc_utils_api.h>

namespace utils {

// `text` in the thread's ANSI code page, as exception messages carry it. A failed
// conversion raises ATL::CAtlException with the last Win32 error, a failed allocation
// with E_OUTOFMEMORY.
MFC_UTILS_API std::string to_ansi_string(const std::wstring& text);

// `text` read in `codepage`; empty when the conversion fails.
MFC_UTILS_API std::wstring multibyte_to_wide(const std::string& text, unsigned int codepage);

} // namespace utils

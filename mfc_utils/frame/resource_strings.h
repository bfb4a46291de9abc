// Strings of the library's string table: load_resource_string, format_resource_string.
#pragma once

#include <string>
#include <vector>
#include <mfc_utils/mfc_utils_api.h>

namespace utils {

// The text of string `id`, looked up inside the library context (the resource module
// first, then the library); empty when there is no such string.
MFC_UTILS_API std::wstring load_resource_string(unsigned int id);

// The text of string `id` with %1 ... %9 replaced by args[0] ... args[8]; empty when the
// string is missing or empty, whatever the arguments.
MFC_UTILS_API std::wstring format_resource_string(unsigned int id,
                                                  const std::vector<const wchar_t*>& args);
MFC_UTILS_API std::wstring format_resource_string(unsigned int id, const std::wstring& arg);

} // namespace utils

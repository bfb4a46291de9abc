/*
 * Loads strings inside the library context and copies them out as std::wstring; both formatting
 * overloads get their text through load_resource_string.
 */
#include <mfc_utils/frame/resource_strings.h>

#include <mfc_utils/frame/library_context.h>

namespace {

std::wstring to_wstring(const CString& text)
{
    // The explicit length keeps embedded nulls.
    return std::wstring(text.GetString(), text.GetLength());
}

} // namespace

namespace utils {

std::wstring load_resource_string(unsigned int id)
{
    mfc_utils::library_context_scope in_library;
    CString text;
    text.LoadString(id);
    return to_wstring(text);
}

std::wstring format_resource_string(unsigned int id, const std::vector<const wchar_t*>& args)
{
    const std::wstring text = load_resource_string(id);
    if (text.empty())
        return {};
    // The caller's context is current again here; formatting needs only the loaded text.
    CString result;
    AfxFormatStrings(result, text.c_str(), args.empty() ? nullptr : args.data(),
                     static_cast<int>(args.size()));
    return to_wstring(result);
}

std::wstring format_resource_string(unsigned int id, const std::wstring& arg)
{
    // The pointer stays valid because arg outlives the call.
    return format_resource_string(id, std::vector<const wchar_t*>{arg.c_str()});
}

} // namespace utils

#include <mfc_utils/frame/text_conversion.h>

#include <new>
#include <afxwin.h>
#include <atlexcept.h>

namespace utils {

std::string to_ansi_string(const std::wstring& text)
{
    // A zero-length conversion would report failure; an empty text is no error.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int size = WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, nullptr, 0,
                                         nullptr, nullptr);
    if (size == 0)
        ATL::AtlThrowLastWin32();
    std::string result;
    try {
        result.resize(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        ATL::AtlThrow(E_OUTOFMEMORY);
    }
    if (WideCharToMultiByte(CP_THREAD_ACP, 0, text.data(), length, &result[0], size, nullptr,
                            nullptr) == 0)
        ATL::AtlThrowLastWin32();
    return result;
}

std::wstring multibyte_to_wide(const std::string& text, unsigned int codepage)
{
    // No code page yields more wide characters than it has bytes; should one, the
    // conversion fails for want of room and the result is empty.
    std::wstring buffer(text.size(), L'\0');
    const int length = static_cast<int>(text.size());
    const int converted = MultiByteToWideChar(codepage, 0, text.data(), length, &buffer[0], length);
    buffer.resize(static_cast<size_t>(converted));
    return buffer;
}

} // namespace utils

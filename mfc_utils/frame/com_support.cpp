// The compiler-support functions of <comdef.h> and <comutil.h> that the toolchain declares
// but does not ship: the error raised after a failed method call and the narrow-text
// conversions of _bstr_t (in the ANSI code page). Exported for every module that links
// the library.
#include <new>
#include <comdef.h>

namespace {

bool supports_error_info(IUnknown* object, REFIID iid)
{
    if (!object)
        return false;
    ISupportErrorInfo* support = nullptr;
    if (FAILED(object->QueryInterface(IID_ISupportErrorInfo, reinterpret_cast<void**>(&support)))
        || !support)
        return false;
    const bool supported = support->InterfaceSupportsErrorInfo(iid) == S_OK;
    support->Release();
    return supported;
}

[[noreturn]] void raise_win32_error(DWORD error)
{
    throw _com_error(HRESULT_FROM_WIN32(error));
}

} // namespace

__declspec(dllexport) void WINAPI _com_issue_errorex(HRESULT hr, IUnknown* object, REFIID iid)
{
    IErrorInfo* info = nullptr;
    if (supports_error_info(object, iid) && GetErrorInfo(0, &info) != S_OK)
        info = nullptr;
    throw _com_error(hr, info);  // the exception takes over the reference
}

namespace _com_util {

__declspec(dllexport) BSTR WINAPI ConvertStringToBSTR(const char* text)
{
    if (!text)
        return nullptr;
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length == 0)
        raise_win32_error(GetLastError());
    // _bstr_t reports a null result as E_OUTOFMEMORY.
    BSTR result = SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
    if (result && MultiByteToWideChar(CP_ACP, 0, text, -1, result, length) == 0) {
        const DWORD error = GetLastError();
        SysFreeString(result);
        raise_win32_error(error);
    }
    return result;
}

__declspec(dllexport) char* WINAPI ConvertBSTRToString(BSTR text)
{
    if (!text)
        return nullptr;
    // The whole BSTR, embedded nulls included, and its terminator.
    const int length = static_cast<int>(SysStringLen(text)) + 1;
    const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (size == 0)
        raise_win32_error(GetLastError());
    char* result = new (std::nothrow) char[size];  // _bstr_t frees it with delete[]
    if (!result)
        throw _com_error(E_OUTOFMEMORY);
    if (WideCharToMultiByte(CP_ACP, 0, text, length, result, size, nullptr, nullptr) == 0) {
        const DWORD error = GetLastError();
        delete[] result;
        raise_win32_error(error);
    }
    return result;
}

} // namespace _com_util

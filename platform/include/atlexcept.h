// ATL::CAtlException, ATL::AtlThrow, ATL::AtlThrowLastWin32.
#pragma once
#include <windows.h>

namespace ATL {

class CAtlException {
public:
    explicit CAtlException(HRESULT hr = E_FAIL) noexcept : m_hr(hr) {}
    operator HRESULT() const noexcept { return m_hr; }

    HRESULT m_hr;
};

[[noreturn]] inline void AtlThrow(HRESULT hr) { throw CAtlException(hr); }

// The calling thread's last Win32 error as an HRESULT; E_FAIL when none is set.
[[noreturn]] inline void AtlThrowLastWin32()
{
    const DWORD error = ::GetLastError();
    AtlThrow(error != ERROR_SUCCESS ? HRESULT_FROM_WIN32(error) : E_FAIL);
}

}  // namespace ATL

/*
 * Turns failed HRESULTs and null pointers into _com_error exceptions, so callers need no checks of
 * their own.
 */
#include <mfc_utils/frame/com_errors.h>

namespace utils {

bool check_interface_request(HRESULT hr)
{
    // Tested before FAILED, which holds for E_NOINTERFACE too and would throw.
    if (hr == E_NOINTERFACE)
        return false;
    if (FAILED(hr))
        _com_issue_error(hr);
    return true;
}

void check_method_call(HRESULT hr, IUnknown* object, REFIID iid)
{
    if (FAILED(hr))
        _com_issue_errorex(hr, object, iid);
}

void check_pointer(const IUnknown* object)
{
    if (!object)
        _com_issue_error(E_POINTER);
}

} // namespace utils

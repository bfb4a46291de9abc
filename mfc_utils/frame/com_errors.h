// How a failed COM call becomes _com_error: check_interface_request, check_method_call,
// check_pointer, query_interface.
#pragma once

#include <comdef.h>
#include <mfc_utils/mfc_utils_api.h>

namespace utils {

// The outcome of creating an object or asking one for an interface: true on success,
// false for E_NOINTERFACE (a missing interface is an answer, not an error); any other
// failure raises _com_error with that HRESULT and no error object.
MFC_UTILS_API bool check_interface_request(HRESULT hr);

// The outcome of a method called through `object`, an interface pointer of type `iid`: a
// failure raises _com_error carrying the thread's error object when `object` declares
// through ISupportErrorInfo that `iid` reports errors that way, and none otherwise.
MFC_UTILS_API void check_method_call(HRESULT hr, IUnknown* object, REFIID iid);

// A method that must be called through `object` raises _com_error(E_POINTER) when it is null.
MFC_UTILS_API void check_pointer(const IUnknown* object);

// `object` asked for the interface of `SmartPtr` (a _com_ptr_t): null for a null object or
// a missing interface; any other failure raises _com_error.
template <class SmartPtr>
SmartPtr query_interface(IUnknown* object)
{
    SmartPtr result;
    if (object) {
        typename SmartPtr::Interface* found = nullptr;
        if (check_interface_request(object->QueryInterface(SmartPtr::GetIID(),
                                                           reinterpret_cast<void**>(&found))))
            result.Attach(found);
    }
    return result;
}

} // namespace utils

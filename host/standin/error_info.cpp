// The stand-in error object.
#include <string>

#include "host_standin.h"
#include "standin_object.h"

namespace host_standin {

namespace {

class error_info : public standin_object, public IErrorInfo {
public:
    // A null description is stored as an empty string, so GetDescription then yields a zero-length
    // BSTR and not an error.
    explicit error_info(const wchar_t* description)
        : standin_object(L"error info"), m_description(description ? description : L"") {}

    STANDIN_IUNKNOWN

    HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override { return answer(3, guid, GUID_NULL); }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override { return text(4, source, L"host stand-in"); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override
    {
        return text(5, description, m_description.c_str());
    }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* help_file) override { return text(6, help_file, L""); }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* context) override { return answer(7, context, DWORD{0}); }

private:
    template <class T>
    HRESULT answer(unsigned slot, T* out, T value)
    {
        // The planned failure comes before the null check: a call set to fail returns its HRESULT
        // even when `out` is null, and leaves `*out` as it was.
        if (const HRESULT failure = enter(IID_IErrorInfo, slot))
            return failure;
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    // Gives the caller a new BSTR to free with SysFreeString. An empty text still allocates a
    // zero-length BSTR, so a null result from SysAllocString means that memory ran out.
    HRESULT text(unsigned slot, BSTR* out, const wchar_t* value)
    {
        if (const HRESULT failure = enter(IID_IErrorInfo, slot))
            return failure;
        if (!out)
            return E_POINTER;
        *out = SysAllocString(value);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

    // Returns the pointer without a reference, because standin_object::query adds it. IUnknown and
    // ISupportErrorInfo are answered there before this is asked.
    void* find(REFIID iid) override
    {
        return iid == IID_IErrorInfo ? static_cast<IErrorInfo*>(this) : nullptr;
    }

    std::wstring m_description;
};

} // namespace

IErrorInfo* new_error_info(const wchar_t* description)
{
    return new error_info(description);
}

} // namespace host_standin

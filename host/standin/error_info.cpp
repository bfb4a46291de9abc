// The stand-in error object.
#include <string>

#include "host_standin.h"
#include "standin_object.h"

namespace host_standin {

namespace {

class error_info : public standin_object, public IErrorInfo {
public:
    explicit error_info(const wchar_t* description)
        : standin_object(L"error info"), m_description(description ? description : L"") {}

    STANDIN_IUNKNOWN

    HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override { return answer(guid, GUID_NULL); }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override { return text(source, L"host stand-in"); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override
    {
        return text(description, m_description.c_str());
    }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* help_file) override { return text(help_file, L""); }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* context) override { return answer(context, DWORD{0}); }

private:
    template <class T>
    static HRESULT answer(T* out, T value)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    static HRESULT text(BSTR* out, const wchar_t* value)
    {
        if (!out)
            return E_POINTER;
        *out = SysAllocString(value);
        return *out ? S_OK : E_OUTOFMEMORY;
    }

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

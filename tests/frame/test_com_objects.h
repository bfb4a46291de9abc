// COM objects of the test's own: ITestService, ITestMissing, test_service, test_error_info.
#pragma once

#include <string>
#include <comdef.h>

// An interface whose one method returns the result it is given.
struct ITestService : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Run(HRESULT outcome) = 0;
};
__CRT_UUID_DECL(ITestService, 0x6a3c2f10, 0x51d4, 0x4c7e, 0x9b, 0x21, 0x3e, 0x5f, 0x70, 0x88, 0xa1, 0x42)
_COM_SMARTPTR_TYPEDEF(ITestService, __uuidof(ITestService));

// An interface that no test object has.
struct ITestMissing : public IUnknown {
};
__CRT_UUID_DECL(ITestMissing, 0x6a3c2f11, 0x51d4, 0x4c7e, 0x9b, 0x21, 0x3e, 0x5f, 0x70, 0x88, 0xa1, 0x42)
_COM_SMARTPTR_TYPEDEF(ITestMissing, __uuidof(ITestMissing));

// A service on the test's stack: its reference count starts at 1, the test's own, and
// nothing deletes it. It may offer ISupportErrorInfo, naming one interface that reports
// errors through error objects, and may fail the query for one interface.
class test_service : public ITestService, public ISupportErrorInfo {
public:
    test_service(bool offers_error_support, const IID& reporting_interface);

    IUnknown* unknown() { return static_cast<ITestService*>(this); }
    ULONG references() const { return m_references; }
    void fail_queries_for(const IID& iid, HRESULT failure);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Run(HRESULT outcome) override;
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID iid) override;

private:
    ULONG m_references = 1;
    bool m_offers_error_support;
    IID m_reporting_interface;
    IID m_failing_interface = GUID_NULL;
    HRESULT m_query_failure = S_OK;
};

// An error object with a description, counted like test_service.
class test_error_info : public IErrorInfo {
public:
    explicit test_error_info(const wchar_t* description);

    ULONG references() const { return m_references; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override;
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) override;
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) override;
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* help_file) override;
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* help_context) override;

private:
    ULONG m_references = 1;
    std::wstring m_description;
};

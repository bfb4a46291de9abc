/*
 * Implements two COM objects whose answers a test sets in advance, and whose reference counts it
 * can read to find unbalanced calls. test_service answers interface queries, returns from Run the
 * result it was given, and says whether an interface reports through error objects.
 * test_error_info supplies the description it was built with. In both, a successful query adds a
 * reference that the caller must release.
 */
#include "test_com_objects.h"

test_service::test_service(bool offers_error_support, const IID& reporting_interface)
    : m_offers_error_support(offers_error_support), m_reporting_interface(reporting_interface)
{
}

void test_service::fail_queries_for(const IID& iid, HRESULT failure)
{
    m_failing_interface = iid;
    m_query_failure = failure;
}

HRESULT test_service::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    // Checked first, so a failure set for a supported interface, even IUnknown, wins over the
    // normal answer.
    if (iid == m_failing_interface)
        return m_query_failure;
    // Both bases contain an IUnknown. Identity in COM needs one fixed pointer, so this goes
    // through ITestService, as unknown() does.
    if (iid == IID_IUnknown || iid == __uuidof(ITestService))
        *object = static_cast<ITestService*>(this);
    else if (iid == IID_ISupportErrorInfo && m_offers_error_support)
        *object = static_cast<ISupportErrorInfo*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG test_service::AddRef()
{
    return ++m_references;
}

ULONG test_service::Release()
{
    return --m_references;
}

HRESULT test_service::Run(HRESULT outcome)
{
    return outcome;
}

HRESULT test_service::InterfaceSupportsErrorInfo(REFIID iid)
{
    // S_FALSE is also a success code, so a caller must compare with S_OK and not use SUCCEEDED.
    return iid == m_reporting_interface ? S_OK : S_FALSE;
}

test_error_info::test_error_info(const wchar_t* description) : m_description(description)
{
}

HRESULT test_error_info::QueryInterface(REFIID iid, void** object)
{
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IErrorInfo)
        return E_NOINTERFACE;
    *object = static_cast<IErrorInfo*>(this);
    AddRef();
    return S_OK;
}

ULONG test_error_info::AddRef()
{
    return ++m_references;
}

ULONG test_error_info::Release()
{
    return --m_references;
}

HRESULT test_error_info::GetGUID(GUID* guid)
{
    *guid = __uuidof(ITestService);
    return S_OK;
}

HRESULT test_error_info::GetSource(BSTR* source)
{
    *source = SysAllocString(L"test_service");
    return S_OK;
}

// Each call allocates a new string, which the caller must free with SysFreeString.
HRESULT test_error_info::GetDescription(BSTR* description)
{
    *description = SysAllocString(m_description.c_str());
    return S_OK;
}

HRESULT test_error_info::GetHelpFile(BSTR* help_file)
{
    *help_file = nullptr;
    return S_OK;
}

HRESULT test_error_info::GetHelpContext(DWORD* help_context)
{
    *help_context = 0;
    return S_OK;
}

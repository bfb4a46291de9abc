// The stand-in as an ordinary in-process server: once DllRegisterServer has run, the
// library reaches its unit classes through the registry.
#include <gtest/gtest.h>
#include <mfc_utils/mfc_utils.h>

#include <host_interfaces.h>
#include <host_standin.h>

#include "import_patch.h"

namespace {

// Finds the entry point by name in the DLL already loaded in this process. A missing export
// becomes a failure code, so the caller's check reports it and no null pointer is called.
HRESULT call_entry(const char* name)
{
    const auto entry = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"host_standin.dll"), name)));
    return entry ? entry() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
}

// Asks for IUnknown, which every COM object has, so the result tells whether the class can be
// created and not whether some interface is missing.
HRESULT creation_result(const CLSID& clsid)
{
    IUnknown* created = nullptr;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&created));
    if (created)
        created->Release();
    return hr;
}

// The three replacements keep the exact signature and calling convention of the functions they
// displace. Registry functions return their error code directly, so the last error need not be
// set.
LONG WINAPI refused_create(HKEY, LPCWSTR, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES, PHKEY, LPDWORD)
{
    return ERROR_ACCESS_DENIED;
}

LONG WINAPI refused_open(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY)
{
    return ERROR_ACCESS_DENIED;
}

LONG WINAPI refused_set(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD)
{
    return ERROR_ACCESS_DENIED;
}

} // namespace

TEST(StandInRegistration, RegisteredTheClassesServeTheLibrary)
{
    host_standin::reset();
    // Starts from an unregistered state. Unregistering has to succeed even when there is nothing
    // to remove.
    ASSERT_EQ(call_entry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::LinearUnit)), REGDB_E_CLASSNOTREG);

    // Leaves the registry as it found it, also when an assertion ends the test early.
    struct unregister_at_exit {
        ~unregister_at_exit() { call_entry("DllUnregisterServer"); }
    } cleanup;
    // The clean-up object already exists at this point, so a registration that fails halfway is
    // undone too.
    ASSERT_EQ(call_entry("DllRegisterServer"), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::LinearUnit)), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::AngularUnit)), S_OK);
    // The unit is created through the registry entries and its code is read back from its size.
    EXPECT_EQ(utils::units_gettype(utils::create_unit(esriSystem::esriFeet)), esriSystem::esriFeet);
    EXPECT_EQ(utils::units_gettype(utils::create_unit(esriSystem::esriDecimalDegrees)), esriSystem::esriDecimalDegrees);

    EXPECT_EQ(call_entry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::AngularUnit)), REGDB_E_CLASSNOTREG);
}

// Each registry write that registration makes can be refused; regsvr32 must hear of it.
TEST(StandInRegistration, RefusedRegistryWriteIsReported)
{
    const struct {
        const char* function;
        void* replacement;
    } cases[] = {
        {"RegCreateKeyExW", reinterpret_cast<void*>(&refused_create)},
        {"RegOpenKeyExW", reinterpret_cast<void*>(&refused_open)},
        {"RegSetValueExW", reinterpret_cast<void*>(&refused_set)},
    };
    struct unregister_at_exit {
        ~unregister_at_exit() { call_entry("DllUnregisterServer"); }
    } cleanup;
    for (const auto& c : cases) {
        // Declared outside the block so that the result outlives the patch, which ends before the
        // check and the unregistering.
        HRESULT hr;
        {
            const test_support::ImportPatch refused = test_support::patch_import(
                GetModuleHandleW(L"host_standin.dll"), "advapi32.dll", c.function, c.replacement);
            hr = call_entry("DllRegisterServer");
        }
        EXPECT_EQ(hr, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)) << c.function;
        // A refused value may leave keys that were created before it, so every case is cleaned up
        // before the next.
        call_entry("DllUnregisterServer");
    }
}

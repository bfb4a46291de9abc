// The stand-in as an ordinary in-process server: once DllRegisterServer has run, the
// library reaches its unit classes through the registry.
#include <gtest/gtest.h>
#include <mfc_utils/mfc_utils.h>

#include <host_interfaces.h>
#include <host_standin.h>

namespace {

HRESULT call_entry(const char* name)
{
    const auto entry = reinterpret_cast<HRESULT(STDAPICALLTYPE*)()>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"host_standin.dll"), name)));
    return entry ? entry() : HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
}

HRESULT creation_result(const CLSID& clsid)
{
    IUnknown* created = nullptr;
    const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&created));
    if (created)
        created->Release();
    return hr;
}

} // namespace

TEST(StandInRegistration, RegisteredTheClassesServeTheLibrary)
{
    host_standin::reset();
    ASSERT_EQ(call_entry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::LinearUnit)), REGDB_E_CLASSNOTREG);

    // Leaves the registry as it found it, also when an assertion ends the test early.
    struct unregister_at_exit {
        ~unregister_at_exit() { call_entry("DllUnregisterServer"); }
    } cleanup;
    ASSERT_EQ(call_entry("DllRegisterServer"), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::LinearUnit)), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::AngularUnit)), S_OK);
    EXPECT_EQ(utils::units_gettype(utils::create_unit(esriSystem::esriFeet)), esriSystem::esriFeet);
    EXPECT_EQ(utils::units_gettype(utils::create_unit(esriSystem::esriDecimalDegrees)), esriSystem::esriDecimalDegrees);

    EXPECT_EQ(call_entry("DllUnregisterServer"), S_OK);
    EXPECT_EQ(creation_result(__uuidof(esriGeometry::AngularUnit)), REGDB_E_CLASSNOTREG);
}

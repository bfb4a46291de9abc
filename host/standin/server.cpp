// The in-process server: class factory, the DLL's COM entry points, registration in the
// registry and on the calling process.
#include <string>

#include "host_standin.h"
#include "standin_object.h"
#include "units.h"

namespace host_standin {

namespace {

HMODULE g_module = nullptr;
// Net count of LockServer calls over all factories. It outlives the factory that was locked, so
// the DLL stays loaded until the matching unlock.
long g_locks = 0;

template <class Unit>
class unit_factory : public standin_object, public IClassFactory {
public:
    unit_factory() : standin_object(L"class factory") {}

    STANDIN_IUNKNOWN

    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override
    {
        // `*out` is cleared before a planned failure or the aggregation check can return, so each
        // failing path with a valid `out` leaves null.
        if (!out)
            return E_POINTER;
        *out = nullptr;
        if (const HRESULT failure = enter(IID_IClassFactory, 3))
            return failure;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        // The new unit starts with one reference, held here. A successful QueryInterface makes it
        // two and Release brings it back to the caller's one; if the interface is refused, Release
        // takes the count from one to zero and destroys the unit.
        auto* unit = new Unit;
        const HRESULT hr = unit->QueryInterface(iid, out);
        unit->Release();
        return hr;
    }

    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override
    {
        // A planned failure returns before the count changes, so a failed lock needs no unlock.
        if (const HRESULT failure = enter(IID_IClassFactory, 4))
            return failure;
        g_locks += lock ? 1 : -1;
        return S_OK;
    }

private:
    void* find(REFIID iid) override
    {
        return iid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
    }
};

struct served_class {
    const CLSID* clsid;
    const wchar_t* description;
    IClassFactory* (*make_factory)();
};

template <class Unit>
IClassFactory* make_factory()
{
    return new unit_factory<Unit>;
}

// The order matters: g_cookies[i] belongs to served_classes[i]. A further class needs a larger
// g_cookies and a higher loop bound in register_classes.
const served_class served_classes[] = {
    {&__uuidof(esriGeometry::LinearUnit), L"Linear unit (host stand-in)", &make_factory<linear_unit>},
    {&__uuidof(esriGeometry::AngularUnit), L"Angular unit (host stand-in)", &make_factory<angular_unit>},
};

// Registration cookies from CoRegisterClassObject; zero marks a class that is not registered on
// this process.
DWORD g_cookies[2] = {};

std::wstring clsid_key(const CLSID& clsid)
{
    // The braced identifier takes 38 characters and a terminator, 39 in all, so 40 is enough.
    wchar_t text[40];
    StringFromGUID2(clsid, text, 40);
    return std::wstring(L"CLSID\\") + text;
}

// Writes a string value; a null `name` sets the key's default value. The byte count includes the
// terminator, as REG_SZ requires: "Apartment" is (9 + 1) * 2 = 20 bytes.
LONG set_value(HKEY key, const wchar_t* name, const std::wstring& value)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

HRESULT register_class(const served_class& served, const std::wstring& module_path)
{
    HKEY key = nullptr;
    // Creating InprocServer32 also creates the class key above it, which is why that key can
    // simply be opened afterwards for the description.
    LONG result = RegCreateKeyExW(HKEY_CLASSES_ROOT, (clsid_key(*served.clsid) + L"\\InprocServer32").c_str(),
                                  0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) {
        result = set_value(key, nullptr, module_path);
        if (result == ERROR_SUCCESS)
            result = set_value(key, L"ThreadingModel", L"Apartment");
        RegCloseKey(key);
    }
    if (result == ERROR_SUCCESS)
        result = RegOpenKeyExW(HKEY_CLASSES_ROOT, clsid_key(*served.clsid).c_str(), 0, KEY_WRITE, &key);
    if (result == ERROR_SUCCESS) {
        result = set_value(key, nullptr, served.description);
        RegCloseKey(key);
    }
    return HRESULT_FROM_WIN32(result);
}

} // namespace

// Can be called again without harm: a class that has a cookie is skipped, so a second call
// registers nothing and returns S_OK.
HRESULT register_classes()
{
    for (size_t i = 0; i < 2; ++i) {
        if (g_cookies[i])
            continue;
        IClassFactory* factory = served_classes[i].make_factory();
        const HRESULT hr = CoRegisterClassObject(*served_classes[i].clsid, factory, CLSCTX_INPROC_SERVER,
                                                 REGCLS_MULTIPLEUSE, &g_cookies[i]);
        factory->Release();   // COM keeps its own reference while registered
        if (FAILED(hr)) {
            // All or nothing: if the second class fails, the first is withdrawn too, even when an
            // earlier call registered it.
            revoke_classes();
            return hr;
        }
    }
    return S_OK;
}

// Clearing each cookie makes a repeated call do nothing and lets register_classes start afresh.
void revoke_classes()
{
    for (DWORD& cookie : g_cookies) {
        if (cookie)
            CoRevokeClassObject(cookie);
        cookie = 0;
    }
}

} // namespace host_standin

using namespace host_standin;

extern "C" {

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

// Each request makes a new factory. Its own reference is dropped after QueryInterface, so the
// caller's is the only one left, or the factory is gone if `iid` was refused.
__declspec(dllexport) HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    for (const served_class& served : served_classes) {
        if (*served.clsid == clsid) {
            IClassFactory* factory = served.make_factory();
            const HRESULT hr = factory->QueryInterface(iid, out);
            factory->Release();
            return hr;
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// Factories count as live objects, so the classes registered by register_classes hold the answer
// at S_FALSE until revoke_classes releases them.
__declspec(dllexport) HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return live_object_count() == 0 && g_locks == 0 ? S_OK : S_FALSE;
}

// The usual registration under HKEY_CLASSES_ROOT (regsvr32 host_standin.dll).
__declspec(dllexport) HRESULT STDAPICALLTYPE DllRegisterServer()
{
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(g_module, path, MAX_PATH);
    // A length of MAX_PATH means that the path was cut off; registering it would point COM at a
    // file that does not exist.
    if (length == 0 || length == MAX_PATH)
        return HRESULT_FROM_WIN32(GetLastError());
    for (const served_class& served : served_classes) {
        const HRESULT hr = register_class(served, path);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

__declspec(dllexport) HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    HRESULT outcome = S_OK;
    for (const served_class& served : served_classes) {
        const LONG result = RegDeleteTreeW(HKEY_CLASSES_ROOT, clsid_key(*served.clsid).c_str());
        // A key that is already missing counts as removed. Another error is kept while the loop
        // goes on, so one failure does not stop the other class from being removed; the last error
        // is returned.
        if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND)
            outcome = HRESULT_FROM_WIN32(result);
    }
    return outcome;
}

} // extern "C"

/*
 * Patches the library's import of GetProcAddress so that its lookup of GetDpiForWindow finds a
 * stub returning g_dpi, a global that the constructor and set() change.
 */
#include "dpi_stub.h"

#include <cstring>

namespace test_support {
namespace {

UINT g_dpi = 96;
FARPROC(WINAPI* g_realGetProcAddress)(HMODULE, LPCSTR) = nullptr;

UINT WINAPI StubDpiForWindow(HWND) { return g_dpi; }

FARPROC WINAPI StubGetProcAddress(HMODULE module, LPCSTR name)
{
    // A name of 0xFFFF or less is an ordinal, not a pointer, so strcmp must not read it.
    if (reinterpret_cast<ULONG_PTR>(name) > 0xFFFF && std::strcmp(name, "GetDpiForWindow") == 0)
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&StubDpiForWindow));
    return g_realGetProcAddress(module, name);
}

} // namespace

UINT screen_dpi()
{
    HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return static_cast<UINT>(dpi);
}

// MulDiv rounds to nearest: 3 pixels at 144 DPI give 4.5, hence 5.
int at_dpi(int n, UINT dpi) { return ::MulDiv(n, static_cast<int>(dpi), 96); }
int scaled(int n) { return at_dpi(n, screen_dpi()); }

DpiStub::DpiStub(UINT dpi)
    : m_patch(::GetModuleHandleW(L"mfc_utils.dll"), "KERNEL32.dll", "GetProcAddress",
              reinterpret_cast<void*>(&StubGetProcAddress))
{
    g_realGetProcAddress = m_patch.original_as<FARPROC(WINAPI*)(HMODULE, LPCSTR)>();
    g_dpi = dpi;
}

DpiStub::~DpiStub() = default;

void DpiStub::set(UINT dpi) { g_dpi = dpi; }

} // namespace test_support

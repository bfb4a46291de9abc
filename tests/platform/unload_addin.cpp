// An add-in that uses the framework's temporary wrappers; its host loads and unloads it.
#include <afxwin.h>

extern "C" __declspec(dllexport) void UseTemporaryWrappers()
{
    CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    HDC screen = ::GetDC(nullptr);
    CDC::FromHandle(screen);
    ::ReleaseDC(nullptr, screen);
}

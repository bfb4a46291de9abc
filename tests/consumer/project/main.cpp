// A caller of the installed package: the umbrella header, a framework window object and
// a library call that crosses into the library's resources.
#include <mfc_utils/mfc_utils.h>
#include <cstdio>

int main()
{
    CWnd* desktop = CWnd::FromHandle(::GetDesktopWindow());
    const bool units_ok = utils::units_description(esriSystem::esriMeters) == L"Meters";
    std::puts(desktop && units_ok ? "consumer: ok" : "consumer: FAILED");
    return desktop && units_ok ? 0 : 1;
}

/* Code that must never run when the module is only a source of resources: it leaves a
   mark in the process's environment. */
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
{
    (void)instance;
    (void)reserved;
    if (reason == DLL_PROCESS_ATTACH)
        SetEnvironmentVariableW(L"FAKE_HELP_PROGRAM_RAN", L"1");
    return TRUE;
}

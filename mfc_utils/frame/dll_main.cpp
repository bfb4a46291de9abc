// Loading and unloading the library: the framework is brought up and taken down for the
// library's instance inside the library context; the caller's context is left current.
#include <mfc_utils/frame/library_context.h>

namespace {

AFX_EXTENSION_MODULE extension_module = {};
bool attached = false;

bool attach(HINSTANCE instance)
{
    mfc_utils::library_context_scope in_library;
    wchar_t empty_command_line[] = L"";
    if (!AfxWinInit(instance, nullptr, empty_command_line, 0)) {
        AfxWinTerm();
        return false;
    }
    CWinApp* app = AfxGetApp();
    if (!app->InitInstance()) {
        app->ExitInstance();
        AfxWinTerm();
        return false;
    }
    // The library's own module joins the context's resource chain, so a resource missing
    // from an override module is still found; AfxTermExtensionModule deletes the entry.
    AfxInitExtensionModule(extension_module, instance);
    new CDynLinkLibrary(extension_module);
    return true;
}

void detach()
{
    mfc_utils::library_context_scope in_library;
    AfxGetApp()->ExitInstance();
    AfxDeleteTempMaps();
    AfxWinTerm();
    AfxTermExtensionModule(extension_module);
}

void end_thread(HINSTANCE instance)
{
    mfc_utils::library_context_scope in_library;
    AfxTermThread(instance);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        attached = attach(instance);
        return attached;
    case DLL_PROCESS_DETACH:
        // The loader also sends this after a failed attach, which cleaned up already.
        if (attached)
            detach();
        break;
    case DLL_THREAD_DETACH:
        end_thread(instance);
        break;
    }
    return TRUE;
}

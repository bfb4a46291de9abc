// AFX_MODULE_STATE, AFX_MAINTAIN_STATE2, AFX_MANAGE_STATE, AFX_EXTENSION_MODULE,
// CDynLinkLibrary, the resource look-up functions and the framework's start and end.
#pragma once
#include <windows.h>
#include "afxver_.h"

class CWinApp;
class CWnd;

// One module's framework context. Each module (the program, a library) keeps one;
// which one is current is kept per thread. The resource chain of a state is the list
// of the CDynLinkLibrary objects created while it was current.
struct AFX_MODULE_STATE {
    constexpr AFX_MODULE_STATE() noexcept = default;
    AFX_MODULE_STATE(const AFX_MODULE_STATE&) = delete;
    AFX_MODULE_STATE& operator=(const AFX_MODULE_STATE&) = delete;

    HINSTANCE m_hCurrentInstanceHandle = nullptr;
    HINSTANCE m_hCurrentResourceHandle = nullptr;
    LPCWSTR m_lpszCurrentAppName = nullptr;
    CWinApp* m_pCurrentWinApp = nullptr;
};

// The calling thread's current state; the process's base state (instance and resource
// module: the executable) while the thread has set none.
AFX_PLATFORM_API AFX_MODULE_STATE* AFXAPI AfxGetModuleState();
// Makes pNewState current on the calling thread (null: the base state) and returns the
// state that was current.
AFX_PLATFORM_API AFX_MODULE_STATE* AFXAPI AfxSetModuleState(AFX_MODULE_STATE* pNewState);

// Makes a module state current for the lifetime of the object; the destructor restores
// the previous one, on a normal exit and when an exception leaves the scope.
class AFX_PLATFORM_API AFX_MAINTAIN_STATE2 {
public:
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState);
    ~AFX_MAINTAIN_STATE2();
    AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
    AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

private:
    AFX_MODULE_STATE* m_pPrevModuleState;
};

#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 _ctlState(p)

AFX_PLATFORM_API HINSTANCE AFXAPI AfxGetInstanceHandle();
AFX_PLATFORM_API HINSTANCE AFXAPI AfxGetResourceHandle();
AFX_PLATFORM_API void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource);
// The current state's resource module when it holds the resource, else the first
// module of its resource chain that does, else the resource module.
AFX_PLATFORM_API HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType);

struct AFX_EXTENSION_MODULE {
    BOOL bInitialized;
    HMODULE hModule;
    HMODULE hResource;
};

AFX_PLATFORM_API BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule);
// Deletes the CDynLinkLibrary objects of state's module, in every resource chain; bAll
// also deletes every other one of the current module state's chain.
AFX_PLATFORM_API void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll = FALSE);

// A module's entry in the resource chain of the module state current at construction.
class AFX_PLATFORM_API CDynLinkLibrary {
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state);
    virtual ~CDynLinkLibrary();
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;

private:
    friend class AfxResourceChain;
    AFX_MODULE_STATE* m_pModuleState;
};

// Starts the framework for the current module state: instance and resource module
// become hInstance, and its application object (if any) takes the arguments.
AFX_PLATFORM_API BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance,
                                        LPWSTR lpCmdLine, int nCmdShow);
// Ends it: unregisters the window classes registered for the current instance.
AFX_PLATFORM_API void AFXAPI AfxWinTerm();
// Frees the calling thread's framework data: its temporary wrappers and, once no
// window object of the thread is left, the rest. The data are shared by all modules, so
// hInstTerm is not looked at.
AFX_PLATFORM_API void AFXAPI AfxTermThread(HINSTANCE hInstTerm = nullptr);

// Module states, the resource chain, extension modules and resource look-up.
#include <afxwin.h>

#include "thread_state.h"

#include <algorithm>
#include <mutex>
#include <vector>

// Every CDynLinkLibrary of the process in creation order; the resource chain of a
// module state is the sub-list of the libraries created while it was current.
class AfxResourceChain {
public:
    // Appending at the end is what keeps the list in creation order, and SearchOrder relies on
    // that order when it lists the libraries of a chain.
    static void Add(CDynLinkLibrary* library)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        Libraries().push_back(library);
    }

    static void Remove(CDynLinkLibrary* library)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto& libraries = Libraries();
        libraries.erase(std::remove(libraries.begin(), libraries.end(), library), libraries.end());
    }

    // The resource module of state, then the resource module of each library of its chain.
    static std::vector<HINSTANCE> SearchOrder(const AFX_MODULE_STATE* state)
    {
        // The state's own module comes first, so its resources win over those of the extension
        // libraries. Handles are copied out, so callers search the modules after the lock is gone.
        std::vector<HINSTANCE> modules{state->m_hCurrentResourceHandle};
        std::lock_guard<std::mutex> lock(Mutex());
        for (const CDynLinkLibrary* library : Libraries())
            if (library->m_pModuleState == state)
                modules.push_back(library->m_hResource);
        return modules;
    }

    // Removes and returns the libraries for which select(library) holds.
    template <class Select>
    static std::vector<CDynLinkLibrary*> Extract(Select select)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto& libraries = Libraries();
        // Stable, so the libraries that stay keep their creation order: with A, B, C and only B
        // selected, the list becomes A, C and B is returned. The objects themselves are not
        // deleted here.
        const auto kept = std::stable_partition(libraries.begin(), libraries.end(),
                                                [&](CDynLinkLibrary* l) { return !select(l); });
        std::vector<CDynLinkLibrary*> extracted(kept, libraries.end());
        libraries.erase(kept, libraries.end());
        return extracted;
    }

    static AFX_MODULE_STATE* StateOf(const CDynLinkLibrary* library) { return library->m_pModuleState; }

private:
    // A function-local static is built on first use, so a CDynLinkLibrary constructed during
    // static initialisation already finds its mutex; the same goes for the list below.
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<CDynLinkLibrary*>& Libraries()
    {
        static std::vector<CDynLinkLibrary*> libraries;
        return libraries;
    }
};

namespace {

AFX_MODULE_STATE* BaseModuleState()
{
    // Built once, on first use. A null name gives the module of the process's executable, which
    // serves as both instance and resource module until AfxSetResourceHandle changes the latter.
    static AFX_MODULE_STATE* const base = [] {
        static AFX_MODULE_STATE state;
        state.m_hCurrentInstanceHandle = ::GetModuleHandleW(nullptr);
        state.m_hCurrentResourceHandle = state.m_hCurrentInstanceHandle;
        return &state;
    }();
    return base;
}

DWORD CurrentStateSlot()
{
    // One slot for the process with a value per thread; a thread that has set no state reads null
    // from it.
    static const DWORD slot = ::TlsAlloc();
    return slot;
}

// The first module of the current state's search order for which found(module) holds.
template <class Found>
HINSTANCE FirstModuleWith(Found found)
{
    for (HINSTANCE module : AfxResourceChain::SearchOrder(AfxGetModuleState()))
        if (found(module))
            return module;
    return nullptr;
}

}  // namespace

// CurrentStateSlot goes on returning the freed index, so this must come after the last use of
// module states.
void afx_detail::ReleaseModuleStateSlot()
{
    ::TlsFree(CurrentStateSlot());
}

AFX_MODULE_STATE* AFXAPI AfxGetModuleState()
{
    auto* state = static_cast<AFX_MODULE_STATE*>(::TlsGetValue(CurrentStateSlot()));
    return state != nullptr ? state : BaseModuleState();
}

AFX_MODULE_STATE* AFXAPI AfxSetModuleState(AFX_MODULE_STATE* pNewState)
{
    // Never null: a thread without a state of its own reports the base state. Passing null as
    // pNewState puts the thread back on the base state.
    AFX_MODULE_STATE* previous = AfxGetModuleState();
    ::TlsSetValue(CurrentStateSlot(), pNewState);
    return previous;
}

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* pModuleState)
    : m_pPrevModuleState(AfxSetModuleState(pModuleState))
{
}

// Restores the state found at construction, so nested guards must end in reverse order and on the
// thread that made them.
AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_pPrevModuleState); }

HINSTANCE AFXAPI AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }

HINSTANCE AFXAPI AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }

void AFXAPI AfxSetResourceHandle(HINSTANCE hInstResource)
{
    // The handle is stored in the state, not per thread, so it changes for each thread on which
    // this state is current.
    AfxGetModuleState()->m_hCurrentResourceHandle = hInstResource;
}

HINSTANCE AFXAPI AfxFindResourceHandle(LPCWSTR lpszName, LPCWSTR lpszType)
{
    const HINSTANCE found = FirstModuleWith(
        [&](HINSTANCE module) { return ::FindResourceW(module, lpszName, lpszType) != nullptr; });
    // A resource found nowhere still yields the state's own module, so the result does not tell
    // whether the look-up succeeded.
    return found != nullptr ? found : AfxGetResourceHandle();
}

BOOL CString::LoadString(UINT nID)
{
    // A module may hold the string-table block of nID without nID itself (length 0),
    // so each module is asked for the string, not for its block.
    const wchar_t* text = nullptr;
    int length = 0;
    FirstModuleWith([&](HINSTANCE module) {
        // With a buffer size of 0, LoadStringW stores a pointer to the resource text itself in
        // `text` and returns its length. That text need not end in a null, hence the explicit
        // length passed to Assign.
        length = ::LoadStringW(module, nID, reinterpret_cast<LPWSTR>(&text), 0);
        return length > 0;
    });
    if (length <= 0 || text == nullptr) {
        Empty();
        return FALSE;
    }
    Assign(text, length);
    return TRUE;
}

BOOL AFXAPI AfxInitExtensionModule(AFX_EXTENSION_MODULE& state, HMODULE hModule)
{
    state.hModule = hModule;
    state.hResource = hModule;
    state.bInitialized = TRUE;
    return TRUE;
}

void AFXAPI AfxTermExtensionModule(AFX_EXTENSION_MODULE& state, BOOL bAll)
{
    const AFX_MODULE_STATE* current = AfxGetModuleState();
    const HMODULE module = state.hModule;
    // Libraries made from this module go whatever their state; with bAll, so do those created
    // while the current state was active, whichever module they came from.
    const auto doomed = AfxResourceChain::Extract([&](const CDynLinkLibrary* library) {
        return library->m_hModule == module ||
               (bAll && AfxResourceChain::StateOf(library) == current);
    });
    // Deleted only after Extract has let go of the mutex: the destructor calls Remove, which locks
    // it again, and std::mutex is not recursive. Remove then finds nothing to erase. The libraries
    // must have been created with new.
    for (CDynLinkLibrary* library : doomed)
        delete library;
    state.bInitialized = FALSE;
}

CDynLinkLibrary::CDynLinkLibrary(AFX_EXTENSION_MODULE& state)
    : m_hModule(state.hModule), m_hResource(state.hResource), m_pModuleState(AfxGetModuleState())
{
    // The library joins the chain of the state current at this moment, so the intended state must
    // be set before construction.
    AfxResourceChain::Add(this);
}

CDynLinkLibrary::~CDynLinkLibrary() { AfxResourceChain::Remove(this); }

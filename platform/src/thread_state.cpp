// The per-thread framework data and the DLL's entry point that frees it.
#include "thread_state.h"
#include "diagnostics.h"
#include "gdi_handle_map.h"

namespace afx_detail {
namespace {

DWORD ThreadStateSlot()
{
    static const DWORD slot = ::TlsAlloc();
    return slot;
}

}  // namespace

ThreadState* PeekThreadState()
{
    return static_cast<ThreadState*>(::TlsGetValue(ThreadStateSlot()));
}

ThreadState& GetThreadState()
{
    ThreadState* state = PeekThreadState();
    if (state == nullptr) {
        state = new ThreadState;
        ::TlsSetValue(ThreadStateSlot(), state);
    }
    return *state;
}

void ReleaseThreadStateSlot()
{
    ::TlsFree(ThreadStateSlot());
}

void FreeThreadState()
{
    ThreadState* state = PeekThreadState();
    if (state == nullptr)
        return;
    // Deleting temporary wrappers can reach the state again; detach it first.
    ::TlsSetValue(ThreadStateSlot(), nullptr);
    delete state;
}

}  // namespace afx_detail

void AFXAPI AfxTermThread(HINSTANCE)
{
    AfxDeleteTempMaps();
    afx_detail::ThreadState* state = afx_detail::PeekThreadState();
    if (state != nullptr && state->Releasable())
        afx_detail::FreeThreadState();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved)
{
    // At process exit (reserved != null) nothing needs freeing. The GDI wrappers' own
    // per-thread tables free themselves when a thread ends, as long as the framework is
    // loaded; when it is unloaded, those of every thread go with it.
    const bool unloading = reason == DLL_PROCESS_DETACH && reserved == nullptr;
    if (reason == DLL_THREAD_DETACH || unloading)
        afx_detail::FreeThreadState();
    if (unloading) {
        afx_detail::ReleaseGdiObjectTemporaries();
        afx_detail::ReleaseDcTemporaries();
        afx_detail::ReleaseThreadStateSlot();
        afx_detail::ReleaseModuleStateSlot();
    }
    return TRUE;
}

size_t AFXAPI AfxTempWindowCount()
{
    const afx_detail::ThreadState* state = afx_detail::PeekThreadState();
    return state != nullptr ? state->windows.TemporaryCount() : 0;
}

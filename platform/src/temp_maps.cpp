// AfxDeleteTempMaps: frees the calling thread's temporary wrappers of every kind.
#include <afxwin.h>
#include "diagnostics.h"
#include "gdi_handle_map.h"
#include "thread_state.h"

#include <atomic>

namespace afx_detail {
namespace {

// Counting starts at 1, so a mark of 0 lies below every serial handed out and selects all
// wrappers.
std::atomic<TemporarySerial> g_nextSerial{1};

}  // namespace

TemporarySerial TemporaryMark() { return g_nextSerial.load(); }

// The atomic increment gives each caller a different serial, even across threads.
TemporarySerial NextTemporarySerial() { return g_nextSerial++; }

void DeleteTempMapsSince(TemporarySerial mark)
{
    // Peeking avoids creating a state for a thread that has none just to clean it.
    if (ThreadState* state = PeekThreadState()) {
        state->windows.DeleteTemporarySince(mark);
        state->menus.DeleteTemporarySince(mark);
    }
    // These wrappers are kept outside ThreadState, so they are freed even when the thread has no
    // state.
    DeleteDcTemporariesSince(mark);
    DeleteGdiObjectTemporariesSince(mark);
}

}  // namespace afx_detail

void AFXAPI AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

size_t AFXAPI AfxTempObjectCount()
{
    const afx_detail::ThreadState* state = afx_detail::PeekThreadState();
    const size_t windowsAndMenus =
        state != nullptr ? state->windows.TemporaryCount() + state->menus.TemporaryCount() : 0;
    return windowsAndMenus + afx_detail::DcTemporaryCount() + afx_detail::GdiObjectTemporaryCount();
}

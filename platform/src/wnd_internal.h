// The window procedure, the creation hook and other pieces shared by CWnd's sources.
#pragma once
#include "thread_state.h"

// Reaches the parts of CWnd that the framework's own functions need.
struct AfxWndAccess {
    static void SetSuper(CWnd& wnd, WNDPROC pfnSuper) { wnd.m_pfnSuper = pfnSuper; }
    static WNDPROC Super(const CWnd& wnd) { return wnd.m_pfnSuper; }
};

namespace afx_detail {

// The procedure of every window that an object took over.
LRESULT CALLBACK WindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Runs wnd's WindowProc for one message, with the message kept for Default() and the
// object's release after WM_NCDESTROY.
LRESULT CallWindowObject(CWnd& wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Attaches wnd, calls PreSubclassWindow and takes over the window's procedure.
bool AttachAndSubclass(CWnd& wnd, HWND hWnd);

// Keeps pfnSuper for a window whose object left while a later subclasser still calls our
// procedure.
void OrphanSuper(HWND hWnd, WNDPROC pfnSuper);

// Around a creation call: the next window the thread creates is attached to wnd before
// its first message; false (and nothing to undo) when the hook cannot be installed.
// Unhook tells whether the attachment happened.
bool HookWindowCreate(CWnd& wnd);
bool UnhookWindowCreate(CWnd& wnd);

void SendToDescendants(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam, bool deep,
                       bool onlyPermanent);

}  // namespace afx_detail

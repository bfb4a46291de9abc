// CWnd: handle maps, creation, subclassing, destruction and the window procedure.
#include "wnd_internal.h"

namespace afx_detail {
namespace {

// When an object lets go of a window that somebody subclassed after it, our procedure
// stays in that subclasser's chain; the window's own procedure is kept here so that the
// messages passing through still reach it.
constexpr wchar_t kOrphanedSuperProp[] = L"mfc_platform.orphaned_super";

WNDPROC OrphanedSuper(HWND hWnd)
{
    return reinterpret_cast<WNDPROC>(::GetPropW(hWnd, kOrphanedSuperProp));
}

// What a window procedure returns for a message whose handler threw: creation fails,
// anything else counts as handled.
LRESULT ResultOfFailedHandler(UINT message)
{
    if (message == WM_CREATE)
        return -1;
    return 0;  // WM_NCCREATE: FALSE
}

// After WM_NCDESTROY the object lets go of the window; PostNcDestroy may delete it.
void FinishDestruction(HWND hWnd)
{
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) {
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    ::RemovePropW(hWnd, kOrphanedSuperProp);
}

LRESULT CALLBACK CreationHook(int code, WPARAM wParam, LPARAM lParam)
{
    ThreadState& state = GetThreadState();
    const HHOOK hook = state.hCreateHook;
    if (code == HCBT_CREATEWND && state.pWndInit != nullptr) {
        const HWND hWnd = reinterpret_cast<HWND>(wParam);
        // Input-method windows appear on the thread's first creation; they are not ours.
        if ((::GetClassLongPtrW(hWnd, GCL_STYLE) & CS_IME) == 0) {
            CWnd* pWnd = state.pWndInit;
            state.pWndInit = nullptr;
            // An exception must not unwind through the system's frames: the creation is
            // cancelled instead, and the object stays the one waiting, so that the
            // creating function sees it was never attached.
            bool attached = false;
            try {
                attached = AttachAndSubclass(*pWnd, hWnd);
            } catch (...) {
                ::OutputDebugStringW(L"mfc_platform: exception while attaching a new window\n");
            }
            if (!attached) {
                state.pWndInit = pWnd;
                return 1;
            }
        }
    }
    return ::CallNextHookEx(hook, code, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK WindowProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd != nullptr && AfxWndAccess::Super(*pWnd) != nullptr)
        return CallWindowObject(*pWnd, hWnd, message, wParam, lParam);
    // Reached through a chain that an object already left.
    if (const WNDPROC orphaned = OrphanedSuper(hWnd)) {
        const LRESULT result = ::CallWindowProcW(orphaned, hWnd, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            ::RemovePropW(hWnd, kOrphanedSuperProp);
        return result;
    }
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    return CallWindowObject(*pWnd, hWnd, message, wParam, lParam);
}

LRESULT CallWindowObject(CWnd& wnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const MSG previous = GetThreadState().currentMessage;
    GetThreadState().currentMessage = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT result = 0;
    // An exception must not unwind through the system's frames of the window procedure.
    try {
        result = wnd.WindowProc(message, wParam, lParam);
    } catch (...) {
        ::OutputDebugStringW(L"mfc_platform: exception in a message handler\n");
        result = ResultOfFailedHandler(message);
    }
    GetThreadState().currentMessage = previous;
    if (message == WM_NCDESTROY)
        FinishDestruction(hWnd);
    return result;
}

void SendToDescendants(HWND hWndParent, UINT message, WPARAM wParam, LPARAM lParam, bool deep,
                       bool onlyPermanent)
{
    for (HWND child = ::GetWindow(hWndParent, GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!onlyPermanent)
            ::SendMessageW(child, message, wParam, lParam);
        else if (CWnd* pWnd = CWnd::FromHandlePermanent(child))
            CallWindowObject(*pWnd, child, message, wParam, lParam);
        if (deep)
            SendToDescendants(child, message, wParam, lParam, deep, onlyPermanent);
    }
}

bool AttachAndSubclass(CWnd& wnd, HWND hWnd)
{
    if (!wnd.Attach(hWnd))
        return false;
    try {
        wnd.PreSubclassWindow();
    } catch (...) {
        wnd.Detach();
        throw;
    }
    // Our procedure still sits in the chain of a later subclasser: take that place again
    // rather than subclass on top of it, which would call ourselves for ever.
    if (const WNDPROC orphaned = OrphanedSuper(hWnd)) {
        ::RemovePropW(hWnd, kOrphanedSuperProp);
        AfxWndAccess::SetSuper(wnd, orphaned);
        return true;
    }
    const auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure)));
    if (previous == nullptr) {
        wnd.Detach();
        return false;
    }
    AfxWndAccess::SetSuper(wnd, previous);
    return true;
}

void OrphanSuper(HWND hWnd, WNDPROC pfnSuper)
{
    ::SetPropW(hWnd, kOrphanedSuperProp, reinterpret_cast<HANDLE>(pfnSuper));
}

bool HookWindowCreate(CWnd& wnd)
{
    ThreadState& state = GetThreadState();
    if (state.nCreateDepth == 0) {
        state.hCreateHook = ::SetWindowsHookExW(WH_CBT, &CreationHook, nullptr, ::GetCurrentThreadId());
        if (state.hCreateHook == nullptr)
            return false;
    }
    ++state.nCreateDepth;
    state.pWndInit = &wnd;
    return true;
}

bool UnhookWindowCreate(CWnd& wnd)
{
    ThreadState& state = GetThreadState();
    const bool attached = state.pWndInit != &wnd;
    state.pWndInit = nullptr;
    if (--state.nCreateDepth == 0) {
        ::UnhookWindowsHookEx(state.hCreateHook);
        state.hCreateHook = nullptr;
    }
    return attached;
}

}  // namespace afx_detail

using afx_detail::GetThreadState;
using afx_detail::PeekThreadState;

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::~CWnd()
{
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return GetThreadState().windows.FromHandle(hWnd); }

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    const afx_detail::ThreadState* state = PeekThreadState();
    return state != nullptr && hWnd != nullptr ? state->windows.LookupPermanent(hWnd) : nullptr;
}

void PASCAL CWnd::DeleteTempMap()
{
    if (afx_detail::ThreadState* state = PeekThreadState())
        state->windows.DeleteTemporary();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || FromHandlePermanent(hWndNew) != nullptr)
        return FALSE;
    GetThreadState().windows.SetPermanent(hWndNew, this);
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return nullptr;
    // Give the window its own procedure back. When somebody subclassed it after us, our
    // procedure must stay in their chain and pass the messages on from now on.
    if (m_pfnSuper != nullptr && ::IsWindow(hWnd)) {
        const auto current = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
        if (current == &afx_detail::WindowProcedure)
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        else
            afx_detail::OrphanSuper(hWnd, m_pfnSuper);
    }
    m_pfnSuper = nullptr;
    if (afx_detail::ThreadState* state = PeekThreadState())
        state->windows.RemovePermanent(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

HWND CWnd::GetSafeHwnd() const
{
    // Read through a volatile copy: a null object pointer is allowed here.
    const CWnd* volatile self = this;
    return self != nullptr ? self->m_hWnd : nullptr;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // Messages reach the object through this thread's map, so the window must be ours.
    if (!::IsWindow(hWnd) || ::GetWindowThreadProcessId(hWnd, nullptr) != ::GetCurrentThreadId())
        return FALSE;
    return afx_detail::AttachAndSubclass(*this, hWnd);
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    const HWND hWnd = ::GetDlgItem(pParent->GetSafeHwnd(), static_cast<int>(nID));
    return hWnd != nullptr && SubclassWindow(hWnd);
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, void*)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam)
{
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCTW cs{lpParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth,
                     y, x, static_cast<LONG>(dwStyle), lpszWindowName, lpszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Without the hook the window could not be attached before its first message.
    if (!afx_detail::HookWindowCreate(*this)) {
        PostNcDestroy();
        return FALSE;
    }
    const HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName,
                                        static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx, cs.cy,
                                        cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // A failure after attaching ran WM_NCDESTROY and with it PostNcDestroy.
    if (!afx_detail::UnhookWindowCreate(*this)) {
        // A window that was made but never attached belongs to nobody.
        if (hWnd != nullptr)
            ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    const HWND hWnd = m_hWnd;
    if (hWnd == nullptr)
        return FALSE;
    const bool permanent = FromHandlePermanent(hWnd) == this;
    const BOOL destroyed = ::DestroyWindow(hWnd);
    // A subclassed object was detached by WM_NCDESTROY and may be gone; only an object that
    // never saw that message (attached only, or temporary) still holds the handle.
    if ((destroyed || !::IsWindow(hWnd)) && (!permanent || FromHandlePermanent(hWnd) == this))
        Detach();
    return destroyed;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    const MSG& current = GetThreadState().currentMessage;
    return DefWindowProc(current.message, current.wParam, current.lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const
{
    afx_detail::SendToDescendants(m_hWnd, message, wParam, lParam, bDeep != FALSE,
                                  bOnlyPerm != FALSE);
}

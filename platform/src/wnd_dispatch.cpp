// Message maps: look-up, dispatch to handlers, commands, notifications and reflection;
// CWnd's default handlers.
#include "wnd_internal.h"

#include <windowsx.h>

namespace {

// The seven control-colour messages are numbered without gaps, so two comparisons cover them.
// OnWndMsg uses the test to look them all up as one WM_CTLCOLOR entry, and ReflectChildNotify uses
// it to recognise them on the way to the control.
bool IsCtlColorMessage(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

bool Matches(const AFX_MSGMAP_ENTRY& entry, UINT message, UINT code, UINT id)
{
    if (entry.pnRegisteredMsg != nullptr) {
        // Registered messages live at 0xC000 and above; an unregistered variable is 0.
        return message >= 0xC000 && *entry.pnRegisteredMsg == message;
    }
    // The ID range includes both ends: an entry for 100 to 110 takes 105 and 110 but not 111.
    // Plain messages are looked up with code 0 and id 0, so their entries have to hold zeros
    // there.
    return entry.nMessage == message && entry.nCode == code && entry.nID <= id && id <= entry.nLastID;
}

// The first entry for the message in the map or in one of its bases, most derived first.
const AFX_MSGMAP_ENTRY* FindEntry(const AFX_MSGMAP* map, UINT message, UINT code = 0, UINT id = 0)
{
    for (; map != nullptr; map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        // The array has no count; only the AfxSig_end entry stops this loop.
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->nSig != AfxSig_end; ++entry)
            if (Matches(*entry, message, code, id))
                return entry;
    }
    return nullptr;
}

// Turns the stored generic pointer back into the member pointer type it is to be called through.
// Pmf has to agree with the entry's nSig, since nothing here checks it and a call through another
// type is undefined.
template <class Pmf>
Pmf HandlerOf(const AFX_MSGMAP_ENTRY& entry)
{
    return AfxLoadPmsg<Pmf>(entry.pfn);
}

// The macros sign-extend each half, so a low word of 0xFFF6 becomes x = -10. Points left of or
// above the origin occur on multi-monitor desktops and while the mouse is captured.
CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

CWnd* WindowOf(WPARAM handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }
CWnd* WindowOf(LPARAM handle) { return CWnd::FromHandle(reinterpret_cast<HWND>(handle)); }

CDC* DcOf(WPARAM handle) { return CDC::FromHandle(reinterpret_cast<HDC>(handle)); }

// Calls the window-message handler of entry with the message's parameters unpacked.
LRESULT CallHandler(CWnd& wnd, const AFX_MSGMAP_ENTRY& entry, WPARAM wParam, LPARAM lParam,
                    UINT message)
{
    switch (entry.nSig) {
    case AfxSig_l_w_l:
        return (wnd.*HandlerOf<LRESULT (CWnd::*)(WPARAM, LPARAM)>(entry))(wParam, lParam);
    // The int widens with its sign, so a handler's -1 for WM_CREATE reaches the system as -1 and
    // the creation fails.
    case AfxSig_i_pcs:
        return (wnd.*HandlerOf<int (CWnd::*)(LPCREATESTRUCT)>(entry))(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_v_v:
        (wnd.*HandlerOf<void (CWnd::*)()>(entry))();
        return 0;
    case AfxSig_b_pDC:
        return (wnd.*HandlerOf<BOOL (CWnd::*)(CDC*)>(entry))(DcOf(wParam));
    case AfxSig_v_u_i_i:
        (wnd.*HandlerOf<void (CWnd::*)(UINT, int, int)>(entry))(
            static_cast<UINT>(wParam), static_cast<short>(LOWORD(lParam)),
            static_cast<short>(HIWORD(lParam)));
        return 0;
    case AfxSig_v_i_i:
        (wnd.*HandlerOf<void (CWnd::*)(int, int)>(entry))(static_cast<short>(LOWORD(lParam)),
                                                          static_cast<short>(HIWORD(lParam)));
        return 0;
    case AfxSig_v_b:
        (wnd.*HandlerOf<void (CWnd::*)(BOOL)>(entry))(static_cast<BOOL>(wParam));
        return 0;
    // The hit-test code is sign-extended first, so that HTERROR (-2) arrives as 0xFFFFFFFE, which
    // equals HTERROR cast to UINT, rather than as 0xFFFE.
    case AfxSig_b_pWnd_u_u:
        return (wnd.*HandlerOf<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(entry))(
            WindowOf(wParam), static_cast<UINT>(static_cast<short>(LOWORD(lParam))), HIWORD(lParam));
    case AfxSig_v_u_pt:
        (wnd.*HandlerOf<void (CWnd::*)(UINT, CPoint)>(entry))(static_cast<UINT>(wParam),
                                                              PointOf(lParam));
        return 0;
    // The wheel delta is the signed high word of wParam: 0xFF88 is -120, one notch towards the
    // user. The low word has the key state.
    case AfxSig_b_u_s_pt:
        return (wnd.*HandlerOf<BOOL (CWnd::*)(UINT, short, CPoint)>(entry))(
            GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), PointOf(lParam));
    case AfxSig_v_u_u_u:
        (wnd.*HandlerOf<void (CWnd::*)(UINT, UINT, UINT)>(entry))(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_u_v:
        return (wnd.*HandlerOf<UINT (CWnd::*)()>(entry))();
    case AfxSig_v_pWnd:
        // WM_SETFOCUS and WM_KILLFOCUS carry the other window in wParam, WM_CAPTURECHANGED in lParam.
        (wnd.*HandlerOf<void (CWnd::*)(CWnd*)>(entry))(
            message == WM_CAPTURECHANGED ? WindowOf(lParam) : WindowOf(wParam));
        return 0;
    case AfxSig_v_u_u_pScroll:
        // A scroll bar control comes as the window object of its handle (often a
        // temporary CWnd), typed as the scroll bar class, which adds no data of its own.
        (wnd.*HandlerOf<void (CWnd::*)(UINT, UINT, CScrollBar*)>(entry))(
            LOWORD(wParam), HIWORD(wParam), static_cast<CScrollBar*>(WindowOf(lParam)));
        return 0;
    case AfxSig_v_up:
        (wnd.*HandlerOf<void (CWnd::*)(UINT_PTR)>(entry))(static_cast<UINT_PTR>(wParam));
        return 0;
    // The subtraction turns the message into a CTLCOLOR_ index: WM_CTLCOLORSTATIC, 0x0138, less
    // 0x0132 gives 6, CTLCOLOR_STATIC. This needs the message as sent, not the WM_CTLCOLOR key
    // used for the look-up.
    case AfxSig_hbr_pDC_pWnd_u:
        return reinterpret_cast<LRESULT>((wnd.*HandlerOf<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(entry))(
            DcOf(wParam), WindowOf(lParam), message - WM_CTLCOLORMSGBOX));
    case AfxSig_v_u_pWnd_b:
        (wnd.*HandlerOf<void (CWnd::*)(UINT, CWnd*, BOOL)>(entry))(LOWORD(wParam), WindowOf(lParam),
                                                                   HIWORD(wParam));
        return 0;
    // A hit-test result such as HTTRANSPARENT (-1) comes back as UINT 0xFFFFFFFF. Going through
    // int restores the sign; widened directly in a 64-bit build it would become 4294967295.
    case AfxSig_u_pt:
        return static_cast<LRESULT>(static_cast<int>(
            (wnd.*HandlerOf<UINT (CWnd::*)(CPoint)>(entry))(PointOf(lParam))));
    case AfxSig_v_b_u:
        (wnd.*HandlerOf<void (CWnd::*)(BOOL, UINT)>(entry))(static_cast<BOOL>(wParam),
                                                            static_cast<UINT>(lParam));
        return 0;
    case AfxSig_v_pmmi:
        (wnd.*HandlerOf<void (CWnd::*)(MINMAXINFO*)>(entry))(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case AfxSig_v_i_pdis:
        (wnd.*HandlerOf<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(entry))(
            static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    default:
        // Command, notification and reflection entries never match a plain message.
        return 0;
    }
}

// Command handlers are stored as CCmdTarget members, so the object is viewed as that base to fit
// the pointer type.
void CallCommand(CWnd& wnd, const AFX_MSGMAP_ENTRY& entry)
{
    (static_cast<CCmdTarget&>(wnd).*HandlerOf<void (CCmdTarget::*)()>(entry))();
}

void CallNotify(CWnd& wnd, const AFX_MSGMAP_ENTRY& entry, NMHDR* pHeader, LRESULT* pResult)
{
    (static_cast<CCmdTarget&>(wnd).*HandlerOf<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(entry))(
        pHeader, pResult);
}

bool NotificationsLockedOut(HWND hWnd)
{
    const afx_detail::ThreadState* state = afx_detail::PeekThreadState();
    return state != nullptr && state->hLockoutNotifyWindow == hWnd;
}

// The permanent object of a control that sent this window a notification.
CWnd* NotifyingChild(const CWnd& parent, HWND hWndChild)
{
    // A temporary wrapper is a plain CWnd with no handlers of the control's own, so only permanent
    // objects are asked. The parent itself is ruled out because WM_CTLCOLORDLG names the dialog as
    // its own sender, and the message would be reflected back to it.
    CWnd* child = CWnd::FromHandlePermanent(hWndChild);
    return child != &parent ? child : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Maps of the root classes

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// These entries serve derived classes as well, since FindEntry falls back on them. Reflection of
// colours and owner drawing starts in OnCtlColor and OnDrawItem, so a derived handler for either
// message that does not call the CWnd one keeps it from the control.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_CTLCOLOR()
    ON_WM_DRAWITEM()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

// ---------------------------------------------------------------------------------
// Dispatch

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT result = 0;
    BOOL handled = FALSE;
    // Commands and notifications are looked up by code and ID too, so they take paths of their
    // own. For a command the result is the handled flag itself.
    if (message == WM_COMMAND) {
        handled = OnCommand(wParam, lParam);
        result = handled;
    } else if (message == WM_NOTIFY) {
        handled = OnNotify(wParam, lParam, &result);
    } else {
        // All colour messages share one map entry; the message as sent still goes to CallHandler,
        // which derives the kind of control from it.
        const UINT key = IsCtlColorMessage(message) ? WM_CTLCOLOR : message;
        if (const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), key)) {
            result = CallHandler(*this, *entry, wParam, lParam, message);
            handled = TRUE;
        }
    }
    if (handled && pResult != nullptr)
        *pResult = result;
    return handled;
}

// The control gets the first chance through reflection, and this window's map is searched only if
// it declines. FALSE means that no handler ran.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    UINT nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // Code 0 is also BN_CLICKED, so a button and a menu item with the same ID reach the same
        // entry.
        nCode = 0;  // menus (0) and accelerators (1) both send plain commands
    } else {
        // Lock-out swallows control notifications only; menu and accelerator commands have no
        // control handle and skip this test.
        if (NotificationsLockedOut(m_hWnd))
            return TRUE;
        CWnd* child = NotifyingChild(*this, hWndCtrl);
        if (child != nullptr && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindEntry(GetMessageMap(), WM_COMMAND, nCode, nID);
    // Just the first match counts: an entry with another signature gives FALSE without a look at
    // the base maps behind it.
    if (entry == nullptr || entry->nSig != AfxSig_cmd)
        return FALSE;
    CallCommand(*this, *entry);
    return TRUE;
}

// Works in the same order as OnCommand, but the answer comes through pResult, and lock-out reports
// the message as handled without writing one.
BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header == nullptr)
        return FALSE;
    LRESULT local = 0;
    if (pResult == nullptr)
        pResult = &local;
    if (NotificationsLockedOut(m_hWnd))
        return TRUE;
    CWnd* child = NotifyingChild(*this, header->hwndFrom);
    if (child != nullptr && child->OnChildNotify(WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    const AFX_MSGMAP_ENTRY* entry =
        FindEntry(GetMessageMap(), WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
    if (entry == nullptr || entry->nSig != AfxSig_notify)
        return FALSE;
    CallNotify(*this, *entry, header, pResult);
    return TRUE;
}

// Runs on the control's object, called by its parent. TRUE tells the parent to stop: its own map
// or Default() is then not used.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Reflected entries are stored under the message combined with AFX_REFLECT, which keeps them apart
// from the same message sent to the control by its own children. The ID is left at 0 in these
// look-ups, so commands and notifications are told apart by code alone.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT local = 0;
    if (pResult == nullptr)
        pResult = &local;
    const AFX_MSGMAP* map = GetMessageMap();
    if (message == WM_COMMAND) {
        const AFX_MSGMAP_ENTRY* entry = FindEntry(map, AFX_REFLECT | WM_COMMAND, HIWORD(wParam));
        if (entry == nullptr)
            return FALSE;
        CallCommand(*this, *entry);
        *pResult = TRUE;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        const AFX_MSGMAP_ENTRY* entry =
            header != nullptr ? FindEntry(map, AFX_REFLECT | WM_NOTIFY, header->code) : nullptr;
        if (entry == nullptr)
            return FALSE;
        *pResult = 0;
        CallNotify(*this, *entry, header, pResult);
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        const AFX_MSGMAP_ENTRY* entry = FindEntry(map, AFX_REFLECT | WM_DRAWITEM);
        if (entry == nullptr)
            return FALSE;
        (this->*HandlerOf<void (CWnd::*)(LPDRAWITEMSTRUCT)>(*entry))(
            reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        *pResult = TRUE;
        return TRUE;
    }
    if (IsCtlColorMessage(message)) {
        const AFX_MSGMAP_ENTRY* entry = FindEntry(map, AFX_REFLECT | WM_CTLCOLOR);
        if (entry == nullptr)
            return FALSE;
        const HBRUSH brush = (this->*HandlerOf<HBRUSH (CWnd::*)(CDC*, UINT)>(*entry))(
            DcOf(wParam), message - WM_CTLCOLORMSGBOX);
        // Without a brush the control leaves the colours to its parent.
        if (brush == nullptr)
            return FALSE;
        *pResult = reinterpret_cast<LRESULT>(brush);
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------
// Default handlers

int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
// These handlers ignore their arguments: Default() works on the message kept by CallWindowObject.
// An override that passes changed values to the base therefore does not change what the default
// processing sees.
void CWnd::OnDestroy() { Default(); }
void CWnd::OnNcDestroy() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnEnable(BOOL) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
// The system tells top-level windows only; they pass it on to the framework's windows
// below them (child windows do not pass it on again).
void CWnd::OnSysColorChange()
{
    if ((GetStyle() & WS_CHILD) == 0)
        SendMessageToDescendants(WM_SYSCOLORCHANGE, 0, 0, TRUE, TRUE);
    Default();
}
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
void CWnd::OnCancelMode() { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnClose() { Default(); }
UINT CWnd::OnNcHitTest(CPoint) { return static_cast<UINT>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }

// Rebuilds the message that CallHandler took apart, index 1 becoming WM_CTLCOLOREDIT again, and
// offers it to the control. The default brush is used only when the control supplies none.
HBRUSH CWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Adding an index above CTLCOLOR_STATIC would name a message outside the colour range, so such
    // a call goes straight to Default().
    if (pWnd != nullptr && pDC != nullptr && nCtlColor <= CTLCOLOR_STATIC) {
        LRESULT brush = 0;
        CWnd* child = NotifyingChild(*this, pWnd->m_hWnd);
        if (child != nullptr &&
            child->OnChildNotify(WM_CTLCOLORMSGBOX + nCtlColor, reinterpret_cast<WPARAM>(pDC->m_hDC),
                                 reinterpret_cast<LPARAM>(pWnd->m_hWnd), &brush))
            return reinterpret_cast<HBRUSH>(brush);
    }
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    // For a menu, hwndItem holds a menu handle, which must not be looked up as a window.
    if (lpDrawItemStruct != nullptr && lpDrawItemStruct->CtlType != ODT_MENU) {
        CWnd* child = NotifyingChild(*this, lpDrawItemStruct->hwndItem);
        if (child != nullptr && child->OnChildNotify(WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                                                     reinterpret_cast<LPARAM>(lpDrawItemStruct),
                                                     nullptr))
            return;
    }
    Default();
}

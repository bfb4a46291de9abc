// Message map entry macros: ON_WM_xxx, ON_COMMAND, ON_CONTROL and the control
// notification shortcuts, ON_NOTIFY, ON_MESSAGE, ON_REGISTERED_MESSAGE and the
// reflection macros. Included by afxwnd.h.
//
// Macros that name a handler take it as a member pointer, e.g.
//     ON_BN_CLICKED(IDC_APPLY, &CMyDialog::OnApply)
// The ON_WM_xxx macros use the handler name of the message (OnSize, OnPaint, ...) of
// the class being mapped. The cast checks the handler's signature at compile time.
#pragma once

// Builds the message map rows that tie a window message, command or notification to a member
// function. Each macro expands to one AFX_MSGMAP_ENTRY initializer in that struct's field order,
// with a trailing comma so that entries follow one another without separators up to the
// END_MESSAGE_MAP terminator. AfxStorePmsg erases the handler's type, leaving sig as the
// dispatcher's only record of how to call it. The UINT casts are needed because braces reject
// narrowing: an id of -1 is stored as 0xFFFFFFFF.
#define AFX_MSG_ENTRY_(message, code, id, lastId, sig, pmf) \
    { (message), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
      (sig), nullptr, AfxStorePmsg(pmf) },
// ThisClass is the typedef made by BEGIN_MESSAGE_MAP, so this compiles only inside a map. The sig
// and type arguments must describe the same signature: the compiler checks the handler against
// type, but nothing compares type with sig, and a mismatch would call the handler with the wrong
// parameters.
#define AFX_WND_HANDLER_(message, sig, type, name) \
    AFX_MSG_ENTRY_(message, 0, 0, 0, sig, static_cast<type>(&ThisClass::name))

// Windows abandons the creation of the window when WM_CREATE is answered with -1, which is why
// this handler returns an int.
#define ON_WM_CREATE() AFX_WND_HANDLER_(WM_CREATE, AfxSig_i_pcs, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WND_HANDLER_(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_NCDESTROY() AFX_WND_HANDLER_(WM_NCDESTROY, AfxSig_v_v, void (CWnd::*)(), OnNcDestroy)
#define ON_WM_PAINT() AFX_WND_HANDLER_(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
// A non-zero result tells Windows that the background is already erased.
#define ON_WM_ERASEBKGND() AFX_WND_HANDLER_(WM_ERASEBKGND, AfxSig_b_pDC, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
#define ON_WM_SIZE() AFX_WND_HANDLER_(WM_SIZE, AfxSig_v_u_i_i, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WND_HANDLER_(WM_MOVE, AfxSig_v_i_i, void (CWnd::*)(int, int), OnMove)
#define ON_WM_ENABLE() AFX_WND_HANDLER_(WM_ENABLE, AfxSig_v_b, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_SETCURSOR() \
    AFX_WND_HANDLER_(WM_SETCURSOR, AfxSig_b_pWnd_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_MOUSEMOVE() \
    AFX_WND_HANDLER_(WM_MOUSEMOVE, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_LBUTTONDOWN() \
    AFX_WND_HANDLER_(WM_LBUTTONDOWN, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() \
    AFX_WND_HANDLER_(WM_LBUTTONUP, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
    AFX_WND_HANDLER_(WM_LBUTTONDBLCLK, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() \
    AFX_WND_HANDLER_(WM_RBUTTONDOWN, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
// Unlike the button messages, the wheel message carries screen coordinates. The delta is a signed
// 16-bit value, hence short: 0xFF88 means -120, where an unsigned type would read 65416.
#define ON_WM_MOUSEWHEEL() \
    AFX_WND_HANDLER_(WM_MOUSEWHEEL, AfxSig_b_u_s_pt, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_KEYDOWN() \
    AFX_WND_HANDLER_(WM_KEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_CHAR() AFX_WND_HANDLER_(WM_CHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_GETDLGCODE() AFX_WND_HANDLER_(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_SETFOCUS() AFX_WND_HANDLER_(WM_SETFOCUS, AfxSig_v_pWnd, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WND_HANDLER_(WM_KILLFOCUS, AfxSig_v_pWnd, void (CWnd::*)(CWnd*), OnKillFocus)
// Windows packs the thumb position into 16 bits, so position 70000 arrives as 4464; larger ranges
// need GetScrollInfo. For the window's own scroll bar, as opposed to a control, the message
// carries no scroll bar handle.
#define ON_WM_VSCROLL() \
    AFX_WND_HANDLER_(WM_VSCROLL, AfxSig_v_u_u_pScroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
#define ON_WM_HSCROLL() \
    AFX_WND_HANDLER_(WM_HSCROLL, AfxSig_v_u_u_pScroll, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
// Timer ids are pointer-sized, so a UINT parameter would cut them short in a 64-bit build.
#define ON_WM_TIMER() AFX_WND_HANDLER_(WM_TIMER, AfxSig_v_up, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_SYSCOLORCHANGE() \
    AFX_WND_HANDLER_(WM_SYSCOLORCHANGE, AfxSig_v_v, void (CWnd::*)(), OnSysColorChange)
// WM_CTLCOLOR serves as the common key for the separate WM_CTLCOLORxxx messages, and nCtlColor
// tells the handler which kind of control is asking. Windows does not destroy the returned brush,
// so its owner must keep it alive while it is in use and free it later.
#define ON_WM_CTLCOLOR() \
    AFX_WND_HANDLER_(WM_CTLCOLOR, AfxSig_hbr_pDC_pWnd_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
#define ON_WM_CAPTURECHANGED() \
    AFX_WND_HANDLER_(WM_CAPTURECHANGED, AfxSig_v_pWnd, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_CANCELMODE() AFX_WND_HANDLER_(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_ACTIVATE() \
    AFX_WND_HANDLER_(WM_ACTIVATE, AfxSig_v_u_pWnd_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_CLOSE() AFX_WND_HANDLER_(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
// The point is in screen coordinates, unlike that of the client mouse messages.
#define ON_WM_NCHITTEST() AFX_WND_HANDLER_(WM_NCHITTEST, AfxSig_u_pt, UINT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_SHOWWINDOW() \
    AFX_WND_HANDLER_(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
// The handler answers by changing the structure in place. Windows can send this message before
// WM_CREATE, so the handler must not rely on anything OnCreate sets up.
#define ON_WM_GETMINMAXINFO() \
    AFX_WND_HANDLER_(WM_GETMINMAXINFO, AfxSig_v_pmmi, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_DRAWITEM() \
    AFX_WND_HANDLER_(WM_DRAWITEM, AfxSig_v_i_pdis, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)

// Commands (menus, accelerators, BN_CLICKED) and control notifications.
#define ON_COMMAND(id, memberFxn) \
    AFX_MSG_ENTRY_(WM_COMMAND, 0, id, id, AfxSig_cmd, static_cast<void (CCmdTarget::*)()>(memberFxn))
// Differs from ON_COMMAND only in the notification code. The id fills both ends of the range, so
// an entry covers a single control.
#define ON_CONTROL(code, id, memberFxn) \
    AFX_MSG_ENTRY_(WM_COMMAND, code, id, id, AfxSig_cmd, static_cast<void (CCmdTarget::*)()>(memberFxn))
// BN_CLICKED is 0, so this yields the same entry as ON_COMMAND with the same id and handler; a
// button and a menu item sharing an id therefore share the handler.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// A static control sends this only when it has the SS_NOTIFY style.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
// Setting the text of a single-line edit control from code also sends EN_CHANGE, so a handler that
// rewrites the text can be entered again.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
// Sent for selections made by the user, not for CB_SETCURSEL; code that sets the selection must do
// the follow-up work itself.
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)

// WM_NOTIFY from control id with the given code: void fn(NMHDR*, LRESULT* pResult).
#define ON_NOTIFY(code, id, memberFxn)                                       \
    AFX_MSG_ENTRY_(WM_NOTIFY, code, id, id, AfxSig_notify,                   \
                   static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))

// Any message: LRESULT fn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                       \
    AFX_MSG_ENTRY_(message, 0, 0, 0, AfxSig_l_w_l,                           \
                   static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn))
// A message whose number RegisterWindowMessage put in the UINT variable nMessageVariable.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                   \
    { 0, 0, 0, 0, AfxSig_l_w_l, &(nMessageVariable),                         \
      AfxStorePmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(memberFxn)) },

// Notifications that the control's parent hands back to the control. A handled one
// does not reach the parent's own map.
#define ON_CONTROL_REFLECT(code, memberFxn)                                  \
    AFX_MSG_ENTRY_(AFX_REFLECT | WM_COMMAND, code, 0, 0, AfxSig_cmd,         \
                   static_cast<void (CCmdTarget::*)()>(memberFxn))
// AFX_REFLECT lies above the 16-bit message numbers, so WM_NOTIFY (0x004E) becomes 0x1004E and
// cannot be confused with an ON_NOTIFY entry for the control's own children. The id range stays 0
// because the notification concerns the control itself.
#define ON_NOTIFY_REFLECT(code, memberFxn)                                   \
    AFX_MSG_ENTRY_(AFX_REFLECT | WM_NOTIFY, code, 0, 0, AfxSig_notify,       \
                   static_cast<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(memberFxn))
// HBRUSH CtlColor(CDC*, UINT nCtlColor); a null brush leaves the message to the parent.
#define ON_WM_CTLCOLOR_REFLECT()                                             \
    AFX_WND_HANDLER_(AFX_REFLECT | WM_CTLCOLOR, AfxSig_hbr_pDC_u,            \
                     HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
// void DrawItem(LPDRAWITEMSTRUCT).
#define ON_WM_DRAWITEM_REFLECT()                                             \
    AFX_WND_HANDLER_(AFX_REFLECT | WM_DRAWITEM, AfxSig_v_pdis,               \
                     void (CWnd::*)(LPDRAWITEMSTRUCT), DrawItem)

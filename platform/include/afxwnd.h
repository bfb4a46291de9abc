// CObject, CCmdTarget, the message map types and macros, CWnd, AfxRegisterWndClass,
// AfxDeleteTempMaps.
#pragma once
#include <windows.h>
#include <cstring>
#include "afxver_.h"
#include "atltypes.h"
#include "afxstr.h"

class CCmdTarget;
class CWnd;
class CDC;
class CFont;
class CRgn;
class CMenu;
class CScrollBar;
class CDataExchange;

class AFX_PLATFORM_API CObject {
public:
    virtual ~CObject() = default;
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

protected:
    CObject() = default;
};

// ---------------------------------------------------------------------------------
// Message maps

// How a handler is called: its parameters and what it returns.
enum AfxSig : unsigned {
    AfxSig_end = 0,
    AfxSig_l_w_l,        // LRESULT (WPARAM, LPARAM)
    AfxSig_i_pcs,        // int (LPCREATESTRUCT)
    AfxSig_v_v,          // void ()
    AfxSig_b_pDC,        // BOOL (CDC*)
    AfxSig_v_u_i_i,      // void (UINT, int, int)
    AfxSig_v_i_i,        // void (int, int)
    AfxSig_v_b,          // void (BOOL)
    AfxSig_b_pWnd_u_u,   // BOOL (CWnd*, UINT, UINT)
    AfxSig_v_u_pt,       // void (UINT, CPoint)
    AfxSig_b_u_s_pt,     // BOOL (UINT, short, CPoint)
    AfxSig_v_u_u_u,      // void (UINT, UINT, UINT)
    AfxSig_u_v,          // UINT ()
    AfxSig_v_pWnd,       // void (CWnd*)
    AfxSig_v_u_u_pScroll,// void (UINT, UINT, CScrollBar*)
    AfxSig_v_up,         // void (UINT_PTR)
    AfxSig_hbr_pDC_pWnd_u, // HBRUSH (CDC*, CWnd*, UINT)
    AfxSig_v_u_pWnd_b,   // void (UINT, CWnd*, BOOL)
    AfxSig_u_pt,         // UINT (CPoint)
    AfxSig_v_b_u,        // void (BOOL, UINT)
    AfxSig_v_pmmi,       // void (MINMAXINFO*)
    AfxSig_v_i_pdis,     // void (int, LPDRAWITEMSTRUCT)
    AfxSig_cmd,          // void () of a command or control notification
    AfxSig_notify,       // void (NMHDR*, LRESULT*)
    AfxSig_hbr_pDC_u,    // HBRUSH (CDC*, UINT), reflected colour message
    AfxSig_v_pdis,       // void (LPDRAWITEMSTRUCT), reflected draw-item message
};

typedef void (CCmdTarget::*AFX_PMSG)();

// Handlers of every signature are stored as AFX_PMSG and turned back into their own type
// by the dispatcher, which knows it from the entry's signature. The bytes are copied:
// member-pointer casts between signatures draw warnings, and the sizes are equal.
template <class Pmf>
inline AFX_PMSG AfxStorePmsg(Pmf pmf) noexcept
{
    static_assert(sizeof(Pmf) == sizeof(AFX_PMSG), "member pointers of one size");
    AFX_PMSG stored;
    std::memcpy(&stored, &pmf, sizeof(stored));
    return stored;
}

template <class Pmf>
inline Pmf AfxLoadPmsg(AFX_PMSG stored) noexcept
{
    static_assert(sizeof(Pmf) == sizeof(AFX_PMSG), "member pointers of one size");
    Pmf pmf;
    std::memcpy(&pmf, &stored, sizeof(pmf));
    return pmf;
}

// A reflected message: the notification a control's parent hands back to the control.
constexpr UINT AFX_REFLECT = 0x10000;
// The colour messages WM_CTLCOLORMSGBOX ... WM_CTLCOLORSTATIC share one map entry.
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;               // window message, or AFX_REFLECT | message
    UINT nCode;                  // notification code of WM_COMMAND / WM_NOTIFY
    UINT nID;                    // first control id of the range
    UINT nLastID;                // last control id of the range
    AfxSig nSig;
    const UINT* pnRegisteredMsg; // ON_REGISTERED_MESSAGE: the message's variable
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP()                                  \
protected:                                                     \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();       \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                            \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                \
    {                                                                     \
        typedef theClass ThisClass;                                       \
        typedef baseClass TheBaseClass;                                   \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                 \
            { 0, 0, 0, 0, AfxSig_end, nullptr, nullptr }                  \
        };                                                                \
        static const AFX_MSGMAP messageMap = {                            \
            &TheBaseClass::GetThisMessageMap, &_messageEntries[0] };      \
        static_cast<void>(sizeof(ThisClass));                             \
        return &messageMap;                                               \
    }

// The root of the message maps: its map is empty and has no base.
class AFX_PLATFORM_API CCmdTarget : public CObject {
public:
    CCmdTarget() = default;

    DECLARE_MESSAGE_MAP()
};

// ---------------------------------------------------------------------------------
// Windows

// Flags of RunModalLoop.
#define MLF_SHOWONIDLE 0x0001  // show the window once the queue is first empty
#define MLF_NOIDLEMSG 0x0002   // send the parent no WM_ENTERIDLE
#define MLF_NOKICKIDLE 0x0004  // send the window itself no WM_KICKIDLE

class AFX_PLATFORM_API CWnd : public CCmdTarget {
    DECLARE_MESSAGE_MAP()

public:
    CWnd() = default;
    // Destroys the window that the object owns.
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    // Insert-after values for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // Handle maps (per thread). FromHandle gives the permanent object of a window or a
    // temporary wrapper, which lives until the thread's temporary maps are deleted.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();

    // Also callable through a null pointer (gives null), as callers of the framework expect.
    HWND GetSafeHwnd() const;
    operator HWND() const { return GetSafeHwnd(); }
    BOOL operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }
    BOOL IsWindow() const { return ::IsWindow(m_hWnd); }

    // Subclassing: the object takes over the window's messages until it is detached.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // Creation. The object is attached before the window's first message.
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                          HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE) const;
    // Passes the message being handled on to the window's original procedure.
    LRESULT Default();

    // Relations and identity
    CWnd* GetDlgItem(int nID) const;
    // Texts and check states of a dialog's controls; a missing control reads as empty
    // (unchecked) and ignores the change.
    int GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemText(int nID, LPCWSTR lpszString);
    void CheckDlgButton(int nIDButton, UINT nCheck);
    UINT IsDlgButtonChecked(int nIDButton) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetParent() const;
    CWnd* GetOwner() const;
    // The nearest ancestor that is not a child window (the window itself when it is none).
    CWnd* GetParentOwner() const;
    BOOL IsChild(const CWnd* pWnd) const;
    // The owner a modal window should get: pParent's top-level window, else (no parent
    // window) the main window's last active pop-up, else null.
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = nullptr, HWND* pWndTop = nullptr);

    // Style
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // Geometry
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Centres the window over its owner (or parent, or pAlternateOwner), kept inside the
    // work area; without a visible owner, over the work area.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);

    // State
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    void SetWindowText(LPCWSTR lpszString);
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    // Painting
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    CFont* GetFont() const;
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

    // Input
    CWnd* SetFocus();
    static CWnd* PASCAL GetFocus();
    CWnd* SetCapture();
    static CWnd* PASCAL GetCapture();
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                      void(CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD));
    BOOL KillTimer(UINT_PTR nIDEvent);
    CMenu* GetSystemMenu(BOOL bRevert) const;

    // Scrolling
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = nullptr,
                      LPCRECT lpClipRect = nullptr);

    // Dialog data: runs DoDataExchange; FALSE when a field failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Modal loop: runs until EndModalLoop or until the window is destroyed; returns the
    // value given to EndModalLoop.
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // Calls PreTranslateMessage of every permanent object from pMsg->hwnd up through its
    // parents (owners, for pop-ups) until one returns TRUE or hWndStop was visited.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);

    // Overridables
    virtual void PreSubclassWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // A notification this window sent to its parent, handed back; TRUE when handled.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual void PostNcDestroy();
    virtual void DoDataExchange(CDataExchange* pDX);

protected:
    // Looks the message up in this class's map and its bases' as a reflected one.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Handlers; each passes the message to Default() unless noted.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // A top-level window also sends it to every framework window below it.
    afx_msg void OnSysColorChange();
    // Hands the message back to the control first (ON_WM_CTLCOLOR_REFLECT).
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg void OnCancelMode();
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnClose();
    afx_msg UINT OnNcHitTest(CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    // Hands the message back to the control first (ON_WM_DRAWITEM_REFLECT).
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);

    enum : UINT { WF_MODALLOOP = 0x0001, WF_CONTINUEMODAL = 0x0002 };

    WNDPROC m_pfnSuper = nullptr;  // the window's procedure before the object took it over
    UINT m_nFlags = 0;
    int m_nModalResult = 0;

private:
    friend struct AfxWndAccess;
    explicit CWnd(HWND hWndInsertAfter) : m_hWnd(hWndInsertAfter) {}
};

// A class of the current module's instance with these attributes, registered on first
// use; equal arguments give the same name. The name stays valid for the process.
AFX_PLATFORM_API LPCWSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                                    HBRUSH hbrBackground = nullptr,
                                                    HICON hIcon = nullptr);

// Frees the calling thread's temporary wrappers (windows, menus, device contexts and
// drawing objects). Runs when the application's message loop goes idle.
AFX_PLATFORM_API void AFXAPI AfxDeleteTempMaps();

#include "afxmsg_.h"

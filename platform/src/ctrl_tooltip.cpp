// CToolTipCtrl: the tool tip control and its tools.
#include <afxcmn.h>
#include "ctrl_common.h"

namespace {

HWND HandleOf(CWnd* pWnd)
{
    return pWnd != nullptr ? pWnd->m_hWnd : nullptr;
}

// Longest tip text that GetText reads back.
constexpr int kMaxTipText = 1024;

}  // namespace

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    RegisterCommonControl(ICC_WIN95_CLASSES);
    return CWnd::CreateEx(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, HandleOf(pParentWnd), nullptr);
}

// Builds the identity of a tool, the pair of hwnd and uId. Adding, deleting, updating and reading
// a tool all go through here, so the same pWnd and nIDTool find the same tool again. An ID of 0
// means the whole window, identified by its own handle; any other ID names a rectangle inside
// pWnd.
TTTOOLINFOW CToolTipCtrl::ToolInfo(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW info{};
    // The size that every version of the control accepts (the newest one's is refused
    // by the older versions).
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    const HWND window = HandleOf(pWnd);
    if (nIDTool == 0) {
        const HWND parent = ::GetParent(window);
        // A window without a parent stands in as its own owner.
        info.hwnd = parent != nullptr ? parent : window;
        info.uFlags = TTF_IDISHWND;
        info.uId = reinterpret_cast<UINT_PTR>(window);
    } else {
        info.hwnd = window;
        info.uId = nIDTool;
    }
    return info;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (pWnd == nullptr)
        return FALSE;
    TTTOOLINFOW info = ToolInfo(pWnd, nIDTool);
    // The structure's text pointer is not const. LPSTR_TEXTCALLBACK passes through here unchanged.
    info.lpszText = const_cast<LPWSTR>(lpszText);
    // A whole-window tool needs no rectangle. For the others, a null lpRectTool takes the client
    // area as it is now; after a resize the caller must send the new one through SetToolRect.
    if (nIDTool != 0) {
        if (lpRectTool != nullptr)
            info.rect = *lpRectTool;
        else
            ::GetClientRect(pWnd->m_hWnd, &info.rect);
    }
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    // The loaded string lives until the other overload has sent its message.
    const CString text(MAKEINTRESOURCE(nIDText));
    return AddTool(pWnd, text.GetString(), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW info = ToolInfo(pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW info = ToolInfo(pWnd, nIDTool);
    info.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool)
{
    const CString text(MAKEINTRESOURCE(nIDText));
    UpdateTipText(text.GetString(), pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TTTOOLINFOW info = ToolInfo(pWnd, nIDTool);
    info.lpszText = str.GetBuffer(kMaxTipText);
    info.lpszText[0] = L'\0';  // left alone when there is no such tool
    SendMessage(TTM_GETTEXTW, kMaxTipText, reinterpret_cast<LPARAM>(&info));
    // Without a length, ReleaseBuffer measures up to the terminator, so an unknown tool yields an
    // empty string.
    str.ReleaseBuffer();
}

// lpRect must not be null. The rectangle matters only for tools added with a nonzero ID, since
// TTF_IDISHWND tools cover their whole window.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TTTOOLINFOW info = ToolInfo(pWnd, nIDTool);
    info.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&info));
}

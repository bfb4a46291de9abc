#include <mfc_utils/controls/hyperlink.h>

#include <oleacc.h>

#include "control_accessible.h"

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/frame/window_dpi.h>

#include <shellapi.h>

#include <string>

namespace {

constexpr UINT_PTR kToolId = 1001;
constexpr UINT kHandCursorId = 106;
constexpr UINT kWindowsDirCapacity = 520;

// The system's help program carries a hand cursor. It is mapped as resources only, so
// neither its code nor that of its imports runs in the caller's process.
HMODULE MapHelpProgramResources()
{
    wchar_t dir[kWindowsDirCapacity] = {};
    const UINT length = ::GetWindowsDirectoryW(dir, kWindowsDirCapacity);
    if (length == 0 || length >= kWindowsDirCapacity)
        return nullptr;
    const std::wstring path = std::wstring(dir, length) + L"\\Winhlp32.exe";
    HMODULE module = ::LoadLibraryExW(path.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
    // Systems before Vista know only the plain data-file form.
    if (module == nullptr && ::GetLastError() == ERROR_INVALID_PARAMETER)
        module = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    return module;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMyHyperLink, CStatic)
    ON_WM_CREATE()
    ON_WM_MOUSEMOVE()
    ON_WM_CAPTURECHANGED()
    ON_WM_SETCURSOR()
    ON_CONTROL_REFLECT(STN_CLICKED, &CMyHyperLink::OnClicked)
    ON_WM_CTLCOLOR_REFLECT()
    ON_MESSAGE(mfc_utils::kWmDpiChangedAfterParent, &CMyHyperLink::OnDpiChangedAfterParent)
    ON_MESSAGE(WM_SYSCOLORCHANGE, &CMyHyperLink::OnSchemeChange)
    ON_MESSAGE(WM_SETTINGCHANGE, &CMyHyperLink::OnSchemeChange)
END_MESSAGE_MAP()

CMyHyperLink::CMyHyperLink() = default;

CMyHyperLink::~CMyHyperLink()
{
    // The window goes first, while the font it draws with still exists.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    m_toolTip.DestroyWindow();
    m_underlineFont.DeleteObject();
    ReleaseHandCursor();
}

void CMyHyperLink::SetLinkText(CString text)
{
    m_linkText = text;
    if (m_hWnd != nullptr)
        SetWindowText(m_linkText);
}

void CMyHyperLink::SetToolTipTextColor(unsigned long color)
{
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.SendMessage(TTM_SETTIPTEXTCOLOR, color);
}

void CMyHyperLink::SetToolTipBgColor(unsigned long color)
{
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.SendMessage(TTM_SETTIPBKCOLOR, color);
}

void CMyHyperLink::SetTootTipText(const wchar_t* text)
{
    if (m_toolTipActive && m_toolTip.m_hWnd != nullptr && m_hWnd != nullptr)
        m_toolTip.UpdateTipText(text != nullptr ? text : L"", this, kToolId);
}

bool CMyHyperLink::GoToLinkUrl(CString url)
{
    const HINSTANCE result =
        ::ShellExecuteW(nullptr, L"open", url.GetString(), nullptr, nullptr, SW_SHOWMINIMIZED);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

// ---------------------------------------------------------------------------------
// Attaching

void CMyHyperLink::LoadHandCursor()
{
    ReleaseHandCursor();
    if (HMODULE help = MapHelpProgramResources()) {
        // An own copy, so that it outlives the mapping.
        m_hHandCursor = static_cast<HCURSOR>(::LoadImageW(help, MAKEINTRESOURCEW(kHandCursorId),
                                                          IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
        m_ownsHandCursor = m_hHandCursor != nullptr;
        ::FreeLibrary(help);
    }
    // Without it the pointer would vanish over the link.
    if (m_hHandCursor == nullptr)
        m_hHandCursor = ::LoadCursorW(nullptr, IDC_HAND);
}

void CMyHyperLink::ReleaseHandCursor()
{
    if (m_ownsHandCursor)
        ::DestroyCursor(m_hHandCursor);
    m_ownsHandCursor = false;
    m_hHandCursor = nullptr;
}

void CMyHyperLink::PreSubclassWindow()
{
    ModifyStyle(0, SS_NOTIFY);

    // A static without a font of its own draws with the system font.
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT));
    if (font == nullptr)
        font = ::GetStockObject(SYSTEM_FONT);
    LOGFONTW logFont{};
    ::GetObjectW(font, sizeof(logFont), &logFont);
    logFont.lfUnderline = TRUE;
    // Attached once more: the font made last time goes once the new one is in place.
    CFont previous;
    previous.Attach(m_underlineFont.Detach());
    m_underlineFont.CreateFontIndirect(&logFont);
    m_fontDpi = mfc_utils::window_dpi(m_hWnd);
    SetFont(&m_underlineFont, TRUE);

    LoadHandCursor();
    SetCursor(m_hHandCursor);
    CStatic::PreSubclassWindow();
    SetCursor(m_hHandCursor);

    // Attached once more: a tip left from before holds the tool of the window it was made
    // for, which may not be this one.
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.DestroyWindow();
    if (m_toolTip.Create(this, TTS_ALWAYSTIP)) {
        CRect client;
        GetClientRect(&client);
        m_toolTip.AddTool(this, L"", &client, kToolId);
        m_toolTip.ShowWindow(SW_HIDE);
    }
}

// ---------------------------------------------------------------------------------
// Messages

int CMyHyperLink::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    const int result = CStatic::OnCreate(lpCreateStruct);
    // A link made with Create was prepared before it had a size: its tip would cover
    // nothing.
    if (result != -1 && m_toolTip.m_hWnd != nullptr) {
        CRect client;
        GetClientRect(&client);
        m_toolTip.SetToolRect(this, kToolId, &client);
    }
    return result;
}

BOOL CMyHyperLink::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CStatic::OnNotify(wParam, lParam, pResult);
}

BOOL CMyHyperLink::PreTranslateMessage(MSG* pMsg)
{
    if (m_toolTip.m_hWnd != nullptr)
        m_toolTip.RelayEvent(pMsg);
    return CStatic::PreTranslateMessage(pMsg);
}

HBRUSH CMyHyperLink::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(StateColour());
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

// Visited wins over hover.
COLORREF CMyHyperLink::StateColour() const
{
    const bool contrast = mfc_utils::high_contrast_on();
    if (m_visited)
        return contrast && !(m_chosenColours & kVisitedChosen) ? ::GetSysColor(COLOR_HOTLIGHT) : m_visitedColor;
    if (m_hover)
        return contrast && !(m_chosenColours & kHoverChosen) ? ::GetSysColor(COLOR_HIGHLIGHT) : m_hoverColor;
    return contrast && !(m_chosenColours & kLinkChosen) ? ::GetSysColor(COLOR_HOTLIGHT) : m_linkColor;
}

// The underlined font follows the window to its new DPI.
LRESULT CMyHyperLink::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    const UINT dpi = mfc_utils::window_dpi(m_hWnd);
    if (m_underlineFont.m_hObject != nullptr && m_fontDpi != 0 && dpi != m_fontDpi) {
        LOGFONTW logFont{};
        ::GetObjectW(m_underlineFont.m_hObject, sizeof(logFont), &logFont);
        logFont.lfHeight = ::MulDiv(logFont.lfHeight, static_cast<int>(dpi), static_cast<int>(m_fontDpi));
        CFont previous;
        previous.Attach(m_underlineFont.Detach());
        m_underlineFont.CreateFontIndirect(&logFont);
        m_fontDpi = dpi;
        SetFont(&m_underlineFont, TRUE);
    }
    Invalidate();
    return 0;
}

// The static's own handling first (it reloads its colours).
LRESULT CMyHyperLink::OnSchemeChange(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    Invalidate();
    return result;
}

void CMyHyperLink::OnMouseMove(UINT nFlags, CPoint point)
{
    CStatic::OnMouseMove(nFlags, point);
    constexpr UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW;
    if (m_hover) {
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
            return;
        m_hover = false;
        ::ReleaseCapture();
        RedrawWindow(nullptr, nullptr, redraw);
    } else {
        m_hover = true;
        RedrawWindow(nullptr, nullptr, redraw);
        // Captured, so that the control learns when the mouse leaves it.
        SetCapture();
    }
}

void CMyHyperLink::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse (a dialog opened by the click, say): the control no
    // longer learns when the mouse leaves, so the hover ends now.
    if (m_hover && (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd)) {
        m_hover = false;
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    CStatic::OnCaptureChanged(pWnd);
}

BOOL CMyHyperLink::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(m_hHandCursor);
    return TRUE;
}

void CMyHyperLink::OnClicked()
{
    const HWND self = m_hWnd;
    if (m_fireChild) {
        CWnd* parent = GetParent();
        if (parent != nullptr && ::IsWindow(parent->m_hWnd))
            parent->SendMessage(WM_HYPERLINK_CLICKED, static_cast<WPARAM>(GetDlgCtrlID()), 0);
    } else {
        const CString url = m_linkUrl;
        ::ShellExecuteW(nullptr, L"open", url.GetString(), nullptr, nullptr, SW_SHOWMINIMIZED);
    }
    const bool wasVisited = m_visited;
    m_visited = true;
    // The parent may have destroyed the link while it handled the click.
    if (::IsWindow(self)) {
        Invalidate(TRUE);
        // Accessibility clients learn that the link is now traversed.
        if (!wasVisited)
            ::NotifyWinEvent(EVENT_OBJECT_STATECHANGE, self, OBJID_CLIENT, CHILDID_SELF);
    }
}

LRESULT CMyHyperLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer = 0;
    const auto traits = [this] {
        mfc_utils::detail::ControlAccessibleTraits t;
        t.role = ROLE_SYSTEM_LINK;
        t.name = [this] {
            CString text = m_linkText;
            if (text.IsEmpty())
                GetWindowText(text);
            return std::wstring(text.GetString());
        };
        t.state = [this] { return static_cast<long>(STATE_SYSTEM_LINKED | (m_visited ? STATE_SYSTEM_TRAVERSED : 0)); };
        // A disabled link takes no click.
        t.defaultAction = [this] { return std::wstring(IsWindowEnabled() ? L"Jump" : L""); };
        t.doDefaultAction = [this] { OnClicked(); };
        return t;
    };
    if (mfc_utils::detail::HandleControlAccessible(m_hWnd, message, wParam, lParam, &answer, traits))
        return answer;
    return CStatic::WindowProc(message, wParam, lParam);
}

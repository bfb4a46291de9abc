#include <mfc_utils/proptree/prop_tree_item_color.h>

#include <commdlg.h>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_color_palette.h"
#include "prop_tree_cursors.h"
#include "prop_tree_fonts.h"
#include "prop_tree_modal_scope.h"

#include <mfc_utils/frame/window_dpi.h>

COLORREF* CPropTreeItemColor::s_pColors = nullptr;

BEGIN_MESSAGE_MAP(CPropTreeItemColor, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_KILLFOCUS()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_MESSAGE(mfc_utils::kWmDpiChanged, &CPropTreeItemColor::OnDpiChanged)
END_MESSAGE_MAP()

CPropTreeItemColor::CPropTreeItemColor() = default;

CPropTreeItemColor::~CPropTreeItemColor()
{
    // The window, if any, goes after this body: it finds no fonts left to release.
    CPropTreeFonts::Release(m_pPaletteFonts);
    m_pPaletteFonts = nullptr;
    CPropTreeCursors::Release(m_pPaletteCursors);
    m_pPaletteCursors = nullptr;
}

void CPropTreeItemColor::SetDefaultColorsList(COLORREF* pColors)
{
    s_pColors = pColors;
}

PTREE_VALUE CPropTreeItemColor::GetItemValue()
{
    return static_cast<PTREE_VALUE>(m_cColor);
}

void CPropTreeItemColor::SetItemValue(PTREE_VALUE lParam)
{
    m_cColor = static_cast<COLORREF>(lParam);
}

void CPropTreeItemColor::DrawAttribute(CDC* pDC, const RECT& rc)
{
    if (!pDC)
        return;
    CFont* font = IsReadOnly() ? CPropTree::GetNormalFont(m_pPropOwner) : CPropTree::GetBoldFont(m_pPropOwner);
    CFont* oldFont = font ? pDC->SelectObject(font) : nullptr;
    const bool enabled = !m_pPropOwner || !m_pPropOwner->GetSafeHwnd() || m_pPropOwner->IsWindowEnabled();
    pDC->SetTextColor(enabled ? mfc_utils::scheme_colour(RGB(0, 0, 0), COLOR_WINDOWTEXT) : ::GetSysColor(COLOR_GRAYTEXT));

    // The swatch: as high as the value rectangle less its top pixel, one pixel narrower.
    const int height = rc.bottom - rc.top;
    CRect swatch(rc.left, rc.top + 1, rc.left + height - 2, rc.bottom);
    CBrush brush(m_cColor);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->PatBlt(swatch.left, swatch.top, swatch.Width(), swatch.Height(), PATCOPY);
    pDC->SelectObject(oldBrush);
    pDC->DrawEdge(&swatch, EDGE_SUNKEN, BF_RECT);

    CString text;
    text.Format(L"R = %d, G = %d, B = %d", GetRValue(m_cColor), GetGValue(m_cColor), GetBValue(m_cColor));
    CRect r(rc);
    r.left += height;
    pDC->DrawText(text, &r, DT_SINGLELINE | DT_VCENTER);
    if (oldFont)
        pDC->SelectObject(oldFont);
}

void CPropTreeItemColor::OnActivate()
{
    m_bPicked = false;
    if (!m_pPropOwner)
        return;
    CWnd* list = m_pPropOwner->GetCtrlParent();
    if (!list || !list->GetSafeHwnd())
        return;
    mfc_utils::library_context_scope context;

    // A new palette opens at the tree's DPI; a shown one has its own.
    const SIZE size = CPropTreeColorPalette::WindowSize(m_hWnd ? m_nPaletteDpi : m_pPropOwner->GetDpi());
    CRect rect(m_rcAttribute.left, m_rcAttribute.top, m_rcAttribute.left + size.cx - 1,
               m_rcAttribute.top + size.cy);
    list->ClientToScreen(&rect);
    if (!m_hWnd) {
        LPCWSTR windowClass =
            AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW),
                                reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)));
        if (!CreateEx(0, windowClass, L"", WS_POPUP | WS_DLGFRAME, rect, list, 0))
            return;
        SetPaletteDpi(m_pPropOwner->GetDpi());
    }
    SetWindowPos(nullptr, rect.left, rect.top, size.cx, size.cy, SWP_NOZORDER | SWP_SHOWWINDOW);
    SetFocus();
}

void CPropTreeItemColor::OnCommit()
{
    if (m_bPicked)
        m_cColor = m_cPicked;
    m_bPicked = false;
    if (!m_hWnd)
        return;
    // A pick or a close ends the edit with the keyboard still in the palette; hidden, it
    // would hand it to the top-level window: it goes back to the tree's list. A focus
    // loss has already put the keyboard where the user wanted it.
    const bool focused = ::GetFocus() == m_hWnd;
    ShowWindow(SW_HIDE);
    CWnd* list = focused && m_pPropOwner ? m_pPropOwner->GetCtrlParent() : nullptr;
    if (list && list->GetSafeHwnd())
        list->SetFocus();
}

void CPropTreeItemColor::OnRefresh()
{
    m_bPicked = false;
}

void CPropTreeItemColor::Pick(COLORREF colour)
{
    m_cPicked = colour;
    m_bPicked = true;
}

void CPropTreeItemColor::OnPaint()
{
    CPaintDC dc(this);
    CPropTreeColorPalette::Paint(dc, m_nSpot, m_bButton, m_rcButton, m_pPaletteFonts ? m_pPaletteFonts->Normal() : nullptr,
                                 m_nPaletteDpi);
}

void CPropTreeItemColor::SetPaletteDpi(UINT nDpi)
{
    CPropTreeFonts* previous = m_pPaletteFonts;
    m_pPaletteFonts = CPropTreeFonts::Acquire(nDpi);
    CPropTreeFonts::Release(previous);
    m_nPaletteDpi = nDpi;
    CClientDC dc(this);
    m_rcButton = CPropTreeColorPalette::ButtonRect(dc, m_pPaletteFonts->Normal(), nDpi);
}

// The palette moved to a monitor of another DPI: new fonts, cells and button, its size
// for that DPI at the place the system suggests.
LRESULT CPropTreeItemColor::OnDpiChanged(WPARAM wParam, LPARAM lParam)
{
    SetPaletteDpi(LOWORD(wParam));
    const SIZE size = CPropTreeColorPalette::WindowSize(m_nPaletteDpi);
    const auto* suggested = reinterpret_cast<const RECT*>(lParam);
    const POINT at = suggested ? POINT{suggested->left, suggested->top} : POINT{0, 0};
    SetWindowPos(nullptr, at.x, at.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | (suggested ? 0 : SWP_NOMOVE));
    Invalidate();
    return 0;
}

void CPropTreeItemColor::OnDestroy()
{
    CWnd::OnDestroy();
    CPropTreeFonts::Release(m_pPaletteFonts);
    m_pPaletteFonts = nullptr;
    CPropTreeCursors::Release(m_pPaletteCursors);
    m_pPaletteCursors = nullptr;
    m_nPaletteDpi = 0;
}

void CPropTreeItemColor::OnMouseMove(UINT nFlags, CPoint point)
{
    const int spot = CPropTreeColorPalette::HitTest(point);
    if (spot != m_nSpot) {
        Invalidate(FALSE);
        m_nSpot = spot;
    }
    const BOOL onButton = m_rcButton.PtInRect(point);
    if (onButton != m_bButton) {
        m_bButton = onButton;
        Invalidate(FALSE);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CPropTreeItemColor::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The cell is the one the last mouse move found under the pointer.
    if (m_nSpot != -1) {
        Pick(CPropTreeColorPalette::CellColor(m_nSpot));
        CommitChanges();
    } else if (m_rcButton.PtInRect(point)) {
        ChooseMoreColors();
    }
    static_cast<void>(nFlags);
}

void CPropTreeItemColor::ChooseMoreColors()
{
    COLORREF local[16];
    local[0] = m_cColor;
    for (int i = 1; i < 16; ++i)
        local[i] = 0xFFFFFFFF;

    CHOOSECOLORW cc{};
    cc.lStructSize = sizeof(cc);
    cc.hwndOwner = m_hWnd;
    cc.rgbResult = m_cColor;
    cc.lpCustColors = s_pColors ? s_pColors : local;
    cc.Flags = CC_RGBINIT | CC_FULLOPEN | CC_ANYCOLOR;

    // Hiding the palette takes its focus; the flag keeps that from ending the edit. The
    // dialog goes with the palette, its owner, when the owner deletes the row meanwhile.
    m_bInDialog = TRUE;
    CPropTreeModalScope modal(m_pPropOwner, m_hWnd);
    ShowWindow(SW_HIDE);
    const BOOL chosen = ::ChooseColorW(&cc);
    if (!modal.End())
        return;
    if (chosen)
        Pick(cc.rgbResult);
    // The closing dialog hands the activation back to its owner, the hidden palette,
    // where the keyboard would be lost: it belongs to the tree's list.
    const HWND list = modal.LiveList();
    if (list && (::GetFocus() == m_hWnd || ::GetActiveWindow() == m_hWnd))
        ::SetFocus(list);
    m_bInDialog = FALSE;
    CommitChanges();
}

BOOL CPropTreeItemColor::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest == HTCLIENT) {
        CPoint point;
        ::GetCursorPos(&point);
        ScreenToClient(&point);
        if (CPropTreeColorPalette::HitTest(point) != -1 || m_rcButton.PtInRect(point)) {
            m_pPaletteCursors = CPropTreeCursors::ForDpi(m_pPaletteCursors, m_nPaletteDpi);
            ::SetCursor(m_pPaletteCursors->Hand());
            return TRUE;
        }
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CPropTreeItemColor::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    if (!m_bInDialog)
        CommitChanges();
}

void CPropTreeItemColor::OnClose()
{
    CommitChanges();
}

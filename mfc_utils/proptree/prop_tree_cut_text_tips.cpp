#include "prop_tree_cut_text_tips.h"

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/proptree/prop_tree.h>

BEGIN_MESSAGE_MAP(CPropTreeCutTextTips, CWnd)
    ON_WM_PAINT()
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

CPropTreeCutTextTips::~CPropTreeCutTextTips()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPropTreeCutTextTips::SetEnabled(bool bEnabled)
{
    m_bEnabled = bEnabled;
    if (!bEnabled)
        Hide();
}

bool CPropTreeCutTextTips::CreateTip(CWnd* pList)
{
    if (m_hWnd)
        return true;
    mfc_utils::library_context_scope scope;
    LPCWSTR cls = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW));
    // As a tool tip: it neither activates nor takes the focus. Owned by the list's window,
    // since Wine passes a click through a pop-up that lets the mouse through only to the
    // windows of its owner; an unowned tip would swallow a click on the text it completes.
    CWnd* owner = CWnd::FromHandle(::GetAncestor(pList->GetSafeHwnd(), GA_ROOT));
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, cls, L"", WS_POPUP | WS_BORDER,
                    CRect(0, 0, 0, 0), owner, 0) != FALSE;
}

void CPropTreeCutTextTips::Show(CWnd* pList, const CPropTreeCutText& cut)
{
    const bool same = m_cut.pItem == cut.pItem && m_cut.nPart == cut.nPart && m_cut.text == cut.text &&
                      m_cut.rcArea == cut.rcArea;
    if ((same && m_hWnd && IsWindowVisible()) || !m_bEnabled || !CreateTip(pList))
        return;
    m_cut = cut;
    SetWindowText(m_cut.text.c_str());
    CRect place(cut.rcArea);
    pList->ClientToScreen(&place);
    place.InflateRect(1, 1);  // the border
    SetWindowPos(&CWnd::wndTopMost, place.left, place.top, place.Width(), place.Height(), SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(FALSE);
    UpdateWindow();
    // The tip goes when the mouse leaves the list.
    TRACKMOUSEEVENT leave{sizeof(leave), TME_LEAVE, pList->GetSafeHwnd(), 0};
    ::TrackMouseEvent(&leave);
}

void CPropTreeCutTextTips::Hide()
{
    m_cut = CPropTreeCutText();
    if (m_hWnd && IsWindowVisible())
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
}

void CPropTreeCutTextTips::Forget(const CPropTreeItem* pItem)
{
    if (m_cut.pItem == pItem)
        Hide();
}

void CPropTreeCutTextTips::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc.GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_INFOBK));
    if (!m_cut.pItem)
        return;
    // Drawn in list coordinates, as the row draws it.
    ::SetViewportOrgEx(dc.GetSafeHdc(), -m_cut.rcArea.left, -m_cut.rcArea.top, nullptr);
    dc.SetBkMode(TRANSPARENT);
    if (m_cut.nPart == PTHT_VALUE) {
        m_cut.pItem->DrawAttribute(&dc, m_cut.rcDraw);
        return;
    }
    CFont* old = dc.SelectObject(m_cut.pFont);
    dc.SetTextColor(::GetSysColor(COLOR_INFOTEXT));
    // Measured, then centred in the measured height: at the row's top, as the row has it.
    CRect text(m_cut.rcDraw);
    dc.DrawText(m_cut.text.c_str(), static_cast<int>(m_cut.text.size()), &text, DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
    dc.DrawText(m_cut.text.c_str(), static_cast<int>(m_cut.text.size()), &text, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(old);
}

UINT CPropTreeCutTextTips::OnNcHitTest(CPoint)
{
    // The list under the tip keeps getting the mouse.
    return static_cast<UINT>(HTTRANSPARENT);
}

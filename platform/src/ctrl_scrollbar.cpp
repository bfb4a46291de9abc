// CScrollBar: the scroll bar control.
#include <afxwin.h>

// Wraps the system scroll bar and works out its last reachable position.
CScrollBar::~CScrollBar() = default;

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(L"SCROLLBAR", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CScrollBar::GetScrollLimit()
{
    SCROLLINFO info{};
    if (!GetScrollInfo(&info, SIF_RANGE | SIF_PAGE))
        return 0;
    // A maximum of 99 with a page of 10 gives 90.
    return info.nPage > 0 ? info.nMax - static_cast<int>(info.nPage) + 1 : info.nMax;
}

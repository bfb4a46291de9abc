#include <mfc_utils/controls/color_static.h>

namespace mfc_utils {

BEGIN_MESSAGE_MAP(CColorStatic, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CColorStatic::CColorStatic() : m_backgroundBrush(::GetSysColor(COLOR_BTNFACE)), m_textColor(RGB(0, 0, 0)) {}

CColorStatic::~CColorStatic() = default;

void CColorStatic::SetTextColor(unsigned long color)
{
    m_textColor = color;
    if (::IsWindow(m_hWnd))
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

HBRUSH CColorStatic::CtlColor(CDC* pDC, UINT)
{
    // The text cell follows the current button face; the rest of the area keeps the
    // brush made at construction.
    pDC->SetBkColor(::GetSysColor(COLOR_BTNFACE));
    pDC->SetTextColor(m_textColor);
    return static_cast<HBRUSH>(m_backgroundBrush.GetSafeHandle());
}

} // namespace mfc_utils

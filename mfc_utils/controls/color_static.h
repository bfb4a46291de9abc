// mfc_utils::CColorStatic: a static text in a colour of the caller's choice.
#pragma once

#include <afxwin.h>

#include <mfc_utils/mfc_utils_api.h>

namespace mfc_utils {

class MFC_UTILS_API CColorStatic : public CStatic {
public:
    // Black text; the area around the text in the button-face colour of this moment.
    CColorStatic();
    ~CColorStatic() override;

    // Repaints at once when the window exists.
    void SetTextColor(unsigned long color);

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_backgroundBrush;
    COLORREF m_textColor;
};

} // namespace mfc_utils

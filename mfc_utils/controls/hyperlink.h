// CMyHyperLink: a static text shown as a link (underlined, coloured by state, a hand
// over it) that opens its address through the shell or tells its parent of the click.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <mfc_utils/mfc_utils_api.h>

// Sent to the parent in fire-child mode: wParam = the link's control id, lParam = 0.
#define WM_HYPERLINK_CLICKED (WM_USER + 101)

class MFC_UTILS_API CMyHyperLink : public CStatic {
public:
    CMyHyperLink();
    ~CMyHyperLink() override;

    // Also the window text. GetLinkText returns what was given here, not the window text.
    void SetLinkText(CString text);
    CString GetLinkText() { return m_linkText; }
    // The address a click opens with the shell (outside fire-child mode).
    void SetLinkUrl(CString url) { m_linkUrl = url; }
    CString GetLinkUrl() { return m_linkUrl; }

    // Used from the next paint on.
    void SetLinkColor(unsigned long color) { m_linkColor = color; }
    void SetHoverColor(unsigned long color) { m_hoverColor = color; }
    void SetVisitedColor(unsigned long color) { m_visitedColor = color; }
    // Colours of the link's tool tip.
    void SetToolTipTextColor(unsigned long color);
    void SetToolTipBgColor(unsigned long color);

    // Allows SetTootTipText to change the tip; shows or hides nothing by itself.
    void ActiveToolTip(int active) { m_toolTipActive = active != 0; }
    void SetTootTipText(const wchar_t* text);
    // A click sends WM_HYPERLINK_CLICKED to the parent instead of opening the address.
    void SetFireChild(int fireChild) { m_fireChild = fireChild != 0; }

    // Opens the address with the shell; true when the shell reports success.
    bool GoToLinkUrl(CString url);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnClicked();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    bool m_fireChild = false;
    HCURSOR m_hHandCursor = nullptr;
    bool m_toolTipActive = false;
    bool m_hover = false;
    bool m_visited = false;
    CFont m_underlineFont;
    CToolTipCtrl m_toolTip;
    CString m_linkText;
    CString m_linkUrl;
    COLORREF m_hoverColor = RGB(255, 0, 0);
    COLORREF m_linkColor = RGB(0, 0, 255);
    COLORREF m_visitedColor = RGB(5, 34, 143);

private:
    void LoadHandCursor();
    void ReleaseHandCursor();
    bool m_ownsHandCursor = false;  // loaded from the help program; the system's is shared
};

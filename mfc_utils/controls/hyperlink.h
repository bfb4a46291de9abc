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

    // Used from the next paint on. A colour set here is kept in a high-contrast scheme too;
    // the others are then the scheme's hot-light (hover: highlight) colour.
    void SetLinkColor(unsigned long color) { m_linkColor = color; m_chosenColours |= kLinkChosen; }
    void SetHoverColor(unsigned long color) { m_hoverColor = color; m_chosenColours |= kHoverChosen; }
    void SetVisitedColor(unsigned long color) { m_visitedColor = color; m_chosenColours |= kVisitedChosen; }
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
    // Answers accessibility clients as a link.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnClicked();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM);
    afx_msg LRESULT OnSchemeChange(WPARAM, LPARAM);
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
    static constexpr unsigned kLinkChosen = 1;
    static constexpr unsigned kHoverChosen = 2;
    static constexpr unsigned kVisitedChosen = 4;

    void LoadHandCursor();
    void ReleaseHandCursor();
    // The text colour of the state the link is in.
    COLORREF StateColour() const;
    bool m_ownsHandCursor = false;  // loaded from the help program; the system's is shared
    unsigned m_chosenColours = 0;   // the k*Chosen bits of the colours the caller set
    UINT m_fontDpi = 0;             // the DPI the underlined font was made for
};

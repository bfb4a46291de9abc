// CSplitterControl: a bar between two groups of controls that the user drags, with an
// optional state image that closes it to one end of its range and opens it again.
// SPLITTER_NMHDR: what its WM_NOTIFY carries.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <mfc_utils/mfc_utils_api.h>

// Sent with WM_NOTIFY to the splitter's owner (or parent).
struct SPLITTER_NMHDR {
    NMHDR hdr;
    int delta;  // SPN_SIZED: new centre minus old centre, in pixels; SPN_OPENING: 0
};

// The owner moves and resizes its panes when it learns of SPN_SIZED; the splitter moves
// only itself.
class MFC_UTILS_API CSplitterControl : public CStatic {
public:
    enum EOrientation { eVertical = 1, eHorizontal = 2 };

    static constexpr unsigned int SPN_SIZED = 1025;
    static constexpr unsigned int SPN_OPENING = 1026;
    // Pixel sizes at 96 DPI; the splitter scales them to the DPI of its window.
    static constexpr unsigned int SPLITTER_WIDTH = 5;
    static constexpr unsigned int SPLITTER_HALF_WIDTH = 2;
    static constexpr unsigned int SPACE_AFTER_STATE_ICON = 5;
    static constexpr unsigned int SPACE_AFTER_CAPTION = 5;

    // The edge that ChangeWidth / ChangeHeight keep in place.
    static constexpr unsigned long ANCHOR_LEFT = 1;
    static constexpr unsigned long ANCHOR_RIGHT = 2;
    static constexpr unsigned long ANCHOR_TOP = 3;
    static constexpr unsigned long ANCHOR_BOTTOM = 4;

    CSplitterControl();
    ~CSplitterControl() override;

    // Vertical when the rectangle is taller than wide; cut to SPLITTER_WIDTH across. The
    // range is the bar's centre at both ends, so the bar cannot move until it is set.
    void Create(DWORD dwStyle, const CRect& rect, CWnd* pParent, UINT nID);
    // The same for a static of a dialog, which keeps its size and style (it needs
    // SS_NOTIFY from its template to receive the mouse).
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);

    // Returns the previous orientation; the bar is neither moved nor resized.
    EOrientation SetOrientation(EOrientation orientation);
    EOrientation GetOrientation() const { return m_orientation; }

    // Both ends in the parent's client coordinates.
    void SetRange(int nMin, int nMax);
    // [root - below, root + above]; a negative root is the bar's current centre.
    void SetRange(int nBelow, int nAbove, int nRoot);

    // A raised edge around the bar (the default) or none.
    void Set3DBorder(bool border) { m_3dBorder = border; }
    // Four images: open, open pressed, closed, closed pressed. The list stays the caller's.
    void SetStateImages(CImageList* pImages, bool closeToMax);
    // Text drawn on a horizontal bar, after the state image.
    void SetCaption(const wchar_t* caption);
    // Shown as "caption (n)"; 0 shows the caption alone.
    void SetSecondaryCaption(long number);

    // SetClosedState moves the bar to the closing end of its range, remembering where it
    // was; SetOpenedState sends SPN_OPENING and moves it back. The moves send SPN_SIZED.
    void SetClosedState();
    void SetOpenedState();
    bool IsOpened() const { return !m_closed; }

    // While closed to the far end: the distance of the open bar's centre from the parent's
    // right (or bottom) edge; otherwise the centre itself.
    long GetStoreOpenPosition() const { return m_storeOpenPosition; }
    void SetStoreOpenPosition(long position) { m_storeOpenPosition = position; }

    // Helpers for the owner's SPN_SIZED handler; each moves pWnd within its parent.
    static void ChangeWidth(CWnd* pWnd, int delta, unsigned long anchor);
    static void ChangeHeight(CWnd* pWnd, int delta, unsigned long anchor);
    // Offsets the window by (-dx, +dy).
    static void ChangePos(CWnd* pWnd, int dx, int dy);

protected:
    // Draws the two drag lines at m_dragLine on a device context of the whole screen.
    // Drawing the same lines twice erases them.
    virtual void DrawLine(CDC* pDC);
    // Answers accessibility clients as a separator.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

    // Moves the bar's centre to point (parent client coordinates) and sends SPN_SIZED.
    void MoveWindowTo(CPoint point);
    void CalcIsMouseInStateImage(const CPoint& point);

    static HCURSOR m_hVertCursor;
    static HCURSOR m_hHorzCursor;

    int m_dragging = 0;
    EOrientation m_orientation = eHorizontal;
    CPoint m_dragLine{0, 0};  // screen coordinates
    int m_rangeMin = -1;
    int m_rangeMax = -1;
    bool m_closeToMax = true;
    CImageList* m_stateImages = nullptr;
    CString m_caption;
    long m_secondaryCaption = 0;
    CString m_captionToShow;
    int m_stateImageExtent = 0;
    bool m_mouseInStateImage = false;
    bool m_closed = false;
    bool m_stateImagePressed = false;
    long m_storeOpenPosition = 0;
    bool m_3dBorder = true;

private:
    void UpdateCaptionToShow();
    void DrawLineOnScreen();
    bool IsVertical() const { return m_orientation == eVertical; }
    // The parent, or null when it is missing or no longer a window.
    CWnd* ParentWindow() const;
    // The bar's centre along its axis of movement, in the parent's client coordinates.
    int CentreInParent(const CWnd& parent) const;
    void SetOrientationFrom(const CRect& rect);
    void Notify(unsigned int code, int delta);
    void PaintStateImage(CDC& dc, const CRect& client, CRect& bar);
    void PaintCaption(CDC& dc, const CRect& client, CRect& bar);
    // n pixels at 96 DPI at the DPI of the window (of its parent before it exists).
    int Scaled(unsigned int n, HWND window = nullptr) const;
    afx_msg LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM);
    afx_msg LRESULT OnSchemeChange(WPARAM, LPARAM);
};

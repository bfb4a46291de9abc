// CPropTreeList: the scrolling window of a property tree that paints the rows and takes
// the user's mouse and keyboard input.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>

class CPropTree;
class CPropTreeCursors;
class CPropTreeItem;
namespace mfc_utils::detail {
class PropTreeAccessibleObject;
}

// Created and owned by its CPropTree (GetCtrlParent); the value items' editors are its
// children.
class MFC_UTILS_API CPropTreeList : public CWnd {
public:
    CPropTreeList();
    ~CPropTreeList() override;

    using CWnd::Create;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The tree it shows (borrowed).
    void SetPropOwner(CPropTree* pPropTree);

    // Recomputes the scroll range and page from the shown rows and re-applies the column.
    void UpdateResize();

    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RecreateBackBuffer(int cx, int cy);
    // Drops the focus when its row is no longer shown.
    void CheckVisibleFocus();

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    // Type-ahead: a character moves the focus to the next row whose label starts with it.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    CPropTree* m_pPropOwner;
    CBitmap m_bmpBackBuffer;
    CSize m_szBackBuffer;
    // Holds the back buffer from one paint to the next; each paint starts from its state
    // when made.
    CDC m_dcBackBuffer;
    LONG m_nTrackX;
    BOOL m_bColumnDrag;

private:
    CPropTreeCursors* m_pCursors = nullptr;  // the cursors at the DPI it last showed one

    // Accessibility clients expand and focus rows by the user's own steps.
    friend class mfc_utils::detail::PropTreeAccessibleObject;
    void ExpandStep(CPropTreeItem* pItem, BOOL bExpand);
    // Both return with pItem null, and Ask with a veto, when the owner deleted the row
    // while it was being told.
    bool FocusStep(CPropTreeItem*& pItem);
    LRESULT Ask(UINT nCode, CPropTreeItem*& pItem);
    void DrawTrackBar(LONG x);
    // The scroll range and page from the shown rows.
    void UpdateScrollRange();
    bool m_bSettingScrollRange;
    unsigned m_nResizes;   // counts the sizes OnSize handled
    void AfterFocusMove(CPropTreeItem* pMovedTo);
};

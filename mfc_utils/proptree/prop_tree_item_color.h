// CPropTreeItemColor: a property row holding a colour, shown as a swatch and its red,
// green and blue components, edited with a pop-up palette of 40 colours and the system
// colour dialog.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_item.h>

// One object is both the pop-up palette (created at the first activation, hidden between
// edits) and the tree item. The value is a COLORREF.
class CPropTreeCursors;
class CPropTreeFonts;

class MFC_UTILS_API CPropTreeItemColor : public CWnd, public CPropTreeItem {
public:
    CPropTreeItemColor();
    ~CPropTreeItemColor() override;

    // The custom colours of the colour dialog, shared by all colour items: 16 colours that
    // the caller owns and keeps alive while any colour dialog may be open; the dialog
    // writes the user's changes back. Null: each dialog starts from the item's colour.
    static void SetDefaultColorsList(COLORREF* pColors);

    PTREE_VALUE GetItemValue() override;
    // Stores the colour without repainting.
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnCommit() override;
    void OnActivate() override;
    // Forgets a colour picked but not committed.
    void OnRefresh() override;

protected:
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // Runs the system colour dialog over the hidden palette, the tree's input disabled.
    void ChooseMoreColors();
    // Takes the fonts and button of the palette at nDpi.
    void SetPaletteDpi(UINT nDpi);
    void Pick(COLORREF colour);

    COLORREF m_cColor = RGB(0, 0, 0);
    // The colour the user picked in the open palette; it becomes the value at the commit,
    // so that a refused or cancelled edit leaves the value as it was.
    COLORREF m_cPicked = RGB(0, 0, 0);
    bool m_bPicked = false;
    CRect m_rcButton;
    int m_nSpot = -1;          // palette cell under the pointer, or -1
    BOOL m_bButton = FALSE;    // pointer over "More Colors"
    BOOL m_bInDialog = FALSE;  // the colour dialog is open
    UINT m_nPaletteDpi = 0;    // the palette window's DPI, 0 before it exists
    CPropTreeFonts* m_pPaletteFonts = nullptr;
    CPropTreeCursors* m_pPaletteCursors = nullptr;  // at the DPI it last showed the hand

    static COLORREF* s_pColors;
};

// CPropTreeColorPalette: the colour item's pop-up palette as a picture: the 40 fixed colours
// in 8 columns and 5 rows, their hit rectangles, and the "More Colors" button.
// Internal to the library; the window that shows it is CPropTreeItemColor.
#pragma once

#include <afxwin.h>

class CPropTreeColorPalette {
public:
    static constexpr int kCellCount = 40;
    static constexpr int kColumns = 8;

    static COLORREF CellColor(int nIndex);
    // The cell's hit rectangle in palette client coordinates; empty until the first paint.
    static const RECT& CellRect(int nIndex);

    // The first cell, in index order, whose hit rectangle holds the point, or -1.
    static int HitTest(POINT pt);

    // Paints every cell (the hot one sunken) at the DPI, records the hit rectangles, and
    // draws the button with the given font (sunken while hot).
    static void Paint(CDC& dc, int nHotCell, BOOL bButtonHot, const RECT& rcButton, CFont* pFont, UINT nDpi);

    // The palette window's size at the DPI, and its button, wide enough for its text in pFont.
    static SIZE WindowSize(UINT nDpi);
    static RECT ButtonRect(CDC& dc, CFont* pFont, UINT nDpi);
};

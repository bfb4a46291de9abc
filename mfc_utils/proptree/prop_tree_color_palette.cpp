#include "prop_tree_color_palette.h"

#include <algorithm>

#include <mfc_utils/frame/window_dpi.h>

namespace {

struct Cell {
    COLORREF color;
    RECT rect;
};

// Shared by every palette of the process; the rectangles are written by painting.
Cell g_cells[CPropTreeColorPalette::kCellCount] = {
    {RGB(0, 0, 0), {}},       {RGB(165, 42, 0), {}},    {RGB(0, 64, 64), {}},     {RGB(0, 85, 0), {}},
    {RGB(0, 0, 94), {}},      {RGB(0, 0, 139), {}},     {RGB(75, 0, 130), {}},    {RGB(40, 40, 40), {}},
    {RGB(139, 0, 0), {}},     {RGB(255, 104, 32), {}},  {RGB(139, 139, 0), {}},   {RGB(0, 147, 0), {}},
    {RGB(56, 142, 142), {}},  {RGB(0, 0, 255), {}},     {RGB(123, 123, 192), {}}, {RGB(102, 102, 102), {}},
    {RGB(255, 0, 0), {}},     {RGB(255, 173, 91), {}},  {RGB(50, 205, 50), {}},   {RGB(60, 179, 113), {}},
    {RGB(127, 255, 212), {}}, {RGB(125, 158, 192), {}}, {RGB(128, 0, 128), {}},   {RGB(127, 127, 127), {}},
    {RGB(255, 192, 203), {}}, {RGB(255, 215, 0), {}},   {RGB(255, 255, 0), {}},   {RGB(0, 255, 0), {}},
    {RGB(64, 224, 208), {}},  {RGB(192, 255, 255), {}}, {RGB(72, 0, 72), {}},     {RGB(192, 192, 192), {}},
    {RGB(255, 228, 225), {}}, {RGB(210, 180, 140), {}}, {RGB(255, 255, 224), {}}, {RGB(152, 251, 152), {}},
    {RGB(175, 238, 238), {}}, {RGB(104, 131, 139), {}}, {RGB(230, 230, 250), {}}, {RGB(255, 255, 255), {}},
};

// Pixel sizes at 96 DPI.
const int k_cellSize = 13;
const int k_cellPitch = 18;
const int k_margin = 3;
const int k_windowWidth = 150;
const int k_windowHeight = 120;
const RECT k_button = {40, 94, 110, 114};
const int k_buttonPadding = 8;
const wchar_t k_buttonText[] = L"More Colors";

bool valid(int nIndex)
{
    return nIndex >= 0 && nIndex < CPropTreeColorPalette::kCellCount;
}

} // namespace

COLORREF CPropTreeColorPalette::CellColor(int nIndex)
{
    // A bad index, such as the -1 of a missed hit test, gives 0, which is also the black of cell
    // 0.
    return valid(nIndex) ? g_cells[nIndex].color : 0;
}

const RECT& CPropTreeColorPalette::CellRect(int nIndex)
{
    static const RECT empty{};
    return valid(nIndex) ? g_cells[nIndex].rect : empty;
}

int CPropTreeColorPalette::HitTest(POINT pt)
{
    for (int i = 0; i < kCellCount; ++i) {
        // PtInRect leaves out the right and bottom edges: cell 0 takes x from 3 to 15, and 16 to
        // 20 hits nothing.
        if (::PtInRect(&g_cells[i].rect, pt))
            return i;
    }
    return -1;
}

SIZE CPropTreeColorPalette::WindowSize(UINT nDpi)
{
    return {mfc_utils::scale_to_dpi(k_windowWidth, nDpi) + 1, mfc_utils::scale_to_dpi(k_windowHeight, nDpi)};
}

RECT CPropTreeColorPalette::ButtonRect(CDC& dc, CFont* pFont, UINT nDpi)
{
    using mfc_utils::scale_to_dpi;
    RECT button = {scale_to_dpi(k_button.left, nDpi), scale_to_dpi(k_button.top, nDpi),
                   scale_to_dpi(k_button.right, nDpi), scale_to_dpi(k_button.bottom, nDpi)};
    CFont* oldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    CRect text(0, 0, 0, 0);
    dc.DrawText(k_buttonText, -1, &text, DT_SINGLELINE | DT_CALCRECT);
    if (oldFont)
        dc.SelectObject(oldFont);
    // A larger font than the scaled size expects widens the button on both sides.
    const long widen = std::max<long>(0, text.Width() + scale_to_dpi(k_buttonPadding, nDpi) - (button.right - button.left));
    button.left -= widen / 2;
    button.right += widen - widen / 2;
    const long higher = std::max<long>(0, text.Height() + 2 * ::GetSystemMetrics(SM_CYEDGE) - (button.bottom - button.top));
    button.top -= higher;
    return button;
}

void CPropTreeColorPalette::Paint(CDC& dc, int nHotCell, BOOL bButtonHot, const RECT& rcButton, CFont* pFont,
                                  UINT nDpi)
{
    using mfc_utils::scale_to_dpi;
    const int margin = scale_to_dpi(k_margin, nDpi);
    const int pitch = scale_to_dpi(k_cellPitch, nDpi);
    const int size = scale_to_dpi(k_cellSize, nDpi);
    for (int i = 0; i < kCellCount; ++i) {
        const int x = margin + pitch * (i % kColumns);
        const int y = margin + pitch * (i / kColumns);
        CBrush brush(g_cells[i].color);
        CBrush* oldBrush = dc.SelectObject(&brush);
        dc.PatBlt(x, y, size, size, PATCOPY);
        dc.SelectObject(oldBrush);
        CRect frame(x - 2, y - 2, x + size + 2, y + size + 2);
        dc.DrawEdge(&frame, i == nHotCell ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
        ::SetRect(&g_cells[i].rect, x, y, x + size, y + size);
    }

    CFont* oldFont = pFont ? dc.SelectObject(pFont) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CRect button(rcButton);
    dc.DrawText(k_buttonText, -1, &button, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    if (oldFont)
        dc.SelectObject(oldFont);
    dc.DrawEdge(&button, bButtonHot ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

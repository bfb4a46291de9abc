// CDC: a device context wrapper with select-and-restore of GDI objects.
#include <afxgdi.h>
#include "gdi_handle_map.h"

namespace {

// Forwards drawing, selection and coordinate calls to GDI for a wrapped device context, and maps
// handles back to their wrappers. Attach registers a wrapper as the permanent one for its handle
// and Detach removes it, so creation and deletion both go through that pair. A handle without a
// permanent wrapper gets a temporary one from FromHandle, which is later deleted without deleting
// the DC. The pen, brush, font and bitmap selections return the object that was selected before,
// which the caller selects back when the drawing is done.
struct DcTraits {
    static void DestroyTemporary(CDC* dc)
    {
        dc->m_hDC = dc->m_hAttribDC = nullptr;  // the DC belongs to somebody else
        delete dc;
    }
};

using DcMap = HandleMap<HDC, CDC, DcTraits>;

DcMap& Map()
{
    static DcMap map;
    return map;
}

HGDIOBJ HandleOf(const CGdiObject* object)
{
    return object != nullptr ? object->m_hObject : nullptr;
}

HDC HandleOf(const CDC* dc)
{
    return dc != nullptr ? dc->m_hDC : nullptr;
}

}  // namespace

CDC::~CDC()
{
    // Detach takes the handle out of the map before the DC is deleted, so no entry is left for a
    // value that the system may reuse.
    if (m_hDC != nullptr)
        ::DeleteDC(Detach());
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return Map().FromHandle(hDC, [](HDC h) {
        CDC* dc = new CDC;
        // The handle is set directly because Attach would register this borrowed DC as a permanent
        // wrapper.
        dc->m_hDC = dc->m_hAttribDC = h;
        return dc;
    });
}

void PASCAL CDC::DeleteTempMap()
{
    Map().DeleteTemporaries();
}

void afx_detail::ReleaseDcTemporaries() { DcMap::ReleaseAllTemporaries(); }
void afx_detail::DeleteDcTemporariesSince(TemporarySerial mark) { Map().DeleteTemporariesSince(mark); }
size_t afx_detail::DcTemporaryCount() { return Map().TemporaryCount(); }

BOOL CDC::Attach(HDC hDC)
{
    // On refusal the wrapper is unchanged and the caller still owns hDC.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    Map().AddPermanent(hDC, this);
    return TRUE;
}

HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    if (hDC != nullptr)
        Map().Remove(hDC, this);
    m_hDC = m_hAttribDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    HDC hDC = ::CreateCompatibleDC(HandleOf(pDC));
    if (Attach(hDC))
        return TRUE;
    // Attach also refuses when this object already holds a DC; the new one then has no owner and
    // must be deleted here. A null pDC asks for a DC compatible with the screen.
    if (hDC != nullptr)
        ::DeleteDC(hDC);
    return FALSE;
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    return ::DeleteDC(Detach());
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // The result may be a temporary wrapper, so it should not be kept beyond the next clearing of
    // the temporaries.
    return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, HandleOf(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(pBitmap))));
}

// GDI clips to a copy of the region, so pRgn stays free for reuse or deletion afterwards.
int CDC::SelectObject(CRgn* pRgn)
{
    // For a region the "previous object" is the type of the new clip region.
    return static_cast<int>(reinterpret_cast<INT_PTR>(::SelectObject(m_hDC, HandleOf(pRgn))));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(pObject)));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    HGDIOBJ stock = ::GetStockObject(nIndex);
    // With an index that yields no stock object, the current selection is left untouched and null
    // is returned.
    return stock != nullptr ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground)
{
    HPALETTE palette = static_cast<HPALETTE>(HandleOf(pPalette));
    // This only selects the palette; its colours take effect once the palette is realized.
    return CPalette::FromHandle(::SelectPalette(m_hDC, palette, bForceBackground));
}

CPen* CDC::GetCurrentPen() const
{
    return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN)));
}

CBrush* CDC::GetCurrentBrush() const
{
    return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}

CFont* CDC::GetCurrentFont() const
{
    return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT)));
}

CBitmap* CDC::GetCurrentBitmap() const
{
    return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

CPoint CDC::GetViewportOrg() const
{
    // Zeroed first, so a failed call gives (0, 0) instead of indeterminate values; the other point
    // and size queries do the same.
    POINT point{};
    ::GetViewportOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    POINT previous{};
    ::SetViewportOrgEx(m_hDC, x, y, &previous);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight)
{
    // The result is the origin before the move: from (10, 20), an offset of (5, -5) sets (15, 15)
    // and returns (10, 20).
    POINT previous{};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &previous);
    return previous;
}

CPoint CDC::GetWindowOrg() const
{
    POINT point{};
    ::GetWindowOrgEx(m_hDC, &point);
    return point;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    POINT previous{};
    ::SetWindowOrgEx(m_hDC, x, y, &previous);
    return previous;
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region removes the clipping region, so drawing is no longer limited by it.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // A null region is valid only with RGN_COPY, where it restores the default clipping.
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(HandleOf(pRgn)), nMode);
}

CPoint CDC::GetCurrentPosition() const
{
    POINT point{};
    ::GetCurrentPositionEx(m_hDC, &point);
    return point;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous{};
    ::MoveToEx(m_hDC, x, y, &previous);
    return previous;
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(HandleOf(pBrush)));
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FrameRect(m_hDC, lpRect, static_cast<HBRUSH>(HandleOf(pBrush)));
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    // An opaque text-out of nothing fills the rectangle in the background colour.
    const COLORREF previous = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, previous);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    // Right and bottom are exclusive: x = 10 with cx = 5 fills columns 10 to 14.
    const RECT rect{x, y, x + cx, y + cy};
    FillSolidRect(&rect, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    Draw3dRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
               lpRect->bottom - lpRect->top, clrTopLeft, clrBottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    // The top and left edges stop one unit short, leaving the top-right and bottom-left corners to
    // the second colour. For a 10 by 6 frame at (0, 0), the top covers x 0 to 8 and the left y 0
    // to 4; the right edge then covers x = 9 over y 0 to 5, and the bottom y = 5 over x 0 to 9.
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, clrBottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, clrBottomRight);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    // A null source suits raster operations that read no source, such as PATCOPY.
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc, dwRop);
}

BOOL CDC::StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                     int nSrcWidth, int nSrcHeight, DWORD dwRop)
{
    return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, HandleOf(pSrcDC), xSrc, ySrc, nSrcWidth,
                        nSrcHeight, dwRop);
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return size;
}

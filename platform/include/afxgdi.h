// GDI wrappers: CGdiObject, CPen, CBrush, CFont, CBitmap, CRgn, CPalette; CDC, CPaintDC, CClientDC, CWindowDC.
#pragma once
#include <windows.h>
#include <commctrl.h>  // COLORMAP
#include "afxver_.h"
#include "afxstr.h"
#include "atltypes.h"

// Declarations are enough because this header uses CWnd only through pointers; functions that need
// its members cannot be inline here.
class CWnd;
class CDC;

// A GDI object handle; the wrapper owns it from Attach (or Create...) to Detach or
// DeleteObject. FromHandle gives the wrapper that owns the handle (on any thread), or
// else the calling thread's temporary wrapper of it, which AfxDeleteTempMaps and the
// end of the thread delete without deleting the handle.
class AFX_PLATFORM_API CGdiObject {
public:
    // Null while the wrapper holds nothing. Change it through Attach and Detach, since FromHandle
    // has to know which wrapper owns a handle.
    HGDIOBJ m_hObject;

    CGdiObject() noexcept : m_hObject(nullptr) {}
    // Virtual because FromHandleAs creates objects of derived classes that are handled as
    // CGdiObject pointers.
    virtual ~CGdiObject();
    // A copy would give one handle two owners, and each would delete it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    operator HGDIOBJ() const noexcept { return m_hObject; }
    // Reads the member directly, so it needs an existing object; the handle may be null, the
    // object may not.
    HGDIOBJ GetSafeHandle() const noexcept { return m_hObject; }

    // Do not store the result: a temporary wrapper is gone after the next AfxDeleteTempMaps. Keep
    // the handle and ask again.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);
    static void PASCAL DeleteTempMap();
    // The inline Create functions pass the API's result straight in without a test, so a failed
    // creation arrives here as a null handle.
    BOOL Attach(HGDIOBJ hObject);
    // Afterwards the caller is responsible for deleting the handle.
    HGDIOBJ Detach();
    // GDI does not delete a pen, brush or font that is still selected into a device context;
    // select the previous object back first.
    BOOL DeleteObject();

    // Returns the number of bytes written, 0 on failure. With a null buffer it returns the size
    // needed, which helps for objects of variable length.
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return ::GetObjectType(m_hObject); }
    // The system owns stock objects and GDI's DeleteObject leaves them in place, so the wrapper
    // can hold one like any other handle.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }
    BOOL UnrealizeObject() { return ::UnrealizeObject(m_hObject); }
    // Compares handles, not contents: two pens created with the same width and colour are unequal,
    // and two empty wrappers are equal.
    BOOL operator==(const CGdiObject& obj) const noexcept { return m_hObject == obj.m_hObject; }
    BOOL operator!=(const CGdiObject& obj) const noexcept { return m_hObject != obj.m_hObject; }

protected:
    // The wrapper FromHandle would return, with `make` creating the temporary one.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject, CGdiObject* (*make)());
    // Lets each derived class offer a typed FromHandle without repeating the lookup; T needs a
    // default constructor.
    template <class T>
    static T* FromHandleAs(HGDIOBJ hObject)
    {
        // The lambda captures nothing, so it converts to the plain function pointer `make`, and it
        // runs only if a temporary wrapper must be created. The static_cast checks nothing at run
        // time: the result is right only if the wrapper found for the handle really is a T.
        return static_cast<T*>(FromHandle(hObject, []() -> CGdiObject* { return new T; }));
    }
};

class AFX_PLATFORM_API CPen : public CGdiObject {
public:
    CPen() noexcept {}
    // A constructor cannot return the BOOL of CreatePen; test the handle for null to learn whether
    // it worked.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
         const DWORD* lpStyle = nullptr)
    {
        CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
    }
    ~CPen() override;

    static CPen* PASCAL FromHandle(HPEN hPen);
    operator HPEN() const noexcept { return static_cast<HPEN>(m_hObject); }

    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
    {
        // The width is in logical units, and 0 gives a line one pixel wide at any mapping. Dashed
        // and dotted styles need a width of 1 or less; wider pens of this kind draw solid.
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr)
    {
        // lpStyle holds alternating dash and gap lengths for PS_USERSTYLE, for example 6, 3 with
        // nStyleCount 2. For other styles the count must be 0 and the pointer null, as the
        // defaults are. A cosmetic pen must have width 1.
        return Attach(::ExtCreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle));
    }
    BOOL CreatePenIndirect(LPLOGPEN lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    int GetLogPen(LOGPEN* pLogPen) const { return GetObject(sizeof(LOGPEN), pLogPen); }
    // EXTLOGPEN has room for one style entry; to read a pen with more, call GetObject with a
    // larger buffer.
    int GetExtLogPen(EXTLOGPEN* pLogPen) const { return GetObject(sizeof(EXTLOGPEN), pLogPen); }
};

// CBrush takes a CBitmap pointer before that class is defined.
class CBitmap;

class AFX_PLATFORM_API CBrush : public CGdiObject {
public:
    CBrush() noexcept {}
    // Explicit because COLORREF is a plain integer type, and any number could otherwise turn into
    // a brush unnoticed.
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    CBrush(int nIndex, COLORREF crColor) { CreateHatchBrush(nIndex, crColor); }
    explicit CBrush(CBitmap* pBitmap) { CreatePatternBrush(pBitmap); }
    ~CBrush() override;

    static CBrush* PASCAL FromHandle(HBRUSH hBrush);
    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }

    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    // crColor colours the lines only; the gaps follow the background mode and colour of the device
    // context that is painted on.
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor) { return Attach(::CreateHatchBrush(nIndex, crColor)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    // A solid brush of the system colour nIndex as it is now (not the shared system brush).
    BOOL CreateSysColorBrush(int nIndex) { return CreateSolidBrush(::GetSysColor(nIndex)); }
    int GetLogBrush(LOGBRUSH* pLogBrush) const { return GetObject(sizeof(LOGBRUSH), pLogBrush); }
};

class AFX_PLATFORM_API CFont : public CGdiObject {
public:
    CFont() noexcept {}
    ~CFont() override;

    static CFont* PASCAL FromHandle(HFONT hFont);
    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont) { return Attach(::CreateFontIndirectW(lpLogFont)); }
    // A negative nHeight is the character height and a positive one the cell height, which
    // includes the internal leading, so -16 gives larger letters than 16. 0 selects a default
    // size.
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, LPCTSTR lpszFacename)
    {
        return Attach(::CreateFontW(nHeight, nWidth, nEscapement, nOrientation, nWeight, bItalic,
                                    bUnderline, cStrikeOut, nCharSet, nOutPrecision,
                                    nClipPrecision, nQuality, nPitchAndFamily, lpszFacename));
    }
    // nPointSize in tenths of a point, converted for pDC (the screen when null).
    BOOL CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC = nullptr);
    // lfHeight in tenths of a point; the other fields are used as they are.
    BOOL CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC = nullptr);
    // Returns what was asked for, not what was found: the font mapper chooses the real font at
    // selection, and CDC::GetTextMetrics describes that one.
    int GetLogFont(LOGFONT* pLogFont) const { return GetObject(sizeof(LOGFONT), pLogFont); }
};

class AFX_PLATFORM_API CBitmap : public CGdiObject {
public:
    CBitmap() noexcept {}
    ~CBitmap() override;

    static CBitmap* PASCAL FromHandle(HBITMAP hBitmap);
    operator HBITMAP() const noexcept { return static_cast<HBITMAP>(m_hObject); }

    // Resources come from the module AfxFindResourceHandle names for RT_BITMAP.
    BOOL LoadBitmap(LPCTSTR lpszResourceName);
    // MAKEINTRESOURCE stores the id in the low 16 bits of a pointer, so ids go up to 65535.
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCE(nIDResource)); }
    // A null module selects the system's predefined bitmaps, so no resource module is searched.
    BOOL LoadOEMBitmap(UINT nIDBitmap) { return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCE(nIDBitmap))); }
    // The bitmap with its standard greys mapped to the current 3-D colours.
    BOOL LoadMappedBitmap(UINT nIDBitmap, UINT nFlags = 0, LPCOLORMAP lpColorMap = nullptr,
                          int nMapSize = 0);
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
    {
        // Each row in lpBits is padded to a multiple of two bytes: 3 pixels at 24 bits take 9
        // bytes and occupy 10. With a null lpBits the contents are undefined.
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateBitmapIndirect(LPBITMAP lpBitmap) { return Attach(::CreateBitmapIndirect(lpBitmap)); }
    // Pass the window or screen DC that the picture is meant for. A new memory DC holds a
    // monochrome bitmap, and a bitmap compatible with that is monochrome too.
    BOOL CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight);
    BOOL CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight);
    // bmBits is filled in only for a DIB section; for other bitmaps it is null and the pixels have
    // to be copied out.
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    DWORD SetBitmapBits(DWORD dwCount, const void* lpBits)
    {
        return ::SetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits);
    }
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
    {
        return ::GetBitmapBits(static_cast<HBITMAP>(m_hObject), dwCount, lpBits);
    }
};

class AFX_PLATFORM_API CRgn : public CGdiObject {
public:
    CRgn() noexcept {}
    ~CRgn() override;

    static CRgn* PASCAL FromHandle(HRGN hRgn);
    operator HRGN() const noexcept { return static_cast<HRGN>(m_hObject); }

    // The right and bottom edges are outside the region: (0, 0, 10, 10) covers pixels 0 to 9 each
    // way.
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateEllipticRgn(x1, y1, x2, y2)); }
    BOOL CreateEllipticRgnIndirect(LPCRECT lpRect) { return Attach(::CreateEllipticRgnIndirect(lpRect)); }
    // nMode, ALTERNATE or WINDING, decides which parts of a self-crossing outline count as inside.
    // The last point is joined to the first.
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode)
    {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    BOOL CreateRoundRectRgn(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        // x3 and y3 are the full width and height of the corner ellipse, so 10 gives a radius of
        // 5.
        return Attach(::CreateRoundRectRgn(x1, y1, x2, y2, x3, y3));
    }
    // Reshapes the existing region and keeps its handle, so a region must have been created first.
    // *this becomes an HRGN through the conversion operator.
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(*this, x1, y1, x2, y2); }
    void SetRectRgn(LPCRECT lpRect) { SetRectRgn(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // GDI writes the result into an existing region; create one first, for example an empty
    // rectangle, to receive it.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode);
    int CopyRgn(const CRgn* pRgnSrc);
    BOOL EqualRgn(const CRgn* pRgn) const;
    // Returns the kind of region, NULLREGION, SIMPLEREGION or COMPLEXREGION, and ERROR (0) on
    // failure; an empty region is therefore not 0.
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int OffsetRgn(POINT point) { return OffsetRgn(point.x, point.y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(*this, lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    // True as soon as some part of the rectangle lies inside.
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(*this, lpRect); }
};

class AFX_PLATFORM_API CPalette : public CGdiObject {
public:
    CPalette() noexcept {}
    ~CPalette() override;

    static CPalette* PASCAL FromHandle(HPALETTE hPalette);
    operator HPALETTE() const noexcept { return static_cast<HPALETTE>(m_hObject); }

    BOOL CreatePalette(LPLOGPALETTE lpLogPalette) { return Attach(::CreatePalette(lpLogPalette)); }
    BOOL CreateHalftonePalette(CDC* pDC);
    int GetEntryCount() const
    {
        // For a palette GetObject writes just a 16-bit entry count, hence a WORD and not an int.
        WORD count = 0;
        return GetObject(sizeof(count), &count) ? count : 0;
    }
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors) const
    {
        return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    // New colours in a palette that is already realized reach the screen only after another
    // RealizePalette.
    UINT SetPaletteEntries(UINT nStartIndex, UINT nNumEntries, LPPALETTEENTRY lpPaletteColors)
    {
        return ::SetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
    }
    UINT GetNearestPaletteIndex(COLORREF crColor) const { return ::GetNearestPaletteIndex(*this, crColor); }
    // Entries added by growing the palette are black until SetPaletteEntries fills them.
    BOOL ResizePalette(UINT nNumEntries) { return ::ResizePalette(*this, nNumEntries); }
};

// A device context. m_hAttribDC is always the same handle as m_hDC.
class AFX_PLATFORM_API CDC {
public:
    HDC m_hDC;
    // Code that changes m_hDC has to change this member with it, or the rule above breaks.
    HDC m_hAttribDC;

    CDC() noexcept : m_hDC(nullptr), m_hAttribDC(nullptr) {}
    virtual ~CDC();  // deletes an attached DC (DeleteDC)
    // Two copies would both delete the same device context.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    operator HDC() const noexcept { return m_hDC; }
    HDC GetSafeHdc() const noexcept { return m_hDC; }

    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HDC hDC);
    // The caller takes over the handle and must give it back the way it was obtained: DeleteDC for
    // a created one, ReleaseDC or EndPaint for a window's.
    HDC Detach();

    // A new memory DC has a bitmap of one monochrome pixel; select a real bitmap before drawing,
    // and select the old one back before that bitmap is deleted.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // Returns the number to give to RestoreDC, or 0 on failure.
    int SaveDC() { return ::SaveDC(m_hDC); }
    // -1 goes back to the latest saved state. Restoring an older one also discards those saved
    // after it.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }

    // Selection: each returns the wrapper of the object that was selected before
    // (temporary when no wrapper owns it), so that it can be selected back.
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    // Works only for a memory DC, and a bitmap can be selected into only one device context at a
    // time.
    CBitmap* SelectObject(CBitmap* pBitmap);
    // GDI clips with a copy of the region, so there is no previous object to return, and pRgn can
    // be changed or deleted afterwards.
    int SelectObject(CRgn* pRgn);  // region type, or ERROR
    CGdiObject* SelectObject(CGdiObject* pObject);
    // Works on bare handles without looking up or creating wrappers.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    CGdiObject* SelectStockObject(int nIndex);
    // Palettes need this call, since the API's SelectObject does not accept them; follow it with
    // RealizePalette to make the colours take effect.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Attributes
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    // Like the other setters in this group it returns the old value, so a caller can put it back
    // after drawing.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    // With TA_UPDATECP text is drawn at the current position, and the x and y given to TextOut are
    // ignored.
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    // In MM_TEXT a unit is a pixel and y grows downwards; in the fixed metric and English modes y
    // grows upwards, so heights change sign.
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }

    // Coordinates
    CPoint GetViewportOrg() const;
    // The viewport origin is in device units, the window origin below in logical units.
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight);
    CPoint GetWindowOrg() const;
    // In MM_TEXT the device position is logical minus window origin plus viewport origin. With a
    // window origin of (0, 100), logical y 100 lands on device y 0, which scrolls the drawing up
    // by 100; a viewport origin of (0, -100) does the same.
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hDC, lpPoints, nCount); }
    // A RECT is four LONGs in the order left, top, right, bottom, so it can be converted as two
    // POINTs. If the mapping turns an axis round, top can end up greater than bottom.
    void DPtoLP(LPRECT lpRect) const { DPtoLP(reinterpret_cast<LPPOINT>(lpRect), 2); }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { LPtoDP(reinterpret_cast<LPPOINT>(lpRect), 2); }

    // Clipping
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    int SelectClipRgn(CRgn* pRgn);  // null removes the clip region
    // Region coordinates are device units, while IntersectClipRect and ExcludeClipRect take
    // logical ones.
    int SelectClipRgn(CRgn* pRgn, int nMode);
    // Can only shrink the clip region. To widen it again, bracket the drawing with SaveDC and
    // RestoreDC or select another region.
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT lpRect)
    {
        return IntersectClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT lpRect)
    {
        return ExcludeClipRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
    }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    // True if some part may be drawn; a paint handler can use it to skip items outside the clip
    // region.
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

    // Lines and shapes
    CPoint GetCurrentPosition() const;
    // Returns the previous position, so a caller can restore it.
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // The end point is not drawn but becomes the current position: from (0, 0), LineTo(5, 0)
    // paints x 0 to 4, and the next line starts at 5.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // Unlike LineTo, neither uses nor moves the current position.
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // Closes the figure and fills it with the current brush; Polyline only draws the lines.
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    // Outlined with the current pen and filled with the current brush. The right and bottom edges
    // are excluded: (0, 0, 10, 10) reaches pixel 9.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3)
    {
        return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3);
    }
    // CLR_INVALID for a point outside the clip region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return SetPixel(point.x, point.y, crColor); }
    // Does not report the colour actually set, which spares the work SetPixel does to return it.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }

    // Rectangles
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    // A second call with the same rectangle restores the pixels.
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Solid fills that leave the background colour as it was.
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    // A one-pixel frame: top and left edges in clrTopLeft, right and bottom edges (with
    // the top-right and bottom-left corners) in clrBottomRight.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // The rectangle is not const because BF_ADJUST shrinks it to the area inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
    {
        return ::DrawFrameControl(m_hDC, lpRect, nType, nState);
    }
    // Drawn by exclusive-or, so a second call with the same rectangle erases it; keep the calls
    // paired.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return DrawIcon(point.x, point.y, hIcon); }

    // Block transfers
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
    {
        // Only raster operations without a source fit here, such as PATCOPY or BLACKNESS; the
        // pattern is the current brush.
        return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop);
    }
    BOOL PatBlt(LPCRECT lpRect, DWORD dwRop)
    {
        // The API wants a size, not a second corner: (10, 20, 110, 70) becomes 100 by 50 at (10,
        // 20).
        return PatBlt(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                      lpRect->bottom - lpRect->top, dwRop);
    }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // Width or height with opposite signs in source and destination mirrors the picture.
    // SetStretchBltMode on this DC decides how pixels are merged when shrinking.
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);

    // Text
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str.GetString(), str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount,
                    LPINT lpDxWidths)
    {
        // With ETO_OPAQUE lpRect is filled with the background colour even when nCount is 0.
        // lpDxWidths gives the distance from each character to the next; null uses the font's own.
        return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
    }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
    {
        return ExtTextOut(x, y, nOptions, lpRect, str.GetString(), static_cast<UINT>(str.GetLength()),
                          lpDxWidths);
    }
    // Height of the text; nCount -1 for a null-terminated string.
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
    {
        // With DT_CALCRECT nothing is drawn; lpRect is adjusted to fit the text, so a caller can
        // measure first and then draw.
        return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
    }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
    {
        return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat);
    }
    // Logical units in the currently selected font, so select the font first. Line breaks are not
    // taken into account; use DrawText with DT_CALCRECT for several lines.
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str.GetString(), str.GetLength()); }
    // The same as GetTextExtent, because output and attribute handles do not differ here.
    CSize GetOutputTextExtent(LPCTSTR lpszString, int nCount) const { return GetTextExtent(lpszString, nCount); }
    CSize GetOutputTextExtent(const CString& str) const { return GetTextExtent(str); }
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hDC, lpMetrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRIC lpMetrics) const { return GetTextMetrics(lpMetrics); }
};

// BeginPaint / EndPaint for a window.
class AFX_PLATFORM_API CPaintDC : public CDC {
public:
    // For WM_PAINT handlers only. BeginPaint validates the update region; a handler that never
    // does so gets WM_PAINT again and again.
    explicit CPaintDC(CWnd* pWnd);
    // A derived destructor runs before ~CDC, which would delete the handle with DeleteDC, so the
    // handle must be released with EndPaint and detached here.
    ~CPaintDC() override;
    // Filled in by BeginPaint and needed unchanged by EndPaint; rcPaint is the part that needs
    // drawing.
    PAINTSTRUCT m_ps;

protected:
    // The window handle is kept because EndPaint needs it as well as m_ps.
    HWND m_hWnd;
};

// GetDC / ReleaseDC of a window's client area; a null window gives the screen.
class AFX_PLATFORM_API CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    // ReleaseDC is the counterpart of GetDC, so this handle must not reach the DeleteDC of the
    // base either.
    ~CClientDC() override;

protected:
    // The window the DC was obtained for, which ReleaseDC has to be given again.
    HWND m_hWnd;
};

// GetWindowDC / ReleaseDC of a whole window; a null window gives the whole screen.
class AFX_PLATFORM_API CWindowDC : public CDC {
public:
    // The origin is the window's top left corner, not the client area's, so the title bar and
    // borders can be drawn.
    explicit CWindowDC(CWnd* pWnd);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

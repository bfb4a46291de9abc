// CBitmap: a bitmap wrapper, loaded from the framework's resource modules.
#include <afxgdi.h>
#include <afxstate.h>
#include <commctrl.h>

namespace {

// Fills a bitmap wrapper from resources or from a device context's format, handing each new handle
// to Attach, which takes ownership and reports a null handle as failure.
HDC HandleOf(CDC* pDC)
{
    return pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
}

}  // namespace

CBitmap::~CBitmap() = default;

CBitmap* PASCAL CBitmap::FromHandle(HBITMAP hBitmap)
{
    return FromHandleAs<CBitmap>(hBitmap);
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    // The module that holds the resource is looked up first, since it need not be the executable.
    HINSTANCE module = ::AfxFindResourceHandle(lpszResourceName, RT_BITMAP);
    return Attach(::LoadBitmapW(module, lpszResourceName));
}

BOOL CBitmap::LoadMappedBitmap(UINT nIDBitmap, UINT nFlags, LPCOLORMAP lpColorMap, int nMapSize)
{
    HINSTANCE module = ::AfxFindResourceHandle(MAKEINTRESOURCE(nIDBitmap), RT_BITMAP);
    return Attach(::CreateMappedBitmap(module, nIDBitmap, nFlags, lpColorMap, nMapSize));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The bitmap takes the colour format of pDC; a memory DC with its initial bitmap gives a
    // monochrome one.
    return Attach(::CreateCompatibleBitmap(HandleOf(pDC), nWidth, nHeight));
}

BOOL CBitmap::CreateDiscardableBitmap(CDC* pDC, int nWidth, int nHeight)
{
    return Attach(::CreateDiscardableBitmap(HandleOf(pDC), nWidth, nHeight));
}

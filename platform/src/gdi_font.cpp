// CFont: a font wrapper, with fonts sized in points.
#include <afxgdi.h>
#include <cstdlib>

CFont::~CFont() = default;

CFont* PASCAL CFont::FromHandle(HFONT hFont)
{
    return FromHandleAs<CFont>(hFont);
}

BOOL CFont::CreatePointFont(int nPointSize, LPCTSTR lpszFaceName, CDC* pDC)
{
    LOGFONT logFont{};
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = nPointSize;
    if (lpszFaceName != nullptr)
        ::lstrcpynW(logFont.lfFaceName, lpszFaceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, pDC);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONT* lpLogFont, CDC* pDC)
{
    if (lpLogFont == nullptr)
        return FALSE;
    HDC hDC = pDC != nullptr ? pDC->GetSafeHdc() : nullptr;
    HDC screen = hDC == nullptr ? ::GetDC(nullptr) : nullptr;
    if (screen != nullptr)
        hDC = screen;

    // Tenths of a point to device pixels, then to the DC's logical units; a negative
    // height asks for the character height rather than the cell height.
    POINT height{0, ::MulDiv(::GetDeviceCaps(hDC, LOGPIXELSY), lpLogFont->lfHeight, 720)};
    POINT origin{0, 0};
    ::DPtoLP(hDC, &height, 1);
    ::DPtoLP(hDC, &origin, 1);
    LOGFONT logFont = *lpLogFont;
    logFont.lfHeight = -std::abs(height.y - origin.y);

    if (screen != nullptr)
        ::ReleaseDC(nullptr, screen);
    return CreateFontIndirect(&logFont);
}

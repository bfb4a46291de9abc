// CPalette: a logical palette wrapper.
#include <afxgdi.h>

// Wraps a palette handle and creates a halftone palette for a given DC, failing when there is
// none.
CPalette::~CPalette() = default;

CPalette* PASCAL CPalette::FromHandle(HPALETTE hPalette)
{
    return FromHandleAs<CPalette>(hPalette);
}

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    if (pDC == nullptr)
        return FALSE;
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}

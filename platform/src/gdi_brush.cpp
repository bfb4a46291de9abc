// CBrush: a brush wrapper.
#include <afxgdi.h>

// Wraps a brush handle and builds pattern brushes from a bitmap, refusing a null one before it is
// dereferenced.
CBrush::~CBrush() = default;

CBrush* PASCAL CBrush::FromHandle(HBRUSH hBrush)
{
    return FromHandleAs<CBrush>(hBrush);
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    if (pBitmap == nullptr)
        return FALSE;
    return Attach(::CreatePatternBrush(*pBitmap));
}

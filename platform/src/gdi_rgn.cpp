// CRgn: a region wrapper.
#include <afxgdi.h>

namespace {

// Wraps a region handle and combines, copies and compares regions, passing null pointers on as
// null handles.
HRGN HandleOf(const CRgn* pRgn)
{
    return pRgn != nullptr ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
}

}  // namespace

CRgn::~CRgn() = default;

CRgn* PASCAL CRgn::FromHandle(HRGN hRgn)
{
    return FromHandleAs<CRgn>(hRgn);
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode)
{
    // This object must already hold a region, since GDI overwrites an existing one and creates
    // none.
    return ::CombineRgn(*this, HandleOf(pRgn1), HandleOf(pRgn2), nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc)
{
    return ::CombineRgn(*this, HandleOf(pRgnSrc), nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const
{
    return ::EqualRgn(*this, HandleOf(pRgn));
}

// CPropTreeFonts: the normal and bold fonts of the property trees at one DPI, shared by
// every tree of the process drawn at that DPI. Internal to the library.
#pragma once

#include <afxwin.h>

#include "prop_tree_per_dpi.h"

class CPropTreeFonts {
public:
    // The pair for `dpi`, made by its first user; each Acquire is paired with a Release,
    // and the last Release frees the pair.
    static CPropTreeFonts* Acquire(UINT dpi);
    static void Release(CPropTreeFonts* pFonts);

    UINT Dpi() const { return m_nDpi; }
    CFont* Normal() { return &m_normal; }
    CFont* Bold() { return &m_bold; }
    // The least row height that holds the normal font with the margins a 21-pixel row has
    // around it at 96 DPI.
    long RowFloor() const { return m_nRowFloor; }

private:
    friend class CPropTreePerDpi<CPropTreeFonts>;
    explicit CPropTreeFonts(UINT dpi);

    UINT m_nDpi;
    CFont m_normal;
    CFont m_bold;
    long m_nRowFloor;
};

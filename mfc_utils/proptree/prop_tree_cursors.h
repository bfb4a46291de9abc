// CPropTreeCursors: the library's cursors (the hand over the boxes and the palette, the
// double bar over the divider) at one DPI, shared by the windows that show them there.
// Internal to the library.
#pragma once

#include <afxwin.h>

#include "prop_tree_per_dpi.h"

// Each is an own copy loaded at the size for its DPI: a shared cursor is found again by
// its name whatever size is asked, so the first size loaded would stay.
class CPropTreeCursors {
public:
    CPropTreeCursors(const CPropTreeCursors&) = delete;
    CPropTreeCursors& operator=(const CPropTreeCursors&) = delete;
    ~CPropTreeCursors();

    // The cursors for `dpi`: `pHeld` (null or the set its caller held) when it is for that
    // DPI, else the set for `dpi`, acquired before `pHeld` is released. The caller releases
    // the last set it got.
    static CPropTreeCursors* ForDpi(CPropTreeCursors* pHeld, UINT dpi);
    static void Release(CPropTreeCursors* pCursors);

    HCURSOR Hand() const { return m_hHand; }
    HCURSOR Split() const { return m_hSplit; }

private:
    friend class CPropTreePerDpi<CPropTreeCursors>;
    explicit CPropTreeCursors(UINT dpi);

    UINT m_nDpi;
    HCURSOR m_hHand;
    HCURSOR m_hSplit;
};

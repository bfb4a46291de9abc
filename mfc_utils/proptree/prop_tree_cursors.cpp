#include "prop_tree_cursors.h"

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/window_dpi.h>
#include <mfc_utils/res/resource.h>

namespace {

// The cursors are drawn at 32 pixels at 96 DPI; their resources hold larger sizes too.
constexpr int kCursorSize = 32;

// From the translation module when it has the cursor, else from the library.
HCURSOR LoadAtDpi(UINT id, UINT dpi)
{
    mfc_utils::library_context_scope scope;
    HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_GROUP_CURSOR);
    const int size = mfc_utils::scale_to_dpi(kCursorSize, dpi);
    return static_cast<HCURSOR>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_CURSOR, size, size, 0));
}

} // namespace

CPropTreeCursors::CPropTreeCursors(UINT dpi)
    : m_nDpi(dpi), m_hHand(LoadAtDpi(IDC_CURSOR_HAND, dpi)), m_hSplit(LoadAtDpi(IDC_CURSOR_SPLIT, dpi))
{
}

CPropTreeCursors::~CPropTreeCursors()
{
    ::DestroyCursor(m_hHand);
    ::DestroyCursor(m_hSplit);
}

CPropTreeCursors* CPropTreeCursors::ForDpi(CPropTreeCursors* pHeld, UINT dpi)
{
    if (pHeld && pHeld->m_nDpi == dpi)
        return pHeld;
    CPropTreeCursors* cursors = CPropTreePerDpi<CPropTreeCursors>::Acquire(dpi);
    Release(pHeld);
    return cursors;
}

void CPropTreeCursors::Release(CPropTreeCursors* pCursors) { CPropTreePerDpi<CPropTreeCursors>::Release(pCursors); }

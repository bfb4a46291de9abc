// Figures of the framework's inner state that its tests read (not a public header).
#pragma once
#include <afxwin.h>

// The number of temporary window wrappers that the calling thread holds.
AFX_PLATFORM_API size_t AFXAPI AfxTempWindowCount();

// The number of temporary wrappers of every kind (windows, menus, DCs, GDI objects) that
// the calling thread holds.
AFX_PLATFORM_API size_t AFXAPI AfxTempObjectCount();

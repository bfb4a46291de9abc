// AfxDeleteTempMaps: frees the calling thread's temporary wrappers of every kind.
#include <afxwin.h>

void AFXAPI AfxDeleteTempMaps()
{
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

// reflect_draw_item: hands a WM_DRAWITEM reflected from the parent to the control's
// DrawItem, once the control's own message map has passed on it.
#pragma once

#include <afxwin.h>

template <class Control>
BOOL reflect_draw_item(Control& control, UINT message, LPARAM lParam, LRESULT* pResult)
{
    if (message != WM_DRAWITEM)
        return FALSE;
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (pResult != nullptr)
        *pResult = TRUE;
    return TRUE;
}

// CAnimateCtrl: the animation control.
#include <afxcmn.h>
#include "ctrl_common.h"

CAnimateCtrl::~CAnimateCtrl() = default;

BOOL CAnimateCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    RegisterCommonControl(ICC_ANIMATE_CLASS);
    return CWnd::Create(ANIMATE_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CAnimateCtrl::Open(LPCTSTR lpszFileName)
{
    // The control loads a resource clip from the module passed with the message.
    const HINSTANCE module = lpszFileName != nullptr ? ::AfxFindResourceHandle(lpszFileName, L"AVI") : nullptr;
    return static_cast<BOOL>(SendMessage(ACM_OPENW, reinterpret_cast<WPARAM>(module),
                                         reinterpret_cast<LPARAM>(lpszFileName)));
}

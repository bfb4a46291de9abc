// CMenu: a wrapper of a menu handle.
#pragma once
#include <windows.h>
#include "afxver_.h"

class AFX_PLATFORM_API CMenu {
public:
    CMenu() = default;
    // Destroys the menu the object owns (one given to Attach).
    virtual ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;

    // The permanent object of the menu or a temporary wrapper (freed by AfxDeleteTempMaps).
    static CMenu* PASCAL FromHandle(HMENU hMenu);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL DestroyMenu();

    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }

    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuItemCount() const;
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
};

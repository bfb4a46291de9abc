// CMenu.
#include "thread_state.h"

// Owns a menu handle and finds its wrapper through the map in the thread state. Attach registers
// the wrapper and Detach removes it; destruction detaches first, then destroys the menu.
CMenu::~CMenu() { DestroyMenu(); }

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return afx_detail::GetThreadState().menus.FromHandle(hMenu);
}

void PASCAL CMenu::DeleteTempMap()
{
    // Without a thread state there are no temporary wrappers to delete, so nothing is done.
    if (afx_detail::ThreadState* state = afx_detail::PeekThreadState())
        state->menus.DeleteTemporary();
}

BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    afx_detail::GetThreadState().menus.SetPermanent(hMenu, this);
    m_hMenu = hMenu;
    return TRUE;
}

HMENU CMenu::Detach()
{
    const HMENU hMenu = m_hMenu;
    if (hMenu != nullptr) {
        // The handle is given up even when no thread state is left to unregister from.
        if (afx_detail::ThreadState* state = afx_detail::PeekThreadState())
            state->menus.RemovePermanent(hMenu, this);
        m_hMenu = nullptr;
    }
    return hMenu;
}

BOOL CMenu::DestroyMenu()
{
    const HMENU hMenu = Detach();
    // An empty wrapper returns FALSE, so destroying twice is harmless.
    return hMenu != nullptr && ::DestroyMenu(hMenu);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    return static_cast<UINT>(::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable));
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }

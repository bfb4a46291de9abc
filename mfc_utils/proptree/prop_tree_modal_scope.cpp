#include "prop_tree_modal_scope.h"

#include <mfc_utils/proptree/prop_tree.h>

CPropTreeModalScope::CPropTreeModalScope(CPropTree* pTree, HWND hEditor)
    : m_pTree(pTree), m_hEditor(hEditor), m_hList(nullptr), m_hContainer(nullptr)
{
    if (!m_pTree)
        return;
    CWnd* list = m_pTree->GetCtrlParent();
    m_hList = list ? list->GetSafeHwnd() : nullptr;
    m_hContainer = m_pTree->GetSafeHwnd() ? ::GetParent(m_pTree->GetSafeHwnd()) : nullptr;
    m_pTree->DisableInput(TRUE);
}

bool CPropTreeModalScope::End()
{
    // A live item means a live tree; a live list too (the tree's window may be gone).
    const bool itemAlive = m_hEditor && ::IsWindow(m_hEditor);
    const bool listAlive = LiveList() != nullptr;
    if (m_pTree && (itemAlive || listAlive))
        m_pTree->DisableInput(FALSE);
    // Without the tree's window the window it disabled is enabled here.
    if (!listAlive && m_hContainer && ::IsWindow(m_hContainer))
        ::EnableWindow(m_hContainer, TRUE);
    return itemAlive;
}

HWND CPropTreeModalScope::LiveList() const
{
    return m_hList && ::IsWindow(m_hList) ? m_hList : nullptr;
}

#include "prop_tree_path_tip.h"

#include <commctrl.h>

#include <mfc_utils/proptree/prop_tree.h>

namespace {

const UINT_PTR k_toolId = 1;

TTTOOLINFOW Tool(HWND list)
{
    TTTOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = list;
    tool.uId = k_toolId;
    return tool;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropTreePathTip, CWnd)
    ON_NOTIFY_REFLECT(TTN_GETDISPINFOW, &CPropTreePathTip::OnGetDispInfo)
END_MESSAGE_MAP()

CPropTreePathTip::~CPropTreePathTip()
{
    if (m_hWnd)
        DestroyWindow();
}

void CPropTreePathTip::Update(CPropTree* pTree, CPropTreeItem* pItem, const RECT& rcValue, const CString& text)
{
    m_pTree = pTree;
    m_pItem = pItem;
    m_sText = text;
    CWnd* list = pTree ? pTree->GetCtrlParent() : nullptr;
    if (!list || !list->GetSafeHwnd())
        return;
    if (!m_hWnd || m_hList != list->GetSafeHwnd()) {
        if (m_hWnd)
            DestroyWindow();
        if (!CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                      CRect(0, 0, 0, 0), list, 0))
            return;
        m_hList = list->GetSafeHwnd();
        TTTOOLINFOW tool = Tool(m_hList);
        tool.uFlags = TTF_SUBCLASS | TTF_TRANSPARENT;
        tool.lpszText = LPSTR_TEXTCALLBACKW;
        tool.rect = rcValue;
        SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        return;
    }
    TTTOOLINFOW tool = Tool(m_hList);
    tool.rect = rcValue;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void CPropTreePathTip::OnGetDispInfo(NMHDR* pNotify, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNotify);
    const bool shown = m_pTree && m_pItem && m_pTree->IsItemVisible(m_pItem) && !m_pItem->IsActivated();
    info->lpszText = shown ? const_cast<wchar_t*>(m_sText.GetString()) : const_cast<wchar_t*>(L"");
    *pResult = 0;
}

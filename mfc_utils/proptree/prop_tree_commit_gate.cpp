#include "prop_tree_commit_gate.h"

#include <commctrl.h>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/res/resource.h>

namespace {

constexpr UINT_PTR kEscapeSubclass = 0x45534321;

bool IsEscapeDown(const MSG* msg)
{
    return msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE;
}

bool IsDroppedCombo(HWND hwnd)
{
    wchar_t name[16] = {};
    ::GetClassNameW(hwnd, name, 16);
    return ::lstrcmpiW(name, WC_COMBOBOXW) == 0 && ::SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0);
}

LRESULT CALLBACK EscapeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR treeData)
{
    auto* tree = reinterpret_cast<CPropTree*>(treeData);
    auto* item = dynamic_cast<CPropTreeItem*>(CWnd::FromHandlePermanent(hwnd));
    const bool cancels = item && item->IsActivated() && tree->GetEscapeCancels();
    switch (message) {
    case WM_GETDLGCODE:
        // A dialog would end with IDCANCEL; the key is the editor's.
        if (cancels && IsEscapeDown(reinterpret_cast<const MSG*>(lParam)))
            return ::DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        // An open drop-down list closes first, as it does anywhere.
        if (wParam == VK_ESCAPE && cancels && !IsDroppedCombo(hwnd)) {
            item->CancelChanges();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == VK_ESCAPE && tree->GetEscapeCancels())
            return 0;
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(hwnd, &EscapeProc, kEscapeSubclass);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

CString CPropTreeCommitGate::Message() const
{
    if (!m_sMessage.IsEmpty())
        return m_sMessage;
    mfc_utils::library_context_scope context;
    CString text;
    text.LoadString(IDS_VALUE_REFUSED);
    return text;
}

void CPropTreeCommitGate::WatchEscape(CPropTree* pTree, CPropTreeItem* pItem)
{
    auto* window = dynamic_cast<CWnd*>(pItem);
    if (HWND editor = window ? window->GetSafeHwnd() : nullptr)
        ::SetWindowSubclass(editor, &EscapeProc, kEscapeSubclass, reinterpret_cast<DWORD_PTR>(pTree));
}

void CPropTreeCommitGate::Refuse(CPropTreeItem* pItem, HWND hList, const RECT& rcValue)
{
    m_pRefused = pItem;
    m_balloon.Show(hList, rcValue, Message());
}

void CPropTreeCommitGate::Clear()
{
    m_pRefused = nullptr;
    m_balloon.Hide();
}

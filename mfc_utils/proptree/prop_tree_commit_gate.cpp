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

// The item whose editor window is hwnd or holds it (the edit box of an editable combo).
CPropTreeItem* EditedItem(HWND hwnd)
{
    for (; hwnd; hwnd = ::GetParent(hwnd))
        if (auto* item = dynamic_cast<CPropTreeItem*>(CWnd::FromHandlePermanent(hwnd)))
            return item;
    return nullptr;
}

LRESULT CALLBACK EscapeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR treeData)
{
    auto* tree = reinterpret_cast<CPropTree*>(treeData);
    CPropTreeItem* item = EditedItem(hwnd);
    const bool cancels = item && item->IsActivated() && tree->GetEscapeCancels();
    switch (message) {
    case WM_GETDLGCODE:
        // A dialog would end with IDCANCEL; the key is the editor's.
        if (cancels && IsEscapeDown(reinterpret_cast<const MSG*>(lParam)))
            return ::DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTMESSAGE;
        break;
    case WM_KEYDOWN:
        // An open drop-down list closes first, as it does anywhere.
        if (wParam == VK_ESCAPE && cancels && !IsDroppedCombo(::GetParent(hwnd)) && !IsDroppedCombo(hwnd)) {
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
    const HWND editor = window ? window->GetSafeHwnd() : nullptr;
    if (!editor)
        return;
    // A second call only updates the subclass.
    ::SetWindowSubclass(editor, &EscapeProc, kEscapeSubclass, reinterpret_cast<DWORD_PTR>(pTree));
    // An editor may give the keyboard to a window of its own (an editable combo's box).
    const HWND focus = ::GetFocus();
    if (focus && ::IsChild(editor, focus))
        ::SetWindowSubclass(focus, &EscapeProc, kEscapeSubclass, reinterpret_cast<DWORD_PTR>(pTree));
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

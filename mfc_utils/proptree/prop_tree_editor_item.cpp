#include <mfc_utils/proptree/prop_tree_editor_item.h>

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_modal_scope.h"
#include "prop_tree_rows.h"

CWnd& CPropTreeEditorItem::EditorWindow()
{
    return dynamic_cast<CWnd&>(*this);
}

void CPropTreeEditorItem::CloseEditor()
{
    CWnd& editor = EditorWindow();
    const HWND window = editor.GetSafeHwnd();
    if (!window)
        return;
    // Hidden with the keyboard in it, the editor would lose it.
    const HWND focus = ::GetFocus();
    if (focus && (focus == window || ::IsChild(window, focus)) && m_pPropOwner) {
        CWnd* list = m_pPropOwner->GetCtrlParent();
        if (list && list->GetSafeHwnd())
            list->SetFocus();
    }
    editor.ShowWindow(SW_HIDE);
}

void CPropTreeEditorItem::EndEdit(bool keepChanges)
{
    if (keepChanges && EditorChanged()) {
        CommitChanges();
        return;
    }
    // Ended first: hiding the editor takes its focus, which would end the edit again.
    EndEditUnchanged();
    CloseEditor();
}

void CPropTreeEditorItem::TabToNextEditor(bool keepChanges)
{
    if (!m_pPropOwner)
        return;
    // A change commits on the way to the next row.
    if (!keepChanges || !EditorChanged()) {
        EndEditUnchanged();
        CloseEditor();
    }
    mfc_utils::detail::TabFromEditor(m_pPropOwner, this, ::GetKeyState(VK_SHIFT) >= 0);
}

bool CPropTreeEditorItem::EndingKeyDown(UINT nChar)
{
    switch (nChar) {
    case VK_ESCAPE:
        EndEdit(false);
        return true;
    case VK_RETURN:
        EndEdit(true);
        return true;
    case VK_TAB:
        TabToNextEditor(true);
        return true;
    default:
        return false;
    }
}

bool CPropTreeEditorItem::IsEndingChar(UINT nChar)
{
    return nChar == L'\t' || nChar == L'\r' || nChar == 0x1B;
}

bool CPropTreeEditorItem::PickInDialog(bool& inDialog, const std::function<bool()>& runDialog)
{
    if (!IsActivated() || inDialog)
        return false;
    CWnd& editor = EditorWindow();
    inDialog = true;
    // The owner may delete the row while the dialog runs: nothing of the item is touched then.
    CPropTreeModalScope modal(m_pPropOwner, editor.GetSafeHwnd());
    const bool chosen = runDialog();
    if (!modal.End())
        return false;
    inDialog = false;
    if (!chosen) {
        // Cancelled or failed: the edit goes on where it was.
        editor.SetFocus();
        return false;
    }
    return true;
}

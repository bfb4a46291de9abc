// CPropTree's optional editing habits: Escape, validation and modified marks.
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_drawn_value.h"
#include "prop_tree_editing_habits.h"

using mfc_utils::detail::ShownValue;

void CPropTree::SetEscapeCancels(bool bCancels) { m_pHabits->gate.SetEscapeCancels(bCancels); }
bool CPropTree::GetEscapeCancels() const { return m_pHabits->gate.EscapeCancels(); }
void CPropTree::SetValidateCommits(bool bValidate) { m_pHabits->gate.SetValidates(bValidate); }
bool CPropTree::GetValidateCommits() const { return m_pHabits->gate.Validates(); }
void CPropTree::SetValidationMessage(LPCWSTR lpszMessage) { m_pHabits->gate.SetMessage(lpszMessage); }
CString CPropTree::GetValidationMessage() const { return m_pHabits->gate.Message(); }
CPropTreeItem* CPropTree::GetRefusedItem() const { return m_pHabits->gate.Refused(); }

void CPropTree::SetMarkModified(bool bMark)
{
    if (bMark == m_pHabits->marks.Enabled())
        return;
    m_pHabits->marks.SetEnabled(bMark);
    if (m_wndList.GetSafeHwnd())
        m_wndList.Invalidate(TRUE);
}

bool CPropTree::GetMarkModified() const { return m_pHabits->marks.Enabled(); }

void CPropTree::ResetModified()
{
    m_pHabits->marks.Reset();
    if (m_wndList.GetSafeHwnd())
        m_wndList.Invalidate(TRUE);
}

bool CPropTree::CommitAllowed(CPropTreeItem* pItem)
{
    CPropTreeCommitGate& gate = m_pHabits->gate;
    if (!gate.Validates())
        return true;
    if (gate.Asking())
        return false;
    const unsigned destroyed = m_nDestroyed;
    gate.BeginAsking(pItem);
    const LRESULT reply = SendNotify(PTREEN_VALIDATING, pItem);
    gate.EndAsking();
    if (!Outlived(pItem, destroyed))
        return false;
    if (!reply) {
        gate.Clear();
        return true;
    }
    gate.Refuse(pItem, m_wndList.GetSafeHwnd(), pItem->m_rcAttribute);
    return false;
}

void CPropTree::EditorOpened(CPropTreeItem* pItem)
{
    m_pHabits->gate.Clear();
    if (m_pHabits->gate.EscapeCancels())
        CPropTreeCommitGate::WatchEscape(this, pItem);
    if (m_pHabits->marks.Enabled() && m_wndList.GetSafeHwnd())
        m_pHabits->marks.EditorOpened(pItem, ShownValue(this, pItem, m_wndList.GetSafeHwnd()));
}

void CPropTree::EditCommitted(CPropTreeItem* pItem)
{
    if (m_pHabits->marks.Enabled() && m_wndList.GetSafeHwnd())
        m_pHabits->marks.Committed(pItem, ShownValue(this, pItem, m_wndList.GetSafeHwnd()));
}

void CPropTree::EditCancelled(CPropTreeItem* pItem, bool bKeyboardInEditor)
{
    if (m_pHabits->gate.Refused() == pItem)
        m_pHabits->gate.Clear();
    // Hidden, the editor would hand the keyboard to the top-level window.
    if (bKeyboardInEditor && m_wndList.GetSafeHwnd())
        m_wndList.SetFocus();
}

bool CPropTree::IsItemModified(CPropTreeItem* pItem)
{
    CPropTreeModifiedMarks& marks = m_pHabits->marks;
    if (!marks.Enabled() || !marks.HasCommit(pItem) || !m_wndList.GetSafeHwnd())
        return false;
    return marks.IsModified(pItem, ShownValue(this, pItem, m_wndList.GetSafeHwnd()));
}

bool CPropTree::RefocusRefusedEditor()
{
    CPropTreeItem* refused = m_pHabits->gate.Refused();
    if (!refused || !refused->IsActivated())
        return false;
    auto* editor = dynamic_cast<CWnd*>(refused);
    if (!editor || !editor->GetSafeHwnd() || !editor->IsWindowVisible())
        return false;
    editor->SetFocus();
    return true;
}

void CPropTree::HabitsForget(CPropTreeItem* pItem)
{
    if (m_pHabits->gate.Refused() == pItem)
        m_pHabits->gate.Clear();
    m_pHabits->marks.Forget(pItem);
}

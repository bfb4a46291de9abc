// CPropTreeAccessibility: what a property tree offers screen readers. It answers the list
// window's WM_GETOBJECT with an IAccessible whose children are the shown rows, keeps a
// child id per row for the row's life and raises the win events of the tree's changes.
#pragma once

#include <windows.h>

#include <unordered_map>

class CPropTree;
class CPropTreeItem;

namespace mfc_utils::detail {
class PropTreeAccessibleObject;
}

class CPropTreeAccessibility {
public:
    explicit CPropTreeAccessibility(CPropTree* pTree);
    ~CPropTreeAccessibility();
    CPropTreeAccessibility(const CPropTreeAccessibility&) = delete;
    CPropTreeAccessibility& operator=(const CPropTreeAccessibility&) = delete;

    // The list window's WM_GETOBJECT, WM_SETFOCUS, WM_DESTROY and WM_NCDESTROY; true when
    // the message is answered with *pResult.
    bool OnListMessage(HWND hList, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Events
    void FocusMoved(CPropTreeItem* pItem);
    void StateChanged(CPropTreeItem* pItem);
    // The state change, and a reorder when the shown rows changed with it.
    void ExpandChanged(CPropTreeItem* pItem);
    void ValueChanged(CPropTreeItem* pItem);
    // A row was inserted; the reorder event follows with the next refresh.
    void Inserted();
    // A row left the tree: its id is retired, the reorder event follows with the next refresh.
    void Removed(CPropTreeItem* pItem);
    // The shown rows changed order or number; the reorder event follows with the next refresh.
    void RowsReordered() { m_bReorderPending = true; }
    // While held, expanding or collapsing rows raises nothing but the one reorder event of
    // the next refresh (a caller's change of many rows at once).
    void HoldExpandEvents() { ++m_nExpandHolds; }
    void ReleaseExpandEvents() { --m_nExpandHolds; }
    // Raises the pending reorder event.
    void Flush();
    // The row's editor opened: a window that is the item is named by the row's label.
    static void EditorOpened(CPropTreeItem* pItem);

    // Ids: 1 and up, never reused within the tree's life. 0 is no row. IdOf takes a row of
    // the tree; MemberIdOf checks first, for items a caller handed in (a copy of a row says
    // it belongs to the tree, but no id may outlive it).
    long IdOf(CPropTreeItem* pItem);
    long MemberIdOf(CPropTreeItem* pItem);
    CPropTreeItem* ItemOf(long nId) const;

    CPropTree* GetTree() const { return m_pTree; }
    HWND GetList() const;

private:
    void Raise(DWORD event, CPropTreeItem* pItem);
    void Disconnect();

    CPropTree* m_pTree;
    mfc_utils::detail::PropTreeAccessibleObject* m_pObject = nullptr;
    std::unordered_map<CPropTreeItem*, long> m_ids;
    std::unordered_map<long, CPropTreeItem*> m_items;
    long m_nNextId = 1;
    bool m_bReorderPending = false;
    int m_nExpandHolds = 0;
};

// CPropTree: display order, filter, expanding all, type-ahead and the saved view.
#include <mfc_utils/proptree/prop_tree.h>

#include <algorithm>

#include "prop_tree_accessible.h"
#include "prop_tree_display_order.h"
#include "prop_tree_rows.h"
#include "prop_tree_saved_state.h"
#include "prop_tree_type_ahead.h"

using mfc_utils::detail::DisplayOrder;
using mfc_utils::detail::FirstShown;
using mfc_utils::detail::IsShown;
using mfc_utils::detail::SavedState;

// ---------------------------------------------------------------------------------
// Order and filter

void CPropTree::SetAlphabetic(bool bAlphabetic)
{
    if (bAlphabetic == m_pDisplayOrder->Alphabetic())
        return;
    EndOpenEditor();
    m_pDisplayOrder->SetAlphabetic(bAlphabetic);
    RefreshShownRows(false);
}

bool CPropTree::IsAlphabetic() const { return m_pDisplayOrder->Alphabetic(); }

void CPropTree::SetFilter(LPCWSTR pszText)
{
    const CString filter(pszText ? pszText : L"");
    if (filter == m_pDisplayOrder->Filter())
        return;
    EndOpenEditor();
    ApplyFilter(filter);
    RefreshShownRows(false);
}

CString CPropTree::GetFilter() const { return m_pDisplayOrder->Filter(); }

// A new filter starts from the expanded states before the last one, so that typing a text
// letter by letter does not leave open every row an earlier letter matched.
void CPropTree::ApplyFilter(const CString& sFilter)
{
    DisplayOrder& order = *m_pDisplayOrder;
    if (sFilter == order.Filter())
        return;
    m_pAccessibility->HoldExpandEvents();
    if (!order.Filter().IsEmpty())
        order.RestoreExpanded();
    order.SetFilter(sFilter);
    if (!sFilter.IsEmpty()) {
        order.RememberExpanded();
        order.Update();
    }
    m_pAccessibility->ReleaseExpandEvents();
}

// ---------------------------------------------------------------------------------
// Expanding and collapsing all

void CPropTree::ExpandAll(CPropTreeItem* pParent) { ExpandBelow(pParent, true); }
void CPropTree::CollapseAll(CPropTreeItem* pParent) { ExpandBelow(pParent, false); }

void CPropTree::ExpandBelow(CPropTreeItem* pParent, bool bExpand)
{
    if (pParent && pParent->m_pPropOwner != this)
        return;
    const auto expand = [](CPropTree*, CPropTreeItem* item, LPARAM on) {
        if (item->GetChild())
            item->Expand(static_cast<int>(on));
        return 1;
    };
    EndOpenEditor();
    m_pAccessibility->HoldExpandEvents();
    EnumItems(pParent ? pParent : &m_RootItem, expand, bExpand ? TRUE : FALSE);
    m_pAccessibility->ReleaseExpandEvents();
    RefreshShownRows(true);
}

// ---------------------------------------------------------------------------------
// After a caller changed the shown rows

// An open editor ends as it does when its row scrolls away: the list takes the keyboard
// focus from it, and it commits. A keyboard focus outside the tree stays where it is.
void CPropTree::EndOpenEditor()
{
    const HWND focus = ::GetFocus();
    if (m_wndList.GetSafeHwnd() && focus && ::IsChild(m_wndList.m_hWnd, focus))
        m_wndList.SetFocus();
}

void CPropTree::RefreshShownRows(bool bFocusToAncestor)
{
    m_pAccessibility->RowsReordered();
    UpdatedItems();
    // The paint makes the visible list and the rows' places current.
    if (m_wndList.GetSafeHwnd())
        m_wndList.UpdateWindow();
    ScrollListTo(m_ptOrigin.y);
    KeepFocusShown(bFocusToAncestor);
}

// A focus that is no longer shown goes to the nearest shown row above it (collapsing) or
// to the first shown row (order and filter), which is scrolled into view from here rather
// than by the list, so that the window with the keyboard focus keeps it.
void CPropTree::KeepFocusShown(bool bFocusToAncestor)
{
    CPropTreeItem* focus = m_pFocusedItem;
    if (!focus || IsShown(this, focus))
        return;
    CPropTreeItem* to = nullptr;
    if (bFocusToAncestor)
        for (CPropTreeItem* up = m_pDisplayOrder->Parent(focus); up && up != &m_RootItem && !to;
             up = m_pDisplayOrder->Parent(up))
            if (IsShown(this, up))
                to = up;
    if (!to)
        to = FirstShown(this);
    if (!to) {
        DropFocus();
        return;
    }
    if (to->GetLocation().y < m_ptOrigin.y)
        ScrollListTo(to->GetLocation().y);
    MoveFocus(to);
    if (m_wndList.GetSafeHwnd())
        m_wndList.Invalidate(TRUE);
}

void CPropTree::KeepFocusShownInOrder()
{
    if (m_pDisplayOrder->Active())
        KeepFocusShown(false);
}

void CPropTree::DropFocus()
{
    if (!m_pFocusedItem)
        return;
    m_pFocusedItem->Select(FALSE);
    SetFocusedItem(nullptr);
    SendNotify(PTREEN_FOCUSCHANGED, nullptr);
}

// Unlike the list's own scrolling this leaves the keyboard focus where it is.
void CPropTree::ScrollListTo(long nOffset)
{
    if (!m_wndList.GetSafeHwnd())
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    m_wndList.GetScrollInfo(SB_VERT, &si, SIF_ALL);
    const long last = std::max<long>(0, si.nMax - static_cast<long>(si.nPage));
    nOffset = std::clamp<long>(nOffset, 0, last);
    if (nOffset == m_ptOrigin.y && si.nPos == nOffset)
        return;
    SetOriginOffset(nOffset);
    m_wndList.SetScrollPos(SB_VERT, nOffset, TRUE);
    m_wndList.Invalidate(TRUE);
    m_wndList.UpdateWindow();
}

// ---------------------------------------------------------------------------------
// Type-ahead

void CPropTree::SetTypeAheadClock(DWORD (*pfnClock)()) { m_pTypeAhead->SetClock(pfnClock); }

bool CPropTree::TypeAhead(wchar_t ch)
{
    // Control characters (Enter, Tab, Escape, Backspace) are the keys' business.
    if (ch < L' ' || ch == 0x7F || m_bDisableInput || !IsWindowEnabled())
        return false;
    CPropTreeItem* to = m_pTypeAhead->Find(this, ch);
    if (!to)
        return false;
    MoveFocus(to);
    m_wndList.Invalidate(TRUE);
    return true;
}

// ---------------------------------------------------------------------------------
// Saved view

CString CPropTree::SaveState() { return SavedState::Of(this).Format(); }

void CPropTree::RestoreState(const CString& sState)
{
    SavedState state;
    if (!SavedState::Parse(sState, &state))
        return;
    EndOpenEditor();
    const auto rows = mfc_utils::detail::RowsByPath(this);
    const auto rowAt = [&rows](const std::wstring& path) -> CPropTreeItem* {
        auto found = rows.find(path);
        return found != rows.end() ? found->second : nullptr;
    };
    const auto applyExpanded = [&] {
        for (const auto& [path, expanded] : state.rows)
            if (CPropTreeItem* row = rowAt(path); row && row->GetChild())
                row->Expand(expanded ? TRUE : FALSE);
    };

    // The states go in before the filter, which keeps them for when it ends, and again
    // after it, which may have opened rows the saved view had closed.
    m_pAccessibility->HoldExpandEvents();
    ApplyFilter(CString());
    applyExpanded();
    m_pDisplayOrder->SetAlphabetic(state.alphabetic);
    ApplyFilter(state.filter);
    applyExpanded();
    m_pAccessibility->ReleaseExpandEvents();
    if (state.column >= 0)
        SetColumn(state.column);
    RefreshShownRows(false);

    if (state.focus.empty())
        DropFocus();
    else if (CPropTreeItem* focus = rowAt(state.focus); focus && IsShown(this, focus))
        MoveFocus(focus);
    if (state.scroll >= 0)
        ScrollListTo(state.scroll);
    UpdateMoveAllItems();
    InvalidateControl();
}

#include <mfc_utils/proptree/prop_tree.h>

#include <algorithm>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/window_dpi.h>

#include "prop_tree_accessible.h"
#include "prop_tree_display_order.h"
#include "prop_tree_editing_habits.h"
#include "prop_tree_fonts.h"
#include "prop_tree_id_index.h"
#include "prop_tree_row_metrics.h"
#include "prop_tree_rows.h"
#include "prop_tree_shown_rows.h"
#include "prop_tree_type_ahead.h"

using mfc_utils::detail::FirstShownChild;
using mfc_utils::detail::NextShownSibling;
using mfc_utils::detail::NextShownWithin;
using mfc_utils::detail::PropTreeRowMetrics;
using mfc_utils::detail::PropTreeShownRows;

namespace {

constexpr UINT kListId = 100;
constexpr UINT kInfoId = 0xFFFF;
// Pixel sizes at 96 DPI.
constexpr long kMinColumn = 16;
constexpr long kColumnMargin = 16;
constexpr long kDividerHitHalfWidth = 5;
constexpr long kInfoHeight = 50;
constexpr long kDefaultColumn = 100;
constexpr long kRowHeight = 21;

// The screen's pair of fonts, held from the first tree to the last.
CPropTreeFonts* g_pScreenFonts = nullptr;

// The item after pItem in a depth-first walk below pTop (parents first), or null.
CPropTreeItem* NextInTree(CPropTreeItem* pItem, const CPropTreeItem* pTop)
{
    // Children come first, then the next sibling of the row or of its nearest ancestor that has
    // one. The climb stops at pTop, so the walk never strays to pTop's own siblings.
    if (pItem->GetChild())
        return pItem->GetChild();
    for (; pItem && pItem != pTop; pItem = pItem->GetParent())
        if (pItem->GetSibling())
            return pItem->GetSibling();
    return nullptr;
}

bool IsForwarded(UINT code)
{
    switch (code) {
    case PTREEN_VALIDATING:
    case PTREEN_CHECKTOGGLED:
    case PTREEN_ACTIVATING:
    case PTREEN_COLUMNDRAG:
    case PTREEN_EXPANDING:
    case PTREEN_FOCUSCHANGED:
    case static_cast<UINT>(-1106):
    case PTREEN_COMMITTED:
    case static_cast<UINT>(-1103):
    case PTREEN_DELETING:
    case PTREEN_INSERTED:
        return true;
    default:
        return false;
    }
}

} // namespace

CFont* CPropTree::s_pNormalFont = nullptr;
CFont* CPropTree::s_pBoldFont = nullptr;
UINT CPropTree::s_nInstanceCount = 0;

BEGIN_MESSAGE_MAP(CPropTree, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_MESSAGE(mfc_utils::kWmDpiChangedAfterParent, &CPropTree::OnDpiChangedAfterParent)
    ON_MESSAGE(WM_SETTINGCHANGE, &CPropTree::OnSettingChange)
    ON_MESSAGE(WM_STYLECHANGED, &CPropTree::OnStyleChanged)
END_MESSAGE_MAP()

CPropTree::CPropTree()
    : m_bShowInfoText(TRUE), m_nInfoHeight(kInfoHeight), m_pFocusedItem(nullptr), m_ptOrigin(kDefaultColumn, 0),
      m_nNextCtrlID(1), m_bDisableInput(FALSE), m_nDeleteDepth(0), m_bUpdatePending(false),
      m_pIdIndex(new mfc_utils::detail::PropTreeIdIndex), m_pShownRows(new PropTreeShownRows),
      m_bShownRowsStale(false), m_bCallersList(false), m_hNotifyStyleOf(nullptr), m_bNotifyStyle(false),
      m_nDestroyed(0),
      m_pAccessibility(new CPropTreeAccessibility(this)), m_nDpi(mfc_utils::screen_dpi()),
      m_pFonts(CPropTreeFonts::Acquire(m_nDpi)), m_nRowHeight(RowHeightAtDpi()), m_pDisplayOrder(new mfc_utils::detail::DisplayOrder(this)),
      m_pTypeAhead(new mfc_utils::detail::TypeAhead), m_pHabits(new CPropTreeEditingHabits)
{
    m_RootItem.SetPropOwner(this);
    m_RootItem.m_bInTree = true;
    m_RootItem.Expand(TRUE);
    if (s_nInstanceCount == 0)
        InitGlobalResources();
    ++s_nInstanceCount;
    // Until its window exists the tree is drawn at the screen's DPI.
    m_nInfoHeight = ScaleToDpi(kInfoHeight);
    m_ptOrigin.x = ScaleToDpi(kDefaultColumn);
}

CPropTree::~CPropTree()
{
    DeleteAllItems();
    delete m_pIdIndex;
    delete m_pShownRows;
    delete m_pTypeAhead;
    delete m_pDisplayOrder;
    delete m_pHabits;
    delete m_pAccessibility;
    CPropTreeFonts::Release(m_pFonts);
    if (--s_nInstanceCount == 0)
        FreeGlobalResources();
}

BOOL CPropTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    mfc_utils::library_context_scope scope;
    LPCWSTR cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, L"", dwStyle, rect, pParentWnd, nID);
}

int CPropTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hNotifyStyleOf = nullptr;
    CRect rc;
    GetClientRect(&rc);
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rc, this, kListId))
        return -1;
    m_wndList.SetPropOwner(this);
    if (!m_wndInfo.Create(L"", WS_CHILD | WS_VISIBLE, rc, this, kInfoId))
        return -1;
    m_wndInfo.SetPropOwner(this);
    ApplyDpi(mfc_utils::window_dpi(m_hWnd));
    return 0;
}

void CPropTree::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    ResizeChildWindows(cx, cy);
}

// The info pane keeps its fixed height at the bottom and the list takes the rest: with cy 300 and
// an info height of 50, the list is 250 high and the pane starts at 250. The handle checks allow a
// call before the children exist.
void CPropTree::ResizeChildWindows(int cx, int cy)
{
    if (m_bShowInfoText) {
        if (m_wndList.GetSafeHwnd())
            m_wndList.MoveWindow(0, 0, cx, cy - m_nInfoHeight);
        if (m_wndInfo.GetSafeHwnd())
            m_wndInfo.MoveWindow(0, cy - m_nInfoHeight, cx, m_nInfoHeight);
    } else if (m_wndList.GetSafeHwnd()) {
        m_wndList.MoveWindow(0, 0, cx, cy);
    }
}

void CPropTree::ShowInfoText(int bShow)
{
    m_bShowInfoText = bShow;
    if (m_wndInfo.GetSafeHwnd())
        m_wndInfo.ShowWindow(bShow);
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        ResizeChildWindows(rc.Width(), rc.Height());
    }
}

void CPropTree::OnEnable(BOOL bEnable)
{
    CWnd::OnEnable(bEnable);
    InvalidateControl();
}

void CPropTree::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    InvalidateControl();
}

// High contrast going on or off comes as a setting change.
LRESULT CPropTree::OnSettingChange(WPARAM, LPARAM)
{
    InvalidateControl();
    return 0;
}

LRESULT CPropTree::OnStyleChanged(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<int>(wParam) == GWL_STYLE) {
        m_hNotifyStyleOf = m_hWnd;
        m_bNotifyStyle = (reinterpret_cast<const STYLESTRUCT*>(lParam)->styleNew & PTREES_NOTIFY) != 0;
    }
    return Default();
}

CWnd* CPropTree::GetCtrlParent() { return &m_wndList; }

// ---------------------------------------------------------------------------------
// DPI

UINT CPropTree::GetDpi() const { return m_nDpi; }
long CPropTree::ScaleToDpi(long n) const { return mfc_utils::scale_to_dpi(n, m_nDpi); }
long CPropTree::GetRowHeight() const { return m_nRowHeight; }
long CPropTree::RowHeightAtDpi() const { return std::max(ScaleToDpi(kRowHeight), m_pFonts->RowFloor()); }

LRESULT CPropTree::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    ApplyDpi(mfc_utils::window_dpi(m_hWnd));
    return 0;
}

void CPropTree::ApplyDpi(UINT nDpi)
{
    if (nDpi == m_nDpi)
        return;
    const UINT old = m_nDpi;
    CPropTreeFonts* previous = m_pFonts;
    m_pFonts = CPropTreeFonts::Acquire(nDpi);
    m_nDpi = nDpi;
    m_nRowHeight = RowHeightAtDpi();
    RetargetEditorFonts(previous);
    CPropTreeFonts::Release(previous);

    m_nInfoHeight = ScaleToDpi(kInfoHeight);
    m_ptOrigin.x = ::MulDiv(m_ptOrigin.x, static_cast<int>(nDpi), static_cast<int>(old));
    m_ptOrigin.y = ::MulDiv(m_ptOrigin.y, static_cast<int>(nDpi), static_cast<int>(old));
    ForgetShownRows();
    if (!GetSafeHwnd())
        return;
    CRect rc;
    GetClientRect(&rc);
    ResizeChildWindows(rc.Width(), rc.Height());
    UpdatedItems();
    UpdateMoveAllItems();
}

// Editors of the value items use the tree's fonts: they get the same fonts at the new DPI.
void CPropTree::RetargetEditorFonts(CPropTreeFonts* pOld)
{
    if (!m_wndList.GetSafeHwnd())
        return;
    for (HWND child = ::GetWindow(m_wndList.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(child, WM_GETFONT, 0, 0));
        CFont* replacement = font == pOld->Normal()->m_hObject ? m_pFonts->Normal()
                             : font == pOld->Bold()->m_hObject ? m_pFonts->Bold()
                                                               : nullptr;
        if (replacement)
            ::SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(replacement->m_hObject), TRUE);
    }
}

void CPropTree::InvalidateControl()
{
    // The children are named explicitly: a tree created with WS_CLIPCHILDREN would
    // otherwise leave the info pane showing the previous focus.
    if (GetSafeHwnd())
        ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// ---------------------------------------------------------------------------------
// Shared fonts

CFont* CPropTree::GetNormalFont() { return s_pNormalFont; }
CFont* CPropTree::GetBoldFont() { return s_pBoldFont; }
CFont* CPropTree::GetNormalFont(CPropTree* pTree) { return pTree ? pTree->m_pFonts->Normal() : s_pNormalFont; }
CFont* CPropTree::GetBoldFont(CPropTree* pTree) { return pTree ? pTree->m_pFonts->Bold() : s_pBoldFont; }

// The screen's pair stays while any tree exists, so the static accessors keep answering.
void CPropTree::InitGlobalResources()
{
    g_pScreenFonts = CPropTreeFonts::Acquire(mfc_utils::screen_dpi());
    s_pNormalFont = g_pScreenFonts->Normal();
    s_pBoldFont = g_pScreenFonts->Bold();
}

void CPropTree::FreeGlobalResources()
{
    CPropTreeFonts::Release(g_pScreenFonts);
    g_pScreenFonts = nullptr;
    s_pNormalFont = nullptr;
    s_pBoldFont = nullptr;
}

// ---------------------------------------------------------------------------------
// Items

CPropTreeItem* CPropTree::GetRootItem() { return &m_RootItem; }

CPropTreeItem* CPropTree::InsertItem(CPropTreeItem* pItem, CPropTreeItem* pParent, bool bUpdate)
{
    if (!pItem)
        return nullptr;
    if (!pParent)
        pParent = &m_RootItem;
    if (pParent->m_bDeleting)
        return GoesWithDeletedParent(pItem);

    CPropTreeItem* last = LastChildOf(pParent);
    if (last)
        last->m_pSibling = pItem;
    else
        pParent->m_pChild = pItem;
    pItem->m_pSibling = nullptr;
    pParent->m_pLastChild = pItem;
    return Inserted(pItem, pParent, last, bUpdate);
}

// The kept link is trusted only while it still ends the child list: links a caller set
// by hand make the tree walk once.
CPropTreeItem* CPropTree::LastChildOf(CPropTreeItem* pParent)
{
    CPropTreeItem* last = pParent->m_pLastChild;
    if (last && last->m_pParent == pParent && !last->m_pSibling)
        return last;
    for (last = pParent->m_pChild; last && last->m_pSibling; last = last->m_pSibling) {
    }
    pParent->m_pLastChild = last;
    return last;
}

CPropTreeItem* CPropTree::InsertItemAfter(CPropTreeItem* pItem, CPropTreeItem* pInsertAfter,
                                          CPropTreeItem* pParent, bool bUpdate)
{
    if (!pItem)
        return nullptr;
    if (!pParent)
        pParent = &m_RootItem;
    if (pParent->m_bDeleting)
        return GoesWithDeletedParent(pItem);
    CPropTreeItem* previous = LinkAfter(pItem, pInsertAfter, pParent);
    return Inserted(pItem, pParent, previous, bUpdate);
}

// A row inserted under a row that the running deletion has removed (an owner answering
// PTREEN_DELETING may do that) is not linked: it is destroyed with that row.
CPropTreeItem* CPropTree::GoesWithDeletedParent(CPropTreeItem* pItem)
{
    pItem->m_bDeleting = true;
    m_pendingDelete.push_back(pItem);
    // Null tells the caller that the item did not enter the tree; FinishDeletion will free it, so
    // it must not be used further.
    return nullptr;
}

CPropTreeItem* CPropTree::LinkAfter(CPropTreeItem* pItem, CPropTreeItem* pAfter, CPropTreeItem* pParent)
{
    if (!pParent->m_pChild) {
        pItem->m_pSibling = nullptr;
        pParent->m_pChild = pItem;
        pParent->m_pLastChild = pItem;
        return nullptr;
    }
    if (!pAfter) {
        pItem->m_pSibling = pParent->m_pChild;
        pParent->m_pChild = pItem;
        return nullptr;
    }
    // Either the sibling asked for or, when it is not a child of pParent, the last child.
    const bool sibling = pAfter->m_pParent == pParent && pAfter->m_bInTree && !pAfter->m_bDeleting &&
                         pAfter->m_pPropOwner == this;
    CPropTreeItem* child = sibling ? pAfter : LastChildOf(pParent);
    pItem->m_pSibling = child->m_pSibling;
    child->m_pSibling = pItem;
    if (!pItem->m_pSibling)
        pParent->m_pLastChild = pItem;
    return child;
}

CPropTreeItem* CPropTree::Inserted(CPropTreeItem* pItem, CPropTreeItem* pParent, CPropTreeItem* pPrevious,
                                   bool bUpdate)
{
    pItem->m_pParent = pParent;
    pItem->m_pPropOwner = this;
    pItem->m_nCtrlID = m_nNextCtrlID++;
    pItem->m_pShownChunk = nullptr;
    pItem->m_pPrevVisible = nullptr;
    pItem->m_pNextVisible = nullptr;
    pItem->m_bDeleting = false;
    pItem->m_bInTree = true;
    m_pIdIndex->Add(pItem);
    if (pItem->IsSelected())
        NoteSelected(pItem);
    m_pDisplayOrder->RowsChanged();
    ShowInserted(pItem, pPrevious);
    m_pAccessibility->Inserted();

    SendNotify(PTREEN_INSERTED, pItem);
    if (bUpdate) {
        RefreshView();
        KeepFocusShownInOrder();
    }
    return pItem;
}

void CPropTree::DeleteItem(CPropTreeItem* pItem)
{
    Delete(pItem);
    RefreshView();
}

void CPropTree::DeleteAllItems()
{
    Delete(nullptr);
    RefreshView();
    m_nNextCtrlID = 1;
}

void CPropTree::Delete(CPropTreeItem* pItem)
{
    if (!pItem)
        pItem = &m_RootItem;
    if (!DeletionBegins(pItem))
        return;

    // Objects are destroyed when the outermost deletion ends, so that an owner answering
    // PTREEN_DELETING, or deleting rows itself meanwhile, never meets a freed item. The
    // subtree is walked without recursion: parents are asked before their children and
    // leave after them.
    struct Open {
        CPropTreeItem* item;
        CPropTreeItem* nextChild;
    };
    ++m_nDeleteDepth;
    std::vector<Open> open{{pItem, pItem->m_pChild}};
    while (!open.empty()) {
        if (CPropTreeItem* child = open.back().nextChild) {
            open.back().nextChild = child->m_pSibling;
            if (DeletionBegins(child))
                open.push_back({child, child->m_pChild});
            RefreshView();
            continue;
        }
        CPropTreeItem* done = open.back().item;
        open.pop_back();
        if (done != &m_RootItem)
            TakeOut(done);
    }
    if (--m_nDeleteDepth == 0)
        FinishDeletion();
}

// Whether the deletion goes on with pItem: items of another tree, items this deletion
// already removed and items the owner keeps are left alone.
bool CPropTree::DeletionBegins(CPropTreeItem* pItem)
{
    if (pItem == &m_RootItem)
        return true;
    if (pItem->m_pPropOwner != this || pItem->m_bDeleting)
        return false;
    return SendNotify(PTREEN_DELETING, pItem) == 0;
}

// Takes pItem out of the tree; the children whose deletion the owner vetoed move up into
// its place.
void CPropTree::TakeOut(CPropTreeItem* pItem)
{
    Unshow(pItem, !pItem->IsExpanded());
    CPropTreeItem* parent = pItem->m_pParent;
    CPropTreeItem* replacement = pItem->m_pSibling;
    CPropTreeItem* lastKept = nullptr;
    if (CPropTreeItem* kept = pItem->m_pChild) {
        for (CPropTreeItem* k = kept; k; k = k->m_pSibling) {
            k->m_pParent = parent;
            lastKept = k;
        }
        lastKept->m_pSibling = pItem->m_pSibling;
        replacement = kept;
        pItem->m_pChild = nullptr;
        pItem->m_pLastChild = nullptr;
    }
    if (parent) {
        CPropTreeItem* prev = nullptr;
        if (parent->m_pChild == pItem) {
            parent->m_pChild = replacement;
        } else {
            prev = parent->m_pChild;
            while (prev && prev->m_pSibling != pItem)
                prev = prev->m_pSibling;
            if (prev)
                prev->m_pSibling = replacement;
        }
        if (parent->m_pLastChild == pItem)
            parent->m_pLastChild = lastKept ? lastKept : prev;
    }
    if (pItem == m_pFocusedItem) {
        m_pFocusedItem = nullptr;
        InvalidateControl();
    }
    pItem->m_bDeleting = true;
    m_pIdIndex->Remove(pItem);
    m_pendingDelete.push_back(pItem);
    m_pDisplayOrder->Removed(pItem);
    m_pAccessibility->Removed(pItem);
    HabitsForget(pItem);
}

void CPropTree::FinishDeletion()
{
    std::vector<CPropTreeItem*> doomed;
    doomed.swap(m_pendingDelete);
    if (!doomed.empty()) {
        const auto removed = [](CPropTreeItem* i) { return i->m_bDeleting; };
        m_selectedItems.erase(std::remove_if(m_selectedItems.begin(), m_selectedItems.end(), removed),
                              m_selectedItems.end());
        // Scrolling far lays out many rows: the list is looked through only for a removed row in it.
        if (std::any_of(doomed.begin(), doomed.end(), [](CPropTreeItem* i) { return i->m_bMoveDue; }))
            m_moveDue.erase(std::remove_if(m_moveDue.begin(), m_moveDue.end(), removed), m_moveDue.end());
    }
    if (m_bUpdatePending) {
        m_bUpdatePending = false;
        RefreshView();
    }
    if (!doomed.empty())
        ++m_nDestroyed;
    for (CPropTreeItem* item : doomed)
        delete item;
    if (!doomed.empty())
        KeepFocusShownInOrder();
}

// Compares addresses only and never reads through pItem, so it can be asked about a row that may
// already be freed.
bool CPropTree::Contains(const CPropTreeItem* pItem) const
{
    const CPropTreeItem* root = &m_RootItem;
    for (CPropTreeItem* it = m_RootItem.m_pChild; it; it = NextInTree(it, root))
        if (it == pItem)
            return true;
    return pItem == root;
}

bool CPropTree::Outlived(const CPropTreeItem* pItem, unsigned nDestroyedBefore) const
{
    // An unchanged count proves that no row was freed and saves the walk through the tree.
    return nDestroyedBefore == m_nDestroyed || Contains(pItem);
}

void CPropTree::UpdatedItems()
{
    if (!m_bCallersList && !RemeasureShownRows())
        RelayRows();
    RefreshView();
}

// Reads every kept row's height again while the kept rows follow the tree, which is
// cheaper than laying them anew; false when they do not (a state bit set by hand, say).
bool CPropTree::RemeasureShownRows()
{
    if (!KeepsShownRows())
        return false;
    CPropTreeItem* kept = m_pShownRows->First();
    for (CPropTreeItem* top = FirstShownChild(this, &m_RootItem); top; top = NextShownSibling(this, top))
        for (CPropTreeItem* row = top; row; row = NextShownWithin(this, row, top)) {
            if (row != kept)
                return false;
            m_pShownRows->SetHeight(row, row->GetHeight());
            kept = kept->m_pNextVisible;
        }
    return kept == nullptr;
}

void CPropTree::RefreshView()
{
    if (!GetSafeHwnd())
        return;
    // A deletion refreshes once at its end instead of after every row.
    if (m_nDeleteDepth > 0) {
        m_bUpdatePending = true;
        return;
    }
    InvalidateControl();
    if (m_wndList.GetSafeHwnd()) {
        m_wndList.UpdateResize();
        m_wndList.Invalidate(TRUE);
    }
    m_pAccessibility->Flush();
}

void CPropTree::RefreshItems(CPropTreeItem* pItem)
{
    EnumItems(pItem ? pItem : &m_RootItem, &CPropTree::EnumRefreshAll);
    RefreshView();
}

void CPropTree::UpdateMoveAllItems()
{
    std::vector<CPropTreeItem*> due;
    due.swap(m_moveDue);
    for (CPropTreeItem* item : due)
        item->m_bMoveDue = false;
    for (CPropTreeItem* item : due)
        item->OnMove();
}

void CPropTree::NoteMoveDue(CPropTreeItem* pItem) { m_moveDue.push_back(pItem); }

void CPropTree::SelectItems(CPropTreeItem* pItem, int bSelect)
{
    if (!pItem)
        pItem = &m_RootItem;
    // Every selected row of the tree is noted: clearing them all costs the selected rows.
    if (pItem == &m_RootItem && !bSelect) {
        for (CPropTreeItem* item : ForgetSelected())
            item->Select(FALSE);
        return;
    }
    EnumItems(pItem, &CPropTree::EnumSelectAll, bSelect);
}

// Each row is noted once, however often it is selected again before the next reselect.
void CPropTree::NoteSelected(CPropTreeItem* pItem)
{
    if (pItem != &m_RootItem && !pItem->m_bDeleting && pItem->m_bInTree && !pItem->m_bNotedSelected) {
        pItem->m_bNotedSelected = true;
        m_selectedItems.push_back(pItem);
    }
}

std::vector<CPropTreeItem*> CPropTree::ForgetSelected()
{
    // Hands the noted rows to the caller and clears their flags, so that each can be noted again.
    std::vector<CPropTreeItem*> selected;
    selected.swap(m_selectedItems);
    for (CPropTreeItem* item : selected)
        item->m_bNotedSelected = false;
    return selected;
}

// A focus that did not move may still change the selection: the list then paints it.
void CPropTree::Reselect()
{
    if (!m_pFocusedItem)
        return;
    bool changed = !m_pFocusedItem->IsSelected();
    for (CPropTreeItem* item : ForgetSelected()) {
        changed = changed || (item != m_pFocusedItem && item->IsSelected());
        item->Select(FALSE);
    }
    m_pFocusedItem->Select(TRUE);
    if (changed && m_wndList.GetSafeHwnd())
        m_wndList.Invalidate(TRUE);
}

// ---------------------------------------------------------------------------------
// Enumeration

int CPropTree::EnumItems(CPropTreeItem* pItem, ENUMPROPITEMPROC proc, LPARAM lParam)
{
    if (!pItem || !proc)
        return 0;
    if (pItem != &m_RootItem && !proc(this, pItem, lParam))
        return 0;
    // Without recursion; each row's next sibling is taken before the row is visited.
    std::vector<CPropTreeItem*> nextSiblings;
    for (CPropTreeItem* row = pItem->m_pChild; row;) {
        nextSiblings.push_back(row->m_pSibling);
        if (!proc(this, row, lParam))
            return 0;
        row = row->m_pChild;
        while (!row && !nextSiblings.empty()) {
            row = nextSiblings.back();
            nextSiblings.pop_back();
        }
    }
    return 1;
}

int CPropTree::EnumSelectAll(CPropTree*, CPropTreeItem* pItem, LPARAM lParam)
{
    if (!pItem)
        return 0;
    pItem->Select(static_cast<int>(lParam));
    return 1;
}

int CPropTree::EnumRefreshAll(CPropTree*, CPropTreeItem* pItem, LPARAM)
{
    if (!pItem)
        return 0;
    pItem->OnRefresh();
    return 1;
}


// ---------------------------------------------------------------------------------
// Visible list

void CPropTree::ClearVisibleList()
{
    m_pShownRows->Clear();
    m_bCallersList = true;
}

CPropTreeItem* CPropTree::GetVisibleList()
{
    EnsureShownRows();
    return m_pShownRows->First();
}

void CPropTree::AddToVisibleList(CPropTreeItem* pItem)
{
    // A second append would close the list into a ring.
    if (!pItem || IsItemVisible(pItem))
        return;
    m_bCallersList = true;
    m_pShownRows->InsertAfter(m_pShownRows->Last(), pItem, pItem->GetHeight());
}

int CPropTree::IsItemVisible(CPropTreeItem* pItem)
{
    if (!pItem || pItem->m_pPropOwner != this || pItem->m_bDeleting)
        return 0;
    EnsureShownRows();
    return PropTreeShownRows::Contains(pItem) ? 1 : 0;
}

void CPropTree::EnsureShownRows()
{
    if (m_bShownRowsStale && !m_bCallersList)
        RelayRows();
}

// Whether the kept rows may follow a change where it happens. Sorted or filtered, they are
// laid anew from the display order instead, which works itself out again after a change.
bool CPropTree::KeepsShownRows()
{
    if (m_pDisplayOrder->Active())
        ForgetShownRows();
    return !m_bCallersList && !m_bShownRowsStale;
}

void CPropTree::RelayRows()
{
    m_pShownRows->Clear();
    m_bCallersList = false;
    m_bShownRowsStale = false;
    m_pShownRows->BeginRun(nullptr);
    for (CPropTreeItem* top = FirstShownChild(this, &m_RootItem); top; top = NextShownSibling(this, top))
        ShowSubtree(top, false);
    m_pShownRows->EndRun();
}

// Appends pTop and its shown descendants (bBelowOnly: only those) to the kept rows' open run.
void CPropTree::ShowSubtree(CPropTreeItem* pTop, bool bBelowOnly)
{
    for (CPropTreeItem* row = bBelowOnly ? NextShownWithin(this, pTop, pTop) : pTop; row; row = NextShownWithin(this, row, pTop))
        m_pShownRows->Append(row, row->GetHeight());
}

// The last row of pItem's shown subtree, of its children's when bAsIfExpanded.
CPropTreeItem* CPropTree::LastShownBelow(CPropTreeItem* pItem, bool bAsIfExpanded)
{
    while ((bAsIfExpanded || pItem->IsExpanded()) && FirstShownChild(this, pItem)) {
        pItem = LastChildOf(pItem);
        bAsIfExpanded = false;
    }
    return pItem;
}

void CPropTree::ShowInserted(CPropTreeItem* pItem, CPropTreeItem* pPrevSibling)
{
    CPropTreeItem* parent = pItem->m_pParent;
    if (!KeepsShownRows())
        return;
    const bool rootLevel = parent == &m_RootItem;
    if (!rootLevel && !(PropTreeShownRows::Contains(parent) && parent->IsExpanded()))
        return;
    m_pShownRows->BeginRun(pPrevSibling ? LastShownBelow(pPrevSibling, false) : rootLevel ? nullptr : parent);
    ShowSubtree(pItem, false);
    m_pShownRows->EndRun();
}

void CPropTree::ExpandChanged(CPropTreeItem* pItem)
{
    if (!KeepsShownRows() || !PropTreeShownRows::Contains(pItem))
        return;
    if (pItem->IsExpanded()) {
        m_pShownRows->BeginRun(pItem);
        ShowSubtree(pItem, true);
        m_pShownRows->EndRun();
        return;
    }
    CPropTreeItem* last = LastShownBelow(pItem, true);
    if (last != pItem)
        m_pShownRows->RemoveRun(pItem->m_pNextVisible, last);
}

// Takes a row that leaves the tree out of the shown rows; the children it keeps (the owner
// vetoed their deletion) take its place and appear if it was collapsed.
void CPropTree::Unshow(CPropTreeItem* pItem, bool bKeptChildrenAppear)
{
    const bool shown = PropTreeShownRows::Contains(pItem);
    CPropTreeItem* anchor = shown ? pItem->m_pPrevVisible : nullptr;
    m_pShownRows->Forget(pItem);
    if (!shown || !bKeptChildrenAppear || !KeepsShownRows())
        return;
    m_pShownRows->BeginRun(anchor);
    for (CPropTreeItem* kept = FirstShownChild(this, pItem); kept; kept = NextShownSibling(this, kept))
        ShowSubtree(kept, false);
    m_pShownRows->EndRun();
}

long CPropTree::ShownHeight()
{
    if (m_bCallersList)
        return m_RootItem.GetTotalHeight();
    EnsureShownRows();
    return m_RootItem.GetHeight() + (m_RootItem.IsExpanded() ? m_pShownRows->TotalHeight() : 0);
}

namespace {

unsigned DepthOf(const CPropTreeItem* pItem)
{
    unsigned depth = 0;
    for (const CPropTreeItem* up = pItem; up->GetParent(); up = up->GetParent())
        ++depth;
    return depth;
}

// The depth of `next`, the row shown after `row` of the given depth.
unsigned DepthAfter(const CPropTreeItem* row, const CPropTreeItem* next, unsigned depth)
{
    if (next->GetParent() == row)
        return depth + 1;
    unsigned up = 0;
    for (const CPropTreeItem* above = row->GetParent(); above; above = above->GetParent(), ++up)
        if (above == next->GetParent())
            return depth - up;
    // Sorted, the next row may sit below another heading: its depth is its own.
    return DepthOf(next);
}

} // namespace

void CPropTree::PaintRows(CDC* pDC, const RECT& rc, const RECT& clip)
{
    if (m_bCallersList || m_bShownRowsStale)
        RelayRows();
    const long oy = m_ptOrigin.y;
    long top = 0;
    CPropTreeItem* row = m_pShownRows->RowAt(clip.top + oy, &top);
    unsigned depth = row ? DepthOf(row) : 0;
    const long indent = PropTreeRowMetrics(*this).indent;
    while (row && top - oy < clip.bottom) {
        // A row that changed its height since it was kept moves the rows below it.
        const long h = row->GetHeight();
        m_pShownRows->SetHeight(row, h);
        row->PaintRow(pDC, rc, CPropTreeItem::IndentOfDepth(depth, indent), top);
        top += h;
        CPropTreeItem* next = row->m_pNextVisible;
        if (next)
            depth = DepthAfter(row, next, depth);
        row = next;
    }
}

void CPropTree::LayRow(CPropTreeItem* pItem)
{
    if (m_bCallersList || pItem->m_bDeleting)
        return;
    EnsureShownRows();
    if (PropTreeShownRows::Contains(pItem))
        pItem->LayOut(CPropTreeItem::IndentOfDepth(DepthOf(pItem), PropTreeRowMetrics(*this).indent),
                      m_pShownRows->TopOf(pItem), RowRight());
}

CRect CPropTree::ListBelow(CPropTreeItem* pItem)
{
    CRect rc;
    m_wndList.GetClientRect(&rc);
    if (!m_bCallersList && !m_bShownRowsStale && PropTreeShownRows::Contains(pItem))
        rc.top = std::clamp(m_pShownRows->TopOf(pItem) - m_ptOrigin.y, rc.top, rc.bottom);
    return rc;
}

// The right end of the rows: the list's client area within its two-pixel frame.
long CPropTree::RowRight()
{
    CRect rc;
    if (m_wndList.GetSafeHwnd())
        m_wndList.GetClientRect(&rc);
    return rc.right - 2;
}

// ---------------------------------------------------------------------------------
// Finding and hit testing

CPropTreeItem* CPropTree::FindItem(const POINT& pt)
{
    const long y = pt.y + m_ptOrigin.y;
    if (!m_bCallersList) {
        EnsureShownRows();
        long top = 0;
        return m_pShownRows->RowAt(y, &top);
    }
    // The caller's own list holds the places its rows were drawn at.
    for (CPropTreeItem* item = m_pShownRows->First(); item; item = item->m_pNextVisible) {
        const long top = item->GetLocation().y;
        if (y >= top && y < top + item->GetHeight())
            return item;
    }
    return nullptr;
}

CPropTreeItem* CPropTree::FindItem(unsigned nCtrlID) { return m_pIdIndex->Find(nCtrlID, &CPropTree::EarlierInTree); }

void CPropTree::Renumber(CPropTreeItem* pItem, unsigned nCtrlID)
{
    // The root and rows on their way out are not in the index.
    const bool indexed = pItem != &m_RootItem && !pItem->m_bDeleting;
    if (indexed)
        m_pIdIndex->Remove(pItem);
    pItem->m_nCtrlID = nCtrlID;
    if (indexed)
        m_pIdIndex->Add(pItem);
}

// Whether a comes before b in EnumItems order: the child lists below their lowest common
// ancestor decide. Only rows sharing an id are compared, which is rare.
bool CPropTree::EarlierInTree(CPropTreeItem* a, CPropTreeItem* b)
{
    std::vector<CPropTreeItem*> pathA, pathB;
    for (CPropTreeItem* up = a; up; up = up->m_pParent)
        pathA.push_back(up);
    for (CPropTreeItem* up = b; up; up = up->m_pParent)
        pathB.push_back(up);
    auto ia = pathA.rbegin(), ib = pathB.rbegin();
    while (ia + 1 != pathA.rend() && ib + 1 != pathB.rend() && *(ia + 1) == *(ib + 1)) {
        ++ia;
        ++ib;
    }
    if (ia + 1 == pathA.rend())
        return true;   // a is b or an ancestor of b
    if (ib + 1 == pathB.rend())
        return false;  // b is an ancestor of a
    CPropTreeItem* const branchA = *(ia + 1);
    CPropTreeItem* const branchB = *(ib + 1);
    for (CPropTreeItem* c = branchA->m_pSibling; c; c = c->m_pSibling)
        if (c == branchB)
            return true;
    return false;
}

long CPropTree::HitTest(const POINT& pt)
{
    CPropTreeItem* item = FindItem(pt);
    if (!item)
        return PTHT_EMPTY;
    const long column = m_ptOrigin.x;
    const long half = ScaleToDpi(kDividerHitHalfWidth);
    if (!item->IsRootLevel() && pt.x >= column - half && pt.x <= column + half)
        return PTHT_DIVIDER;
    if (pt.x > column + half)
        return PTHT_VALUE;
    LayRow(item);
    const POINT tree = {pt.x, pt.y + m_ptOrigin.y};
    if (item->HitExpand(tree))
        return PTHT_EXPANDBOX;
    if (item->HitCheckBox(tree))
        return PTHT_CHECKBOX;
    return PTHT_LABEL;
}

// ---------------------------------------------------------------------------------
// Focus and scrolling

CPropTreeItem* CPropTree::GetFocusedItem() { return m_pFocusedItem; }

// Moves the focus and scrolls to it but neither selects the row nor notifies the owner; FocusFirst
// and MoveFocus add both. Null removes the focus.
void CPropTree::SetFocusedItem(CPropTreeItem* pItem)
{
    const bool moved = pItem != m_pFocusedItem;
    m_pFocusedItem = pItem;
    EnsureVisible(pItem);
    InvalidateControl();
    if (moved && pItem)
        m_pAccessibility->FocusMoved(pItem);
}

CPropTreeItem* CPropTree::FocusFirst()
{
    CPropTreeItem* old = m_pFocusedItem;
    SetFocusedItem(GetVisibleList());
    Reselect();
    if (m_pFocusedItem != old)
        SendNotify(PTREEN_FOCUSCHANGED, m_pFocusedItem);
    return m_pFocusedItem;
}

CPropTreeItem* CPropTree::FocusLast() { return MoveFocus(LastShownRow()); }

CPropTreeItem* CPropTree::LastShownRow()
{
    EnsureShownRows();
    return m_pShownRows->Last();
}

CPropTreeItem* CPropTree::FocusPrev()
{
    if (!m_pFocusedItem)
        return MoveFocus(LastShownRow());
    return MoveFocus(IsItemVisible(m_pFocusedItem) ? m_pFocusedItem->m_pPrevVisible : nullptr);
}

CPropTreeItem* CPropTree::FocusNext()
{
    if (!m_pFocusedItem)
        return MoveFocus(GetVisibleList());
    // A focus outside the list has no next row: its old link may be stale.
    return MoveFocus(IsItemVisible(m_pFocusedItem) ? m_pFocusedItem->m_pNextVisible : nullptr);
}

// Focuses `target` (none: the focus stays), reselects and reports a change of focus. The
// owner may delete the target while it is told: then null is returned, not the freed row.
CPropTreeItem* CPropTree::MoveFocus(CPropTreeItem* target)
{
    CPropTreeItem* old = m_pFocusedItem;
    if (target)
        SetFocusedItem(target);
    Reselect();
    // The count is taken before the owner is told, so that Outlived notices any deletion made
    // during the notification.
    const unsigned destroyed = m_nDestroyed;
    if (m_pFocusedItem != old)
        SendNotify(PTREEN_FOCUSCHANGED, m_pFocusedItem);
    return Outlived(target, destroyed) ? target : nullptr;
}

void CPropTree::EnsureVisible(CPropTreeItem* pItem)
{
    if (!pItem)
        return;
    if (!IsItemVisible(pItem)) {
        for (CPropTreeItem* up = m_pDisplayOrder->Parent(pItem); up; up = m_pDisplayOrder->Parent(up))
            up->Expand(TRUE);
        RefreshView();
        if (GetSafeHwnd())
            UpdateWindow();
        if (m_wndList.GetSafeHwnd())
            m_wndList.UpdateWindow();
    }
    if (!m_wndList.GetSafeHwnd())
        return;

    CRect view;
    m_wndList.GetClientRect(&view);
    const long clientHeight = view.Height();
    const long h = pItem->GetHeight();
    view.OffsetRect(0, m_ptOrigin.y);
    view.bottom -= h;
    const POINT& at = pItem->GetLocation();
    if (view.PtInRect(at))
        return;
    const long offset = at.y < view.top ? at.y : at.y + 2 * h - clientHeight;
    m_wndList.OnVScroll(SB_THUMBTRACK, static_cast<UINT>(offset), nullptr);
}

const POINT& CPropTree::GetOrigin() { return m_ptOrigin; }
void CPropTree::SetOriginOffset(long nOffset) { m_ptOrigin.y = nOffset; }
long CPropTree::GetColumn() { return m_ptOrigin.x; }

void CPropTree::SetColumn(long nColumn)
{
    nColumn = std::max(nColumn, ScaleToDpi(kMinColumn));
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        // The right bound wins, also when the control is narrower than the left one.
        const long margin = ScaleToDpi(kColumnMargin);
        if (!rc.IsRectEmpty() && nColumn >= rc.Width() - margin)
            nColumn = rc.Width() - margin;
    }
    m_ptOrigin.x = nColumn;
    InvalidateControl();
}

// ---------------------------------------------------------------------------------
// Input and notifications

void CPropTree::DisableInput(int bDisable)
{
    // It is the parent window that is disabled, and a disabled parent keeps mouse and keyboard
    // input from the tree and its other children too.
    m_bDisableInput = bDisable;
    if (GetSafeHwnd())
        if (HWND parent = ::GetParent(m_hWnd))
            ::EnableWindow(parent, bDisable ? FALSE : TRUE);
}

int CPropTree::IsDisableInput() { return m_bDisableInput ? 1 : 0; }
int CPropTree::IsSingleSelection() { return 1; }

bool CPropTree::Notifies()
{
    if (m_hNotifyStyleOf != m_hWnd) {
        m_hNotifyStyleOf = m_hWnd;
        m_bNotifyStyle = (GetStyle() & PTREES_NOTIFY) != 0;
    }
    return m_bNotifyStyle;
}

LRESULT CPropTree::SendNotify(UINT nNotifyCode, CPropTreeItem* pItem)
{
    if (!GetSafeHwnd() || !Notifies() || !IsForwarded(nNotifyCode))
        return 0;
    HWND parent = ::GetParent(m_hWnd);
    if (!parent)
        return 0;
    PTREE_NMHDR nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = nNotifyCode;
    nm.pItem = pItem;
    return ::SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(nm.hdr.idFrom), reinterpret_cast<LPARAM>(&nm));
}

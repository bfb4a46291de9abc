#include <mfc_utils/proptree/prop_tree.h>

#include <algorithm>

#include <mfc_utils/frame/library_context.h>

#include "prop_tree_accessible.h"
#include "prop_tree_editing_habits.h"

namespace {

constexpr UINT kListId = 100;
constexpr UINT kInfoId = 0xFFFF;
constexpr long kMinColumn = 16;
constexpr long kColumnMargin = 16;

// Face names of the shared fonts when the menu font uses a Western character set.
const wchar_t kPreferredFace[] = L"Tahoma";
const wchar_t kFallbackFace[] = L"MS Sans Serif";

int CALLBACK FindPreferredFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM found)
{
    if (::lstrcmpiW(font->lfFaceName, kPreferredFace) == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return 0;
    }
    return 1;
}

// The item after pItem in a depth-first walk below pTop (parents first), or null.
CPropTreeItem* NextInTree(CPropTreeItem* pItem, const CPropTreeItem* pTop)
{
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
CPropTreeItem* CPropTree::s_pFound = nullptr;

BEGIN_MESSAGE_MAP(CPropTree, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
END_MESSAGE_MAP()

CPropTree::CPropTree()
    : m_bShowInfoText(TRUE), m_nInfoHeight(50), m_pVisibleList(nullptr), m_pFocusedItem(nullptr),
      m_ptOrigin(100, 0), m_nNextCtrlID(1), m_bDisableInput(FALSE), m_pVisibleTail(nullptr),
      m_nVisibleMark(1), m_nDeleteDepth(0), m_bUpdatePending(false), m_pLastAppended(nullptr),
      m_bPaintClip(false), m_nPaintClipTop(0), m_nPaintClipBottom(0), m_nShownHeight(0),
      m_bShownHeightKnown(false), m_bTrustShownHeight(false), m_nDestroyed(0),
      m_pAccessibility(new CPropTreeAccessibility(this)), m_pHabits(new CPropTreeEditingHabits)
{
    m_RootItem.SetPropOwner(this);
    m_RootItem.m_bInTree = true;
    m_RootItem.Expand(TRUE);
    if (s_nInstanceCount == 0)
        InitGlobalResources();
    ++s_nInstanceCount;
}

CPropTree::~CPropTree()
{
    DeleteAllItems();
    delete m_pHabits;
    delete m_pAccessibility;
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
    CRect rc;
    GetClientRect(&rc);
    if (!m_wndList.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, rc, this, kListId))
        return -1;
    m_wndList.SetPropOwner(this);
    if (!m_wndInfo.Create(L"", WS_CHILD | WS_VISIBLE, rc, this, kInfoId))
        return -1;
    m_wndInfo.SetPropOwner(this);
    return 0;
}

void CPropTree::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    ResizeChildWindows(cx, cy);
}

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

CWnd* CPropTree::GetCtrlParent() { return &m_wndList; }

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

void CPropTree::InitGlobalResources()
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = 500;  // without the padded-border field, which every version accepts
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0);
    const LOGFONTW& menu = metrics.lfMenuFont;

    LOGFONTW font{};
    HWND desktop = ::GetDesktopWindow();
    HDC screen = ::GetWindowDC(desktop);
    font.lfCharSet = static_cast<BYTE>(::GetTextCharsetInfo(screen, nullptr, 0));
    font.lfHeight = menu.lfHeight;
    font.lfWeight = menu.lfWeight;
    font.lfItalic = menu.lfItalic;
    ::lstrcpynW(font.lfFaceName, menu.lfFaceName, LF_FACESIZE);

    if (menu.lfCharSet <= SYMBOL_CHARSET) {
        bool found = false;
        ::EnumFontFamiliesW(screen, nullptr, reinterpret_cast<FONTENUMPROCW>(&FindPreferredFace),
                            reinterpret_cast<LPARAM>(&found));
        ::lstrcpynW(font.lfFaceName, found ? kPreferredFace : kFallbackFace, LF_FACESIZE);
    }
    ::ReleaseDC(desktop, screen);

    s_pNormalFont = new CFont;
    s_pNormalFont->CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    s_pBoldFont = new CFont;
    s_pBoldFont->CreateFontIndirect(&font);
}

void CPropTree::FreeGlobalResources()
{
    delete s_pNormalFont;
    s_pNormalFont = nullptr;
    delete s_pBoldFont;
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

    CPropTreeItem* last = nullptr;
    if (m_pLastAppended && m_pLastAppended->m_pParent == pParent && !m_pLastAppended->m_pSibling) {
        last = m_pLastAppended;
    } else {
        for (last = pParent->m_pChild; last && last->m_pSibling; last = last->m_pSibling) {
        }
    }
    if (last)
        last->m_pSibling = pItem;
    else
        pParent->m_pChild = pItem;
    pItem->m_pSibling = nullptr;
    return Inserted(pItem, pParent, bUpdate);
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
    LinkAfter(pItem, pInsertAfter, pParent);
    return Inserted(pItem, pParent, bUpdate);
}

// A row inserted under a row that the running deletion has removed (an owner answering
// PTREEN_DELETING may do that) is not linked: it is destroyed with that row.
CPropTreeItem* CPropTree::GoesWithDeletedParent(CPropTreeItem* pItem)
{
    pItem->m_bDeleting = true;
    m_pendingDelete.push_back(pItem);
    return nullptr;
}

void CPropTree::LinkAfter(CPropTreeItem* pItem, CPropTreeItem* pAfter, CPropTreeItem* pParent)
{
    if (!pParent->m_pChild) {
        pItem->m_pSibling = nullptr;
        pParent->m_pChild = pItem;
        return;
    }
    if (!pAfter) {
        pItem->m_pSibling = pParent->m_pChild;
        pParent->m_pChild = pItem;
        return;
    }
    CPropTreeItem* child = pParent->m_pChild;
    for (; child != pAfter && child->m_pSibling; child = child->m_pSibling) {
    }
    // Either the sibling asked for or, when it is not a child of pParent, the last child.
    pItem->m_pSibling = child->m_pSibling;
    child->m_pSibling = pItem;
}

CPropTreeItem* CPropTree::Inserted(CPropTreeItem* pItem, CPropTreeItem* pParent, bool bUpdate)
{
    pItem->m_pParent = pParent;
    pItem->m_pPropOwner = this;
    pItem->m_nCtrlID = m_nNextCtrlID++;
    pItem->m_nVisibleMark = 0;
    pItem->m_pPrevVisible = nullptr;
    pItem->m_bDeleting = false;
    pItem->m_bInTree = true;
    if (!pItem->m_pSibling)
        m_pLastAppended = pItem;
    if (pItem->IsSelected())
        NoteSelected(pItem);
    NoteInsertedHeight(pItem);
    m_pAccessibility->Inserted();

    SendNotify(PTREEN_INSERTED, pItem);
    if (bUpdate && GetSafeHwnd()) {
        m_bTrustShownHeight = true;
        UpdatedItems();
        m_bTrustShownHeight = false;
    }
    return pItem;
}

void CPropTree::NoteInsertedHeight(CPropTreeItem* pItem)
{
    if (!m_bShownHeightKnown)
        return;
    CPropTreeItem* up = pItem->m_pParent;
    for (; up && up != &m_RootItem; up = up->m_pParent)
        if (!up->IsExpanded())
            return;
    if (up == &m_RootItem && m_RootItem.IsExpanded())
        m_nShownHeight += pItem->GetTotalHeight();
}

long CPropTree::ShownHeight()
{
    if (!m_bTrustShownHeight || !m_bShownHeightKnown) {
        m_nShownHeight = m_RootItem.GetTotalHeight();
        m_bShownHeightKnown = true;
    }
    return m_nShownHeight;
}

void CPropTree::DeleteItem(CPropTreeItem* pItem)
{
    Delete(pItem);
    UpdatedItems();
}

void CPropTree::DeleteAllItems()
{
    Delete(nullptr);
    UpdatedItems();
    m_nNextCtrlID = 1;
}

void CPropTree::Delete(CPropTreeItem* pItem)
{
    if (!pItem)
        pItem = &m_RootItem;
    ForgetShownHeight();
    const bool root = pItem == &m_RootItem;
    if (!root) {
        // Items of another tree, and items this deletion already removed, are left alone.
        if (pItem->m_pPropOwner != this || pItem->m_bDeleting)
            return;
        if (SendNotify(PTREEN_DELETING, pItem))
            return;
    }

    // Objects are destroyed when the outermost deletion ends, so that an owner answering
    // PTREEN_DELETING, or deleting rows itself meanwhile, never meets a freed item.
    ++m_nDeleteDepth;
    for (CPropTreeItem* child = pItem->m_pChild; child;) {
        CPropTreeItem* next = child->m_pSibling;
        Delete(child);
        UpdatedItems();
        child = next;
    }

    if (!root) {
        // Children whose deletion the owner vetoed move up into the place of their parent.
        CPropTreeItem* parent = pItem->m_pParent;
        CPropTreeItem* replacement = pItem->m_pSibling;
        if (CPropTreeItem* kept = pItem->m_pChild) {
            CPropTreeItem* last = kept;
            for (CPropTreeItem* k = kept; k; k = k->m_pSibling) {
                k->m_pParent = parent;
                last = k;
            }
            last->m_pSibling = pItem->m_pSibling;
            replacement = kept;
            pItem->m_pChild = nullptr;
        }
        if (parent) {
            if (parent->m_pChild == pItem) {
                parent->m_pChild = replacement;
            } else {
                CPropTreeItem* prev = parent->m_pChild;
                while (prev && prev->m_pSibling != pItem)
                    prev = prev->m_pSibling;
                if (prev)
                    prev->m_pSibling = replacement;
            }
        }
        if (pItem == m_pFocusedItem) {
            m_pFocusedItem = nullptr;
            InvalidateControl();
        }
        pItem->m_bDeleting = true;
        m_pendingDelete.push_back(pItem);
        m_pAccessibility->Removed(pItem);
        HabitsForget(pItem);
    }

    if (--m_nDeleteDepth == 0)
        FinishDeletion();
}

void CPropTree::FinishDeletion()
{
    std::vector<CPropTreeItem*> doomed;
    doomed.swap(m_pendingDelete);
    if (!doomed.empty()) {
        // The visible list loses the removed rows.
        CPropTreeItem* prev = nullptr;
        CPropTreeItem* item = m_pVisibleList;
        m_pVisibleList = nullptr;
        while (item) {
            CPropTreeItem* next = item->m_pNextVisible;
            if (!item->m_bDeleting) {
                item->m_pPrevVisible = prev;
                if (prev)
                    prev->m_pNextVisible = item;
                else
                    m_pVisibleList = item;
                prev = item;
            }
            item = next;
        }
        if (prev)
            prev->m_pNextVisible = nullptr;
        m_pVisibleTail = prev;

        // Rows outside the list (collapsed since the last paint) keep their old links
        // unless those name a removed row.
        for (CPropTreeItem* it = m_RootItem.m_pChild; it; it = NextInTree(it, &m_RootItem)) {
            if (it->m_pNextVisible && it->m_pNextVisible->m_bDeleting)
                it->m_pNextVisible = nullptr;
            if (it->m_pPrevVisible && it->m_pPrevVisible->m_bDeleting)
                it->m_pPrevVisible = nullptr;
        }

        m_selectedItems.erase(std::remove_if(m_selectedItems.begin(), m_selectedItems.end(),
                                             [](CPropTreeItem* i) { return i->m_bDeleting; }),
                              m_selectedItems.end());
        if (s_pFound && s_pFound->m_bDeleting)
            s_pFound = nullptr;
        m_pLastAppended = nullptr;
    }
    if (m_bUpdatePending) {
        m_bUpdatePending = false;
        UpdatedItems();
    }
    if (!doomed.empty())
        ++m_nDestroyed;
    for (CPropTreeItem* item : doomed)
        delete item;
}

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
    return nDestroyedBefore == m_nDestroyed || Contains(pItem);
}

void CPropTree::UpdatedItems()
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
    UpdatedItems();
}

void CPropTree::UpdateMoveAllItems() { EnumItems(&m_RootItem, &CPropTree::EnumMoveAll); }

void CPropTree::SelectItems(CPropTreeItem* pItem, int bSelect)
{
    if (!pItem)
        pItem = &m_RootItem;
    EnumItems(pItem, &CPropTree::EnumSelectAll, bSelect);
    if (pItem == &m_RootItem && !bSelect)
        ForgetSelected();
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
    std::vector<CPropTreeItem*> selected;
    selected.swap(m_selectedItems);
    for (CPropTreeItem* item : selected)
        item->m_bNotedSelected = false;
    return selected;
}

void CPropTree::Reselect()
{
    if (!m_pFocusedItem)
        return;
    for (CPropTreeItem* item : ForgetSelected())
        item->Select(FALSE);
    m_pFocusedItem->Select(TRUE);
}

// ---------------------------------------------------------------------------------
// Enumeration

int CPropTree::EnumItems(CPropTreeItem* pItem, ENUMPROPITEMPROC proc, LPARAM lParam)
{
    if (!pItem || !proc)
        return 0;
    if (pItem != &m_RootItem && !proc(this, pItem, lParam))
        return 0;
    for (CPropTreeItem* child = pItem->m_pChild; child;) {
        CPropTreeItem* next = child->m_pSibling;
        if (!EnumItems(child, proc, lParam))
            return 0;
        child = next;
    }
    return 1;
}

int CPropTree::EnumFindItem(CPropTree*, CPropTreeItem* pItem, LPARAM lParam)
{
    if (!pItem)
        return 0;
    if (pItem->GetCtrlID() == static_cast<unsigned>(lParam)) {
        s_pFound = pItem;
        return 0;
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

int CPropTree::EnumMoveAll(CPropTree*, CPropTreeItem* pItem, LPARAM)
{
    if (!pItem)
        return 0;
    pItem->OnMove();
    return 1;
}

// ---------------------------------------------------------------------------------
// Visible list

void CPropTree::ClearVisibleList()
{
    m_pVisibleList = nullptr;
    m_pVisibleTail = nullptr;
    ++m_nVisibleMark;
}

CPropTreeItem* CPropTree::GetVisibleList() { return m_pVisibleList; }

void CPropTree::AddToVisibleList(CPropTreeItem* pItem)
{
    // A second append in one pass would close the list into a ring.
    if (!pItem || IsItemVisible(pItem))
        return;
    pItem->m_pNextVisible = nullptr;
    pItem->m_pPrevVisible = m_pVisibleTail;
    pItem->m_nVisibleMark = m_nVisibleMark;
    if (m_pVisibleTail)
        m_pVisibleTail->m_pNextVisible = pItem;
    else
        m_pVisibleList = pItem;
    m_pVisibleTail = pItem;
}

int CPropTree::IsItemVisible(CPropTreeItem* pItem)
{
    return pItem && pItem->m_nVisibleMark == m_nVisibleMark && pItem->m_pPropOwner == this &&
                   !pItem->m_bDeleting
               ? 1
               : 0;
}

bool CPropTree::PaintCulls(long top, long height) const
{
    return m_bPaintClip && (top + height <= m_nPaintClipTop || top >= m_nPaintClipBottom);
}

// ---------------------------------------------------------------------------------
// Finding and hit testing

CPropTreeItem* CPropTree::FindItem(const POINT& pt)
{
    const long y = pt.y + m_ptOrigin.y;
    for (CPropTreeItem* item = m_pVisibleList; item; item = item->m_pNextVisible) {
        const long top = item->GetLocation().y;
        if (y >= top && y < top + item->GetHeight())
            return item;
    }
    return nullptr;
}

CPropTreeItem* CPropTree::FindItem(unsigned nCtrlID)
{
    s_pFound = nullptr;
    EnumItems(&m_RootItem, &CPropTree::EnumFindItem, static_cast<LPARAM>(nCtrlID));
    return s_pFound;
}

long CPropTree::HitTest(const POINT& pt)
{
    CPropTreeItem* item = FindItem(pt);
    if (!item)
        return PTHT_EMPTY;
    const long column = m_ptOrigin.x;
    if (!item->IsRootLevel() && pt.x >= column - 5 && pt.x <= column + 5)
        return PTHT_DIVIDER;
    if (pt.x > column + 5)
        return PTHT_VALUE;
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
    SetFocusedItem(m_pVisibleList);
    Reselect();
    if (m_pFocusedItem != old)
        SendNotify(PTREEN_FOCUSCHANGED, m_pFocusedItem);
    return m_pFocusedItem;
}

CPropTreeItem* CPropTree::FocusLast() { return MoveFocus(m_pVisibleTail); }

CPropTreeItem* CPropTree::FocusPrev()
{
    if (!m_pFocusedItem)
        return MoveFocus(m_pVisibleTail);
    return MoveFocus(IsItemVisible(m_pFocusedItem) ? m_pFocusedItem->m_pPrevVisible : nullptr);
}

CPropTreeItem* CPropTree::FocusNext()
{
    if (!m_pFocusedItem)
        return MoveFocus(m_pVisibleList);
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
        for (CPropTreeItem* up = pItem->m_pParent; up; up = up->m_pParent)
            up->Expand(TRUE);
        UpdatedItems();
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
    nColumn = std::max(nColumn, kMinColumn);
    if (GetSafeHwnd()) {
        CRect rc;
        GetClientRect(&rc);
        // The right bound wins, also when the control is narrower than the left one.
        if (!rc.IsRectEmpty() && nColumn >= rc.Width() - kColumnMargin)
            nColumn = rc.Width() - kColumnMargin;
    }
    m_ptOrigin.x = nColumn;
    InvalidateControl();
}

// ---------------------------------------------------------------------------------
// Input and notifications

void CPropTree::DisableInput(int bDisable)
{
    m_bDisableInput = bDisable;
    if (GetSafeHwnd())
        if (HWND parent = ::GetParent(m_hWnd))
            ::EnableWindow(parent, bDisable ? FALSE : TRUE);
}

int CPropTree::IsDisableInput() { return m_bDisableInput ? 1 : 0; }
int CPropTree::IsSingleSelection() { return 1; }

LRESULT CPropTree::SendNotify(UINT nNotifyCode, CPropTreeItem* pItem)
{
    if (!GetSafeHwnd() || !(GetStyle() & PTREES_NOTIFY) || !IsForwarded(nNotifyCode))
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

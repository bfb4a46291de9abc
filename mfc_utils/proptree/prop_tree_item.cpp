#include <mfc_utils/proptree/prop_tree_item.h>

#include <mfc_utils/frame/high_contrast.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_accessible.h"
#include "prop_tree_rows.h"
#include "prop_tree_row_metrics.h"
#include "prop_tree_shown_rows.h"

#include <afxfixalloc.h>

#include <optional>
#include <vector>

namespace {

using mfc_utils::detail::PropTreeRowMetrics;
using mfc_utils::detail::PropTreeShownRows;

// Selects an object for the lifetime of the scope.
class SelectScope {
public:
    // The object must outlive the scope, because it stays selected until the destructor runs.
    // Further selections of the same kind inside the scope are undone too, since m_old is what was
    // there first.
    SelectScope(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
    ~SelectScope() { ::SelectObject(m_dc, m_old); }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Narrows the clip region to rc for the lifetime of the scope and puts the previous one
// back. It stays within the previous clip, so a row cut by the list's edge keeps off the frame.
class ClipScope {
public:
    ClipScope(HDC dc, const RECT& rc) : m_dc(dc), m_saved(::CreateRectRgn(0, 0, 0, 0))
    {
        // GetClipRgn fills an existing region and returns 1 only if the DC has a clip. Otherwise
        // m_saved becomes null, and selecting null in the destructor removes the clip again.
        if (::GetClipRgn(dc, m_saved) != 1) {
            ::DeleteObject(m_saved);
            m_saved = nullptr;
        }
        // SelectClipRgn works on a copy, so this region can be deleted straight after the call.
        HRGN clip = ::CreateRectRgnIndirect(&rc);
        if (m_saved)
            ::CombineRgn(clip, clip, m_saved, RGN_AND);
        ::SelectClipRgn(dc, clip);
        ::DeleteObject(clip);
    }
    ~ClipScope()
    {
        ::SelectClipRgn(m_dc, m_saved);
        if (m_saved)
            ::DeleteObject(m_saved);
    }
    // A copy would restore and delete the same saved region a second time.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    HDC m_dc;
    HRGN m_saved;
};

// One pool for every eighth size up to kPooledBytes.
constexpr size_t kPooledBytes = 512;
constexpr size_t kSizeStep = 8;
constexpr size_t kItemSlabBytes = 256 * 1024;

CFixedAllocClasses<kPooledBytes / kSizeStep, 0, kSizeStep, kItemSlabBytes> g_itemPools;

} // namespace

static_assert(sizeof(CPropTreeItem) == 11 * sizeof(void*) + 72,
              "pointers and texts, the geometry, id, state and commit flag, the kept height and flags");

void* CPropTreeItem::operator new(size_t nSize)
{
    CFixedAlloc* pool = g_itemPools.For(nSize);
    if (!pool)
        return ::operator new(nSize);
    if (void* block = pool->Alloc())
        return block;
    throw std::bad_alloc();
}

void* CPropTreeItem::operator new(size_t nSize, const std::nothrow_t&) noexcept
{
    CFixedAlloc* pool = g_itemPools.For(nSize);
    return pool ? pool->Alloc() : ::operator new(nSize, std::nothrow);
}

void CPropTreeItem::operator delete(void* p, size_t nSize) noexcept
{
    if (CFixedAlloc* pool = g_itemPools.For(nSize))
        pool->Free(p);
    else
        ::operator delete(p);
}

// Only a constructor that threw after a nothrow new comes here, without the size: the pool
// is found from the address.
void CPropTreeItem::operator delete(void* p, const std::nothrow_t&) noexcept
{
    if (CFixedAlloc* pool = g_itemPools.Owning(p))
        pool->Free(p);
    else
        ::operator delete(p);
}

CPropTreeItem::CPropTreeItem()
    : m_pPropOwner(nullptr), m_nCtrlID(0), m_dwState(0), m_bCommitted(FALSE), m_nShownHeight(0),
      m_bDeleting(false), m_bNotedSelected(false), m_bInTree(false), m_bMoveDue(false), m_pParent(nullptr),
      m_pSibling(nullptr), m_pChild(nullptr), m_pNextVisible(nullptr), m_pPrevVisible(nullptr),
      m_pLastChild(nullptr), m_pShownChunk(nullptr)
{
}

// The tree's bookkeeping is not copied: a copy is in no tree and in no visible list.
CPropTreeItem::CPropTreeItem(const CPropTreeItem& other)
    : m_pPropOwner(other.m_pPropOwner), m_sLabelText(other.m_sLabelText), m_sInfoText(other.m_sInfoText),
      m_ptLocation(other.m_ptLocation), m_rcAttribute(other.m_rcAttribute), m_nCtrlID(other.m_nCtrlID),
      m_dwState(other.m_dwState), m_bCommitted(other.m_bCommitted), m_rcExpand(other.m_rcExpand),
      m_rcCheckBox(other.m_rcCheckBox), m_nShownHeight(0), m_bDeleting(false), m_bNotedSelected(false),
      m_bInTree(false), m_bMoveDue(false), m_pParent(other.m_pParent), m_pSibling(other.m_pSibling),
      m_pChild(other.m_pChild), m_pNextVisible(PropTreeShownRows::NextOf(&other)), m_pPrevVisible(nullptr),
      m_pLastChild(nullptr), m_pShownChunk(nullptr)
{
}

CPropTreeItem& CPropTreeItem::operator=(const CPropTreeItem& other)
{
    if (this != &other) {
        m_pPropOwner = other.m_pPropOwner;
        m_sLabelText = other.m_sLabelText;
        m_sInfoText = other.m_sInfoText;
        m_ptLocation = other.m_ptLocation;
        m_rcAttribute = other.m_rcAttribute;
        SetCtrlID(other.m_nCtrlID);
        m_dwState = other.m_dwState;
        m_bCommitted = other.m_bCommitted;
        m_rcExpand = other.m_rcExpand;
        m_rcCheckBox = other.m_rcCheckBox;
        m_pParent = other.m_pParent;
        m_pSibling = other.m_pSibling;
        m_pChild = other.m_pChild;
        m_pNextVisible = PropTreeShownRows::NextOf(&other);
        if (IsSelected() && m_pPropOwner && m_bInTree)
            m_pPropOwner->NoteSelected(this);
    }
    return *this;
}

CPropTreeItem::~CPropTreeItem() = default;

void CPropTreeItem::DrawAttribute(CDC*, const RECT&) {}
long CPropTreeItem::GetHeight() { return m_pPropOwner ? m_pPropOwner->GetRowHeight() : 21; }
PTREE_VALUE CPropTreeItem::GetItemValue() { return 0; }
void CPropTreeItem::SetItemValue(PTREE_VALUE) {}
void CPropTreeItem::OnMove() {}
void CPropTreeItem::OnRefresh() {}
void CPropTreeItem::OnCommit() {}
void CPropTreeItem::OnActivate() {}
bool CPropTreeItem::HasChildren() { return m_pChild != nullptr; }
void CPropTreeItem::OnExpand() {}

namespace {
inline void SetBit(DWORD& state, DWORD bit, int on)
{
    // Any nonzero value counts as on, so callers may pass results other than TRUE.
    if (on)
        state |= bit;
    else
        state &= ~bit;
}
} // namespace

void CPropTreeItem::Select(int bSelect)
{
    const bool wasSelected = (m_dwState & PTIS_SELECTED) != 0;
    SetBit(m_dwState, PTIS_SELECTED, bSelect);
    if (bSelect && !wasSelected && m_pPropOwner && m_bInTree)
        m_pPropOwner->NoteSelected(this);
}
void CPropTreeItem::Expand(int bExpand)
{
    const DWORD before = m_dwState;
    SetBit(m_dwState, PTIS_EXPANDED, bExpand);
    if (before != m_dwState && m_pPropOwner && m_bInTree)
        m_pPropOwner->ExpandChanged(this);
    if (before != m_dwState && m_pPropOwner)
        m_pPropOwner->m_pAccessibility->ExpandChanged(this);
}
void CPropTreeItem::Check(int bCheck)
{
    const DWORD before = m_dwState;
    SetBit(m_dwState, PTIS_CHECKED, bCheck);
    if (before != m_dwState && m_pPropOwner)
        m_pPropOwner->m_pAccessibility->StateChanged(this);
}
void CPropTreeItem::ReadOnly(int bReadOnly) { SetBit(m_dwState, PTIS_READONLY, bReadOnly); }
void CPropTreeItem::HasCheckBox(int bCheckBox) { SetBit(m_dwState, PTIS_CHECKBOX, bCheckBox); }
int CPropTreeItem::IsSelected() const { return (m_dwState & PTIS_SELECTED) ? 1 : 0; }
int CPropTreeItem::IsExpanded() const { return (m_dwState & PTIS_EXPANDED) ? 1 : 0; }
int CPropTreeItem::IsChecked() const { return (m_dwState & PTIS_CHECKED) ? 1 : 0; }
int CPropTreeItem::IsReadOnly() const { return (m_dwState & PTIS_READONLY) ? 1 : 0; }
int CPropTreeItem::IsCheckBox() const { return (m_dwState & PTIS_CHECKBOX) ? 1 : 0; }
int CPropTreeItem::IsActivated() const { return (m_dwState & PTIS_ACTIVATED) ? 1 : 0; }

void CPropTreeItem::SetLabelText(const wchar_t* sLabel) { m_sLabelText = sLabel; }
void CPropTreeItem::SetInfoText(const wchar_t* sInfo) { m_sInfoText = sInfo; }
const wchar_t* CPropTreeItem::GetLabelText() const { return m_sLabelText.GetString(); }
const wchar_t* CPropTreeItem::GetInfoText() const { return m_sInfoText.GetString(); }
void CPropTreeItem::SetCtrlID(unsigned nCtrlID)
{
    if (nCtrlID == m_nCtrlID)
        return;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->Renumber(this, nCtrlID);
    else
        m_nCtrlID = nCtrlID;
}
unsigned CPropTreeItem::GetCtrlID() const { return m_nCtrlID; }

CPropTreeItem* CPropTreeItem::GetParent() const { return m_pParent; }
CPropTreeItem* CPropTreeItem::GetSibling() const { return m_pSibling; }
CPropTreeItem* CPropTreeItem::GetChild() const { return m_pChild; }
CPropTreeItem* CPropTreeItem::GetNextVisible() const
{
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->EnsureShownRows();
    return PropTreeShownRows::NextOf(this);
}
void CPropTreeItem::SetParent(CPropTreeItem* pParent)
{
    m_pParent = pParent;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownRows();
}
void CPropTreeItem::SetSibling(CPropTreeItem* pSibling)
{
    m_pSibling = pSibling;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownRows();
}
void CPropTreeItem::SetChild(CPropTreeItem* pChild)
{
    m_pChild = pChild;
    m_pLastChild = nullptr;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownRows();
}
void CPropTreeItem::SetNextVisible(CPropTreeItem* pVis) { m_pNextVisible = pVis; }
void CPropTreeItem::SetPropOwner(CPropTree* pProp) { m_pPropOwner = pProp; }

const POINT& CPropTreeItem::GetLocation() const
{
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->LayRow(const_cast<CPropTreeItem*>(this));
    return m_ptLocation;
}

// The rectangle is empty for a row without children or not yet drawn, and an empty rectangle
// contains no point.
int CPropTreeItem::HitExpand(const POINT& pt) const { return ::PtInRect(&m_rcExpand, pt) ? 1 : 0; }
int CPropTreeItem::HitCheckBox(const POINT& pt) const { return ::PtInRect(&m_rcCheckBox, pt) ? 1 : 0; }

int CPropTreeItem::IsRootLevel() const
{
    // Headings are the direct children of the tree's root item; the root item itself is not one.
    return m_pPropOwner && m_pParent && m_pParent == m_pPropOwner->GetRootItem() ? 1 : 0;
}

long CPropTreeItem::GetTotalHeight()
{
    long height = 0;
    for (CPropTreeItem* row = this; row; row = mfc_utils::detail::NextShownWithin(m_pPropOwner, row, this))
        height += row->GetHeight();
    return height;
}

void CPropTreeItem::Activate()
{
    m_dwState |= PTIS_ACTIVATED;
    m_bCommitted = FALSE;
    // The editor opens over the row where it is now.
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->LayRow(this);
    OnActivate();
    if (m_pPropOwner) {
        CPropTreeAccessibility::EditorOpened(this);
        m_pPropOwner->EditorOpened(this);
    }
}

void CPropTreeItem::CommitChanges()
{
    // A refused commit leaves the editor open; so does an owner that deleted the row.
    if (!m_bCommitted && m_pPropOwner && !m_pPropOwner->CommitAllowed(this))
        return;
    m_dwState &= ~PTIS_ACTIVATED;
    if (m_bCommitted)
        return;
    m_bCommitted = TRUE;
    OnCommit();
    if (CPropTree* tree = m_pPropOwner) {
        tree->EditCommitted(this);
        const unsigned destroyed = tree->m_nDestroyed;
        tree->SendNotify(PTREEN_COMMITTED, this);
        // An owner that deleted this row on the notification gets the whole tree refreshed.
        const bool alive = tree->Outlived(this, destroyed);
        tree->RefreshItems(alive ? this : nullptr);
        if (alive)
            tree->m_pAccessibility->ValueChanged(this);
    }
}

void CPropTreeItem::CancelChanges()
{
    m_dwState &= ~PTIS_ACTIVATED;
    if (m_bCommitted)
        return;
    // Set first: the focus loss of the closing editor commits nothing.
    m_bCommitted = TRUE;
    auto* editor = dynamic_cast<CWnd*>(this);
    const HWND editorWindow = editor ? editor->GetSafeHwnd() : nullptr;
    const HWND focus = ::GetFocus();
    const bool keyboardInEditor = editorWindow && (focus == editorWindow || ::IsChild(editorWindow, focus));
    OnRefresh();
    OnCommit();
    if (m_pPropOwner)
        m_pPropOwner->EditCancelled(this, keyboardInEditor);
}

int CPropTreeItem::IsModified()
{
    return m_pPropOwner && m_bInTree && m_pPropOwner->IsItemModified(this) ? 1 : 0;
}

void CPropTreeItem::EndEditUnchanged()
{
    m_dwState &= ~PTIS_ACTIVATED;
    m_bCommitted = TRUE;
}

long CPropTreeItem::IndentOfDepth(unsigned nDepth, long nIndent)
{
    return nDepth > 2 ? nIndent * static_cast<long>(nDepth - 2) : 0;
}

void CPropTreeItem::LayOut(long x, long y, long right)
{
    CPropTree* tree = m_pPropOwner;
    const long h = GetHeight();
    const long oy = tree->GetOrigin().y;
    const PropTreeRowMetrics metrics(*tree);
    const long m = metrics.BoxTop(h);
    const CPoint location(x, y);
    const CRect attribute(tree->GetColumn() + metrics.textInset, y - oy, right, y - oy + h - 1);
    const bool moved = location != m_ptLocation || attribute != m_rcAttribute;
    m_ptLocation = location;
    m_rcAttribute = attribute;
    if (HasChildren())
        m_rcExpand.SetRect(metrics.boxLeft, y + m, metrics.boxLeft + metrics.boxSize - 1,
                           y + m + metrics.boxSize - 1);
    else
        m_rcExpand.SetRectEmpty();
    const long checkLeft = x + metrics.indent + metrics.textInset;
    if (IsCheckBox())
        m_rcCheckBox.SetRect(checkLeft, y + m, checkLeft + metrics.checkBoxSize, y + m + metrics.checkBoxSize);
    else
        m_rcCheckBox.SetRectEmpty();
    if (moved && m_bInTree && !m_bMoveDue) {
        m_bMoveDue = true;
        tree->NoteMoveDue(this);
    }
}

void CPropTreeItem::PaintRow(CDC* pDC, const RECT& rc, long x, long y)
{
    LayOut(x, y, rc.right);
    CPropTree* tree = m_pPropOwner;
    const long h = GetHeight();
    const long top = y - tree->GetOrigin().y;
    const CRect label(x + PropTreeRowMetrics(*tree).indent, top, IsRootLevel() ? rc.right : tree->GetColumn(),
                      top + h);
    DrawRow(pDC, rc, h, label);
}

long CPropTreeItem::DrawItem(CDC* pDC, const RECT& rc, long x, long y)
{
    CPropTree* tree = m_pPropOwner;
    if (!tree || !pDC)
        return 0;
    using mfc_utils::detail::FirstShownChild;
    using mfc_utils::detail::NextShownSibling;
    using mfc_utils::detail::ShownParent;

    // Depth first without recursion: childX holds the indentation of each open level.
    const long indent = PropTreeRowMetrics(*tree).indent;
    std::vector<long> childX;
    CPropTreeItem* row = this;
    long rowX = x;
    long rowY = y;
    for (;;) {
        tree->AddToVisibleList(row);
        row->PaintRow(pDC, rc, rowX, rowY);
        rowY += row->GetHeight();
        if (row->IsExpanded() && FirstShownChild(tree, row)) {
            childX.push_back(row->IsRootLevel() ? rowX : rowX + indent);
            row = FirstShownChild(tree, row);
            rowX = childX.back();
            continue;
        }
        while (row != this && !NextShownSibling(tree, row)) {
            row = ShownParent(tree, row);
            childX.pop_back();
        }
        if (row == this)
            break;
        row = NextShownSibling(tree, row);
        rowX = childX.back();
    }
    return rowY - y;
}

CRect CPropTreeItem::LabelTextPlace(long listRight)
{
    m_pPropOwner->LayRow(this);
    const PropTreeRowMetrics metrics(*m_pPropOwner);
    const long top = m_ptLocation.y - m_pPropOwner->GetOrigin().y;
    const long left =
        m_ptLocation.x + metrics.indent + metrics.textInset + (IsCheckBox() ? metrics.checkBoxTextShift : 0);
    return CRect(left, top, IsRootLevel() ? listRight : m_pPropOwner->GetColumn(), top + GetHeight());
}

void CPropTreeItem::DrawRow(CDC* pDC, const RECT& rc, long h, const CRect& label)
{
    CPropTree* tree = m_pPropOwner;
    const HDC dc = pDC->GetSafeHdc();
    const long column = tree->GetColumn();
    const long oy = tree->GetOrigin().y;
    const bool rootLevel = IsRootLevel() != 0;
    const PropTreeRowMetrics metrics(*tree);
    const long m = metrics.BoxTop(h);
    const bool enabled = tree->GetSafeHwnd() == nullptr || tree->IsWindowEnabled();
    // High contrast: the boxes and lines in the window's colours, the labels as window text.
    const bool contrast = mfc_utils::high_contrast_on();
    const COLORREF lineColour = ::GetSysColor(contrast ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW);

    if (rootLevel) {
        SelectScope brush(dc, ::GetSysColorBrush(COLOR_BTNFACE));
        ::PatBlt(dc, rc.left, label.top, rc.right - rc.left + 1, h, PATCOPY);
    }

    if (HasChildren())
        DrawExpandBox(dc, metrics, label.top + m, contrast, rootLevel);

    HGDIOBJ oldFont = nullptr;
    {
        // Deeper rows clip the label to its rectangle; headings span the full width.
        std::optional<ClipScope> clip;
        if (!rootLevel)
            clip.emplace(dc, label);

        CRect text(label.left + metrics.textInset, label.top, label.right, label.bottom);
        if (IsCheckBox())
            text.OffsetRect(metrics.checkBoxTextShift, 0);

        if (!m_sLabelText.IsEmpty()) {
            const bool bold = rootLevel || tree->IsItemModified(this);
            CFont* font = bold ? CPropTree::GetBoldFont(tree) : CPropTree::GetNormalFont(tree);
            if (font)
                oldFont = ::SelectObject(dc, font->m_hObject);
            ::SetTextColor(dc, ::GetSysColor(contrast && !rootLevel ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
            ::SetBkMode(dc, TRANSPARENT);
            ::DrawTextW(dc, m_sLabelText.GetString(), m_sLabelText.GetLength(), &text,
                        DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
            if (IsSelected()) {
                SelectScope pen(dc, ::GetStockObject(NULL_PEN));
                SelectScope brush(dc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
                ::Rectangle(dc, metrics.indent, label.top, label.right, label.bottom);
                ::SetTextColor(dc, ::GetSysColor(contrast ? COLOR_HIGHLIGHTTEXT : COLOR_BTNHIGHLIGHT));
            }
            if (!enabled)
                ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));
            ::DrawTextW(dc, m_sLabelText.GetString(), m_sLabelText.GetLength(), &text,
                        DT_SINGLELINE | DT_VCENTER);
        }

        if (IsCheckBox()) {
            CRect box(m_rcCheckBox);
            box.OffsetRect(0, -oy);
            ::DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (IsChecked() ? DFCS_CHECKED : 0));
        }
    }

    // Dotted separator on the row's last line.
    const int lineY = label.top + h - 1;
    if (rc.right >= metrics.indent) {
        // An alternate pen sets every other pixel from the first: one call, not one a dot.
        LOGBRUSH dots{BS_SOLID, lineColour, 0};
        HPEN dotted = ::ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &dots, 0, nullptr);
        {
            SelectScope pen(dc, dotted);
            ::MoveToEx(dc, metrics.indent, lineY, nullptr);
            ::LineTo(dc, rc.right + 1, lineY);
        }
        ::DeleteObject(dotted);
    }

    if (!rootLevel) {
        HPEN dark = ::CreatePen(PS_SOLID, 1, lineColour);
        HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(contrast ? COLOR_WINDOW : COLOR_BTNHIGHLIGHT));
        {
            SelectScope pen(dc, dark);
            ::MoveToEx(dc, column, label.top, nullptr);
            ::LineTo(dc, column, label.bottom);
            ::SelectObject(dc, light);
            ::MoveToEx(dc, column + 1, label.top, nullptr);
            ::LineTo(dc, column + 1, label.bottom);
        }
        ::DeleteObject(dark);
        ::DeleteObject(light);

        ClipScope clip(dc, m_rcAttribute);
        DrawAttribute(pDC, m_rcAttribute);
    }

    if (oldFont)
        ::SelectObject(dc, oldFont);
}

// The plus or minus box at the row's left edge: hollow on headings, filled below them.
void CPropTreeItem::DrawExpandBox(HDC dc, const PropTreeRowMetrics& metrics, long top, bool contrast,
                                  bool rootLevel)
{
    const long left = metrics.boxLeft;
    const long size = metrics.boxSize;
    const long stroke = metrics.strokeWidth;
    HPEN outline = ::CreatePen(stroke > 1 ? PS_INSIDEFRAME : PS_SOLID, stroke,
                               ::GetSysColor(contrast ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW));
    {
        SelectScope pen(dc, outline);
        SelectScope brush(dc, rootLevel ? ::GetStockObject(NULL_BRUSH)
                              : contrast ? ::GetSysColorBrush(COLOR_WINDOW)
                                         : ::GetStockObject(WHITE_BRUSH));
        ::Rectangle(dc, left, top, left + size, top + size);
    }
    ::DeleteObject(outline);

    HBRUSH glyph = ::CreateSolidBrush(contrast ? ::GetSysColor(COLOR_WINDOWTEXT) : RGB(0, 0, 0));
    const long inset = metrics.glyphInset;
    const long centre = metrics.glyphCentre;
    const RECT minus = {left + inset, top + centre, left + size - inset, top + centre + stroke};
    ::FillRect(dc, &minus, glyph);
    if (!IsExpanded()) {
        const RECT bar = {left + centre, top + inset, left + centre + stroke, top + size - inset};
        ::FillRect(dc, &bar, glyph);
    }
    ::DeleteObject(glyph);
}

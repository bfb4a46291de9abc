#include <mfc_utils/proptree/prop_tree_item.h>

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_accessible.h"

#include <optional>

namespace {

constexpr long kIndent = 16;
constexpr long kCheckBoxSize = 14;
constexpr long kCheckBoxTextShift = 24;

// Selects an object for the lifetime of the scope.
class SelectScope {
public:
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
        if (::GetClipRgn(dc, m_saved) != 1) {
            ::DeleteObject(m_saved);
            m_saved = nullptr;
        }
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
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    HDC m_dc;
    HRGN m_saved;
};

} // namespace

CPropTreeItem::CPropTreeItem()
    : m_pPropOwner(nullptr), m_nCtrlID(0), m_dwState(0), m_bCommitted(FALSE), m_pParent(nullptr),
      m_pSibling(nullptr), m_pChild(nullptr), m_pNextVisible(nullptr), m_pPrevVisible(nullptr),
      m_nVisibleMark(0), m_bDeleting(false), m_bNotedSelected(false), m_bInTree(false)
{
}

// The tree's bookkeeping is not copied: a copy is in no tree and in no visible list.
CPropTreeItem::CPropTreeItem(const CPropTreeItem& other)
    : m_pPropOwner(other.m_pPropOwner), m_sLabelText(other.m_sLabelText), m_sInfoText(other.m_sInfoText),
      m_ptLocation(other.m_ptLocation), m_rcAttribute(other.m_rcAttribute), m_nCtrlID(other.m_nCtrlID),
      m_dwState(other.m_dwState), m_bCommitted(other.m_bCommitted), m_rcExpand(other.m_rcExpand),
      m_rcCheckBox(other.m_rcCheckBox), m_pParent(other.m_pParent), m_pSibling(other.m_pSibling),
      m_pChild(other.m_pChild), m_pNextVisible(other.m_pNextVisible), m_pPrevVisible(nullptr),
      m_nVisibleMark(0), m_bDeleting(false), m_bNotedSelected(false), m_bInTree(false)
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
        m_nCtrlID = other.m_nCtrlID;
        m_dwState = other.m_dwState;
        m_bCommitted = other.m_bCommitted;
        m_rcExpand = other.m_rcExpand;
        m_rcCheckBox = other.m_rcCheckBox;
        m_pParent = other.m_pParent;
        m_pSibling = other.m_pSibling;
        m_pChild = other.m_pChild;
        m_pNextVisible = other.m_pNextVisible;
    }
    return *this;
}

CPropTreeItem::~CPropTreeItem() = default;

void CPropTreeItem::DrawAttribute(CDC*, const RECT&) {}
long CPropTreeItem::GetHeight() { return 21; }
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
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownHeight();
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
void CPropTreeItem::SetCtrlID(unsigned nCtrlID) { m_nCtrlID = nCtrlID; }
unsigned CPropTreeItem::GetCtrlID() const { return m_nCtrlID; }

CPropTreeItem* CPropTreeItem::GetParent() const { return m_pParent; }
CPropTreeItem* CPropTreeItem::GetSibling() const { return m_pSibling; }
CPropTreeItem* CPropTreeItem::GetChild() const { return m_pChild; }
CPropTreeItem* CPropTreeItem::GetNextVisible() const { return m_pNextVisible; }
void CPropTreeItem::SetParent(CPropTreeItem* pParent)
{
    m_pParent = pParent;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownHeight();
}
void CPropTreeItem::SetSibling(CPropTreeItem* pSibling)
{
    m_pSibling = pSibling;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownHeight();
}
void CPropTreeItem::SetChild(CPropTreeItem* pChild)
{
    m_pChild = pChild;
    if (m_pPropOwner && m_bInTree)
        m_pPropOwner->ForgetShownHeight();
}
void CPropTreeItem::SetNextVisible(CPropTreeItem* pVis) { m_pNextVisible = pVis; }
void CPropTreeItem::SetPropOwner(CPropTree* pProp) { m_pPropOwner = pProp; }

const POINT& CPropTreeItem::GetLocation() const { return m_ptLocation; }

int CPropTreeItem::HitExpand(const POINT& pt) const { return ::PtInRect(&m_rcExpand, pt) ? 1 : 0; }
int CPropTreeItem::HitCheckBox(const POINT& pt) const { return ::PtInRect(&m_rcCheckBox, pt) ? 1 : 0; }

int CPropTreeItem::IsRootLevel() const
{
    return m_pPropOwner && m_pParent && m_pParent == m_pPropOwner->GetRootItem() ? 1 : 0;
}

long CPropTreeItem::GetTotalHeight()
{
    long height = GetHeight();
    if (IsExpanded())
        for (CPropTreeItem* child = m_pChild; child; child = child->m_pSibling)
            height += child->GetTotalHeight();
    return height;
}

void CPropTreeItem::Activate()
{
    m_dwState |= PTIS_ACTIVATED;
    m_bCommitted = FALSE;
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

long CPropTreeItem::DrawItem(CDC* pDC, const RECT& rc, long x, long y)
{
    CPropTree* tree = m_pPropOwner;
    if (!tree || !pDC)
        return 0;

    tree->AddToVisibleList(this);
    m_ptLocation.SetPoint(x, y);
    const long h = GetHeight();
    const long column = tree->GetColumn();
    const long oy = tree->GetOrigin().y;
    const bool rootLevel = IsRootLevel() != 0;
    const long m = h / 2 - 6;

    m_rcAttribute.SetRect(column + 5, y - oy, rc.right, y - oy + h - 1);
    const CRect label(x + kIndent, y - oy, rootLevel ? rc.right : column, y - oy + h);

    if (HasChildren())
        m_rcExpand.SetRect(4, y + m, 12, y + m + 8);
    else
        m_rcExpand.SetRectEmpty();
    if (IsCheckBox())
        m_rcCheckBox.SetRect(label.left + 5, y + m, label.left + 5 + kCheckBoxSize, y + m + kCheckBoxSize);
    else
        m_rcCheckBox.SetRectEmpty();

    // Rows outside the list's paint clip keep their geometry and place but draw nothing.
    if (!tree->PaintCulls(y - oy, h))
        DrawRow(pDC, rc, x, y, h, label);

    long total = h;
    if (IsExpanded() && m_pChild) {
        const long childX = rootLevel ? x : x + kIndent;
        long childY = y + h;
        for (CPropTreeItem* child = m_pChild; child; child = child->m_pSibling) {
            const long used = child->DrawItem(pDC, rc, childX, childY);
            childY += used;
            total += used;
        }
    }
    return total;
}

CRect CPropTreeItem::LabelTextPlace(long listRight)
{
    const long top = m_ptLocation.y - m_pPropOwner->GetOrigin().y;
    const long left = m_ptLocation.x + kIndent + 5 + (IsCheckBox() ? kCheckBoxTextShift : 0);
    return CRect(left, top, IsRootLevel() ? listRight : m_pPropOwner->GetColumn(), top + GetHeight());
}

void CPropTreeItem::DrawRow(CDC* pDC, const RECT& rc, long, long y, long h, const CRect& label)
{
    CPropTree* tree = m_pPropOwner;
    const HDC dc = pDC->GetSafeHdc();
    const long column = tree->GetColumn();
    const long oy = tree->GetOrigin().y;
    const bool rootLevel = IsRootLevel() != 0;
    const long m = h / 2 - 6;
    const bool enabled = tree->GetSafeHwnd() == nullptr || tree->IsWindowEnabled();

    if (rootLevel) {
        SelectScope brush(dc, ::GetSysColorBrush(COLOR_BTNFACE));
        ::PatBlt(dc, rc.left, label.top, rc.right - rc.left + 1, h, PATCOPY);
    }

    if (HasChildren()) {
        const int left = 4;
        const int top = y + m - oy;
        HPEN shadow = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
        {
            SelectScope pen(dc, shadow);
            SelectScope brush(dc, ::GetStockObject(rootLevel ? NULL_BRUSH : WHITE_BRUSH));
            ::Rectangle(dc, left, top, left + 9, top + 9);
            ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
            ::MoveToEx(dc, left + 2, top + 4, nullptr);
            ::LineTo(dc, left + 7, top + 4);
            if (!IsExpanded()) {
                ::MoveToEx(dc, left + 4, top + 2, nullptr);
                ::LineTo(dc, left + 4, top + 7);
            }
        }
        ::DeleteObject(shadow);
    }

    HGDIOBJ oldFont = nullptr;
    {
        // Deeper rows clip the label to its rectangle; headings span the full width.
        std::optional<ClipScope> clip;
        if (!rootLevel)
            clip.emplace(dc, label);

        CRect text(label.left + 5, label.top, label.right, label.bottom);
        if (IsCheckBox())
            text.OffsetRect(kCheckBoxTextShift, 0);

        if (!m_sLabelText.IsEmpty()) {
            const bool bold = rootLevel || tree->IsItemModified(this);
            CFont* font = bold ? CPropTree::GetBoldFont() : CPropTree::GetNormalFont();
            if (font)
                oldFont = ::SelectObject(dc, font->m_hObject);
            ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
            ::SetBkMode(dc, TRANSPARENT);
            ::DrawTextW(dc, m_sLabelText.GetString(), m_sLabelText.GetLength(), &text,
                        DT_CALCRECT | DT_SINGLELINE | DT_VCENTER);
            if (IsSelected()) {
                SelectScope pen(dc, ::GetStockObject(NULL_PEN));
                SelectScope brush(dc, ::GetSysColorBrush(COLOR_HIGHLIGHT));
                ::Rectangle(dc, 16, label.top, label.right, label.bottom);
                ::SetTextColor(dc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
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
    const COLORREF shadowColour = ::GetSysColor(COLOR_BTNSHADOW);
    const int lineY = y - oy + h - 1;
    for (long dotX = 16; dotX <= rc.right; dotX += 2)
        ::SetPixelV(dc, dotX, lineY, shadowColour);

    if (!rootLevel) {
        HPEN dark = ::CreatePen(PS_SOLID, 1, shadowColour);
        HPEN light = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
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

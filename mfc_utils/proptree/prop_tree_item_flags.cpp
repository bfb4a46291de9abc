/*
 * Edits a set of bits in a pop-up list while the value itself waits. m_nMask is the value and
 * m_nEditMask the list's working copy: OnActivate loads the copy, keys and clicks change it
 * through Toggle, and OnCommit writes it back. Painting and mouse hits both rest on EntryHeight,
 * so what is drawn and what is clicked agree. The list needs its tree for fonts and scaling, which
 * is why OnActivate leaves early without one.
 */
#include <mfc_utils/proptree/prop_tree_item_flags.h>

#include <algorithm>

#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_value_text.h"

namespace {

const UINT k_idsFlagsNone = 8114;
const int k_boxSize = 13;   // at 96 DPI
const int k_margin = 3;

} // namespace

BEGIN_MESSAGE_MAP(CPropTreeItemFlags, CWnd)
    ON_WM_PAINT()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CPropTreeItemFlags::CPropTreeItemFlags() = default;

CPropTreeItemFlags::~CPropTreeItemFlags() = default;

void CPropTreeItemFlags::AddFlag(const wchar_t* sName, PTREE_VALUE nBits)
{
    // A flag of 0 bits would pass IsSet for any mask, hence its refusal. Only equal bits count as
    // known: flags 1, 2 and 3 can stand side by side though they overlap.
    const bool known = std::any_of(m_flags.begin(), m_flags.end(), [&](const Flag& f) { return f.bits == nBits; });
    if (nBits == 0 || known)
        return;
    m_flags.push_back({sName ? sName : L"", nBits});
}

PTREE_VALUE CPropTreeItemFlags::GetItemValue()
{
    return m_nMask;
}

void CPropTreeItemFlags::SetItemValue(PTREE_VALUE lParam)
{
    m_nMask = lParam;
}

bool CPropTreeItemFlags::IsSet(PTREE_VALUE mask, const Flag& flag)
{
    // All bits of the flag must be there: mask 5 has flag 4 set, but not flag 6, since 5 & 6 is 4.
    return (mask & flag.bits) == flag.bits;
}

CString CPropTreeItemFlags::ShownText() const
{
    CString text;
    for (const Flag& flag : m_flags) {
        if (!IsSet(m_nMask, flag))
            continue;
        if (!text.IsEmpty())
            text += L", ";
        text += flag.name;
    }
    // Reached with a mask of 0, and also when the bits that are set belong to no flag.
    if (text.IsEmpty())
        text = utils::load_resource_string(k_idsFlagsNone).c_str();
    return text;
}

void CPropTreeItemFlags::DrawAttribute(CDC* pDC, const RECT& rc)
{
    mfc_utils::detail::DrawValueText(*this, m_pPropOwner, pDC, rc, ShownText());
}

int CPropTreeItemFlags::EntryHeight() const
{
    // The row's height, but no less than a check box with its margins: at 96 DPI that is 13 + 2 *
    // 3 = 19, so a row of 17 gives entries of 19 and a row of 24 keeps 24.
    return std::max<int>(m_rcAttribute.Height(), m_pPropOwner->ScaleToDpi(k_boxSize + 2 * k_margin));
}

CRect CPropTreeItemFlags::GetFlagRect(int nIndex) const
{
    // Stays all zero before the window exists, so the rectangle then has its height but no width.
    CRect client;
    if (m_hWnd)
        GetClientRect(&client);
    const int h = EntryHeight();
    return CRect(0, nIndex * h, client.right, (nIndex + 1) * h);
}

void CPropTreeItemFlags::OnActivate()
{
    if (!m_pPropOwner)
        return;
    CWnd* list = m_pPropOwner->GetCtrlParent();
    if (!list || !list->GetSafeHwnd())
        return;
    if (!m_hWnd) {
        mfc_utils::library_context_scope context;
        LPCWSTR windowClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW),
                                                  reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
        if (!CreateEx(0, windowClass, L"", WS_POPUP | WS_BORDER, CRect(0, 0, 0, 0), list, 0))
            return;
    }
    // Each activation starts from the value, so toggles left from a cancelled edit do not come
    // back.
    m_nEditMask = m_nMask;
    m_nCurrent = 0;

    // Below the row, as wide as the value; above it when the screen ends first.
    const int border = 2 * ::GetSystemMetrics(SM_CYBORDER);
    // The borders are added so that the client area is as wide as the value. Three entries of 19
    // with borders of 1 make a height of 59; without flags the list is still one entry high.
    const CSize size(m_rcAttribute.Width() + 2 * ::GetSystemMetrics(SM_CXBORDER),
                     std::max<int>(1, static_cast<int>(m_flags.size())) * EntryHeight() + border);
    CPoint at(m_rcAttribute.left, m_rcAttribute.bottom + 1);
    // A pop-up window is placed in screen coordinates, while the row's rectangle is in those of
    // the list window.
    list->ClientToScreen(&at);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    // The work area leaves out the taskbar. For a row from 500 to 519 the list starts at 520; if
    // 59 pixels do not fit, it moves to 520 - 59 - 20 = 441 and ends at 500, the top of the row.
    if (::GetMonitorInfoW(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor) &&
        at.y + size.cy > monitor.rcWork.bottom)
        at.y -= size.cy + m_rcAttribute.Height() + 1;
    SetWindowPos(&CWnd::wndTop, at.x, at.y, size.cx, size.cy, SWP_SHOWWINDOW);
    Invalidate();
    SetFocus();
}

void CPropTreeItemFlags::OnRefresh()
{
    // The open list shows the value again; a cancelled edit then commits nothing new.
    m_nEditMask = m_nMask;
    if (m_hWnd && IsWindowVisible())
        Invalidate();
}

void CPropTreeItemFlags::OnCommit()
{
    // Before the first activation m_nEditMask need not hold the value, and copying it could clear
    // the mask.
    if (!m_hWnd)
        return;
    m_nMask = m_nEditMask;
    CloseEditor();
}

bool CPropTreeItemFlags::EditorChanged()
{
    return m_nEditMask != m_nMask;
}

void CPropTreeItemFlags::Toggle(int nIndex)
{
    // Needed for Space in a list without flags, where m_nCurrent is 0 but there is no entry.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_flags.size()))
        return;
    const Flag& flag = m_flags[static_cast<size_t>(nIndex)];
    // Bits outside the flag are kept: mask 5 with flag 3 becomes 7, and toggled again 4. With
    // overlapping flags a second toggle thus need not restore the first mask.
    m_nEditMask = IsSet(m_nEditMask, flag) ? (m_nEditMask & ~flag.bits) : (m_nEditMask | flag.bits);
    // All entries again: flags that share bits change with it.
    Invalidate();
}

void CPropTreeItemFlags::MoveTo(int nIndex)
{
    // Comes before the clamp, whose upper bound would be -1 in an empty list, below its lower
    // bound. Otherwise the clamp makes Up on the first entry and Down on the last stay there.
    if (m_flags.empty())
        return;
    m_nCurrent = std::clamp(nIndex, 0, static_cast<int>(m_flags.size()) - 1);
    Invalidate();
}

void CPropTreeItemFlags::OnPaint()
{
    CPaintDC dc(this);
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    const int boxSize = m_pPropOwner->ScaleToDpi(k_boxSize);
    const int margin = m_pPropOwner->ScaleToDpi(k_margin);
    for (int i = 0; i < static_cast<int>(m_flags.size()); ++i) {
        const CRect entry = GetFlagRect(i);
        const bool current = i == m_nCurrent;
        ::FillRect(dc.GetSafeHdc(), &entry, ::GetSysColorBrush(current ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        // The box is centred in the entry, 3 pixels down for 13 in 19; its bottom is set from its
        // top on the next line.
        CRect box(margin, entry.top + (entry.Height() - boxSize) / 2, margin + boxSize, 0);
        box.bottom = box.top + boxSize;
        // Drawn from the working copy, so toggles show before they are committed.
        const bool set = IsSet(m_nEditMask, m_flags[static_cast<size_t>(i)]);
        ::DrawFrameControl(dc.GetSafeHdc(), &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (set ? DFCS_CHECKED : 0));
        CRect text(box.right + margin * 2, entry.top, entry.right, entry.bottom);
        dc.SetTextColor(::GetSysColor(current ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        // DT_NOPREFIX shows an '&' in a name as it is.
        dc.DrawText(m_flags[static_cast<size_t>(i)].name, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    }
    if (oldFont)
        dc.SelectObject(oldFont);
}

UINT CPropTreeItemFlags::OnGetDlgCode()
{
    return DLGC_WANTALLKEYS;
}

void CPropTreeItemFlags::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_UP:
    case VK_DOWN:
        MoveTo(m_nCurrent + (nChar == VK_UP ? -1 : 1));
        return;
    case VK_HOME:
    case VK_END:
        MoveTo(nChar == VK_HOME ? 0 : static_cast<int>(m_flags.size()) - 1);
        return;
    case VK_SPACE:
        Toggle(m_nCurrent);
        return;
    default:
        if (!EndingKeyDown(nChar))
            CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CPropTreeItemFlags::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int index = point.y / EntryHeight();
    // The sign has to be tested too, because integer division turns a y of -5 into entry 0.
    if (point.y >= 0 && index < static_cast<int>(m_flags.size())) {
        MoveTo(index);
        Toggle(index);
    }
    static_cast<void>(nFlags);
}

void CPropTreeItemFlags::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // A focus loss outside an edit has nothing to commit.
    if (IsActivated())
        EndEdit(true);
}

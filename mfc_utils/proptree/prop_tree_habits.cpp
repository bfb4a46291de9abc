// CPropTree's optional editing habits: Escape, validation, modified marks and tips for cut
// text.
#include <mfc_utils/proptree/prop_tree.h>

#include <windowsx.h>

#include <algorithm>

#include "prop_tree_drawn_value.h"
#include "prop_tree_shown_value.h"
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
    m_pHabits->tips.Hide();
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
    m_pHabits->tips.Forget(pItem);
}

void CPropTree::SetTruncatedTips(bool bShow) { m_pHabits->tips.SetEnabled(bShow); }
bool CPropTree::GetTruncatedTips() const { return m_pHabits->tips.Enabled(); }

void CPropTree::ObserveListMessage(UINT message, LPARAM lParam)
{
    CPropTreeCutTextTips& tips = m_pHabits->tips;
    switch (message) {
    case WM_MOUSEMOVE: {
        CPropTreeCutText cut;
        const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // A column drag holds the mouse; a tree that takes no input shows no tips either.
        const bool tracking = tips.Enabled() && !m_bDisableInput && ::GetCapture() != m_wndList.GetSafeHwnd();
        if (tracking && FindCutText(pt, cut))
            tips.Show(&m_wndList, cut);
        else
            tips.Hide();
        break;
    }
    case WM_MOUSELEAVE:
    case WM_VSCROLL:
    case WM_MOUSEWHEEL:
    case WM_KEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        tips.Hide();
        break;
    case WM_DESTROY:
        tips.Hide();
        m_pHabits->gate.Clear();
        break;
    default:
        break;
    }
}

bool CPropTree::FindCutText(const POINT& pt, CPropTreeCutText& cut)
{
    CPropTreeItem* item = FindItem(pt);
    if (!item)
        return false;
    long part = HitTest(pt);
    // A heading's label spans the row.
    if (part == PTHT_VALUE && item->IsRootLevel())
        part = PTHT_LABEL;
    cut.pItem = item;
    cut.nPart = part;
    if (part == PTHT_LABEL)
        return FindCutLabel(item, cut);
    if (part == PTHT_VALUE)
        return FindCutValue(item, cut);
    return false;
}

namespace {

// What the tip adds around the text on either side.
constexpr long kTipPadding = 2;

long TextWidth(HWND list, CFont* font, const std::wstring& text)
{
    SIZE size{};
    HDC dc = ::GetDC(list);
    HGDIOBJ old = ::SelectObject(dc, font->GetSafeHandle());
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(list, dc);
    return size.cx;
}

} // namespace

bool CPropTree::FindCutLabel(CPropTreeItem* pItem, CPropTreeCutText& cut)
{
    const wchar_t* label = pItem->GetLabelText();
    if (!label || !*label)
        return false;
    CRect client;
    m_wndList.GetClientRect(&client);
    // The list draws rows inside its 2-pixel frame.
    const CRect place = pItem->LabelTextPlace(client.right - 2);
    cut.pFont = pItem->IsRootLevel() || IsItemModified(pItem) ? GetBoldFont() : GetNormalFont();
    cut.text = label;
    const long right = place.left + TextWidth(m_wndList.GetSafeHwnd(), cut.pFont, cut.text);
    cut.rcDraw = place;
    cut.rcArea.SetRect(place.left - kTipPadding, place.top, right + kTipPadding, place.bottom - 1);
    return right > place.right;
}

bool CPropTree::FindCutValue(CPropTreeItem* pItem, CPropTreeCutText& cut)
{
    // An open editor shows the value itself.
    if (pItem->IsRootLevel() || pItem->IsActivated())
        return false;
    const CRect& value = pItem->m_rcAttribute;
    long right = value.right;
    for (const auto& drawn : mfc_utils::detail::DrawnValueTexts(pItem, m_wndList.GetSafeHwnd(), value)) {
        right = std::max(right, drawn.right);
        if (!cut.text.empty() && !drawn.text.empty())
            cut.text.push_back(L' ');
        cut.text += drawn.text;
    }
    cut.rcDraw.SetRect(value.left, value.top, right, value.bottom);
    cut.rcArea.SetRect(value.left - kTipPadding, value.top, right + kTipPadding, value.bottom);
    return right > value.right;
}

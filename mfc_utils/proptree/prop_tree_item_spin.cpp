/*
 * Edits a ranged int in place, in an edit box that has an up-down control as its child. The first
 * activation creates both windows; each activation places them over the row's value and fills in
 * the number. While the box is open, keys, arrows and typing change only its text, and OnCommit
 * parses that text into the value. The limits bind the stored value as well as the parsed one, so
 * a refused text never reaches the value.
 */
#include <mfc_utils/proptree/prop_tree_item_spin.h>

#include <commctrl.h>

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include <mfc_utils/frame/resource_strings.h>
#include <mfc_utils/frame/window_dpi.h>
#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_balloon.h"
#include "prop_tree_value_text.h"

namespace {

const UINT k_idsSpinRange = 8110;
const UINT k_spinId = 1;
const long long k_pageSteps = 10;

// Takes 64 bits so that a large sum is narrowed to int only once it lies within the limits. `low`
// must not exceed `high`; SetRange keeps them in order.
int Clamped(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, high));
}

CString NumberText(int value)
{
    CString text;
    text.Format(L"%d", value);
    return text;
}

// A whole decimal number with optional blanks around it and an optional sign; false for
// anything else and for numbers beyond 64 bits.
bool ParseWhole(const CString& text, long long& value)
{
    const wchar_t* start = text.GetString();
    wchar_t* end = nullptr;
    // Cleared first because wcstoll sets errno on overflow but does not reset it on success.
    errno = 0;
    value = std::wcstoll(start, &end, 10);
    if (end == start || errno == ERANGE)
        return false;
    // wcstoll skips leading blanks itself, so only trailing ones are left: " 42 " gives 42, while
    // "42x" stops at the x and is refused.
    while (std::iswspace(*end))
        ++end;
    return *end == L'\0';
}

} // namespace

// The up-down notifies its parent, which is this edit box, so UDN_DELTAPOS arrives here directly.
// EN_KILLFOCUS goes to the box's parent and comes back by reflection.
BEGIN_MESSAGE_MAP(CPropTreeItemSpin, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &CPropTreeItemSpin::OnKillfocus)
    ON_NOTIFY(UDN_DELTAPOS, k_spinId, &CPropTreeItemSpin::OnDeltaPos)
END_MESSAGE_MAP()

CPropTreeItemSpin::CPropTreeItemSpin() : m_pBalloon(std::make_unique<CPropTreeBalloon>()) {}

// Defined here because the unique_ptr needs the complete CPropTreeBalloon type to delete it.
CPropTreeItemSpin::~CPropTreeItemSpin() = default;

// The limits are ordered before the value is clamped: SetRange(10, 0) on a value of 25 stores 0 to
// 10 and a value of 10.
void CPropTreeItemSpin::SetRange(int nMin, int nMax)
{
    m_nMin = std::min(nMin, nMax);
    m_nMax = std::max(nMin, nMax);
    m_nValue = Clamped(m_nValue, m_nMin, m_nMax);
}

void CPropTreeItemSpin::SetStep(int nStep)
{
    m_nStep = nStep > 0 ? nStep : 1;
}

PTREE_VALUE CPropTreeItemSpin::GetItemValue()
{
    return static_cast<PTREE_VALUE>(m_nValue);
}

void CPropTreeItemSpin::SetItemValue(PTREE_VALUE lParam)
{
    m_nValue = Clamped(static_cast<long long>(lParam), m_nMin, m_nMax);
}

void CPropTreeItemSpin::DrawAttribute(CDC* pDC, const RECT& rc)
{
    mfc_utils::detail::DrawValueText(*this, m_pPropOwner, pDC, rc, NumberText(m_nValue));
}

void CPropTreeItemSpin::CreateEditor()
{
    if (m_hWnd || !m_pPropOwner)
        return;
    // Created without WS_VISIBLE: the box stays hidden until OnActivate has placed and filled it.
    if (!Create(WS_CHILD | WS_CLIPCHILDREN | ES_AUTOHSCROLL, m_rcAttribute, m_pPropOwner->GetCtrlParent(),
                GetCtrlID()))
        return;
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), FALSE);
    // The item parses and formats the number itself: no UDS_SETBUDDYINT. The up-down's own
    // position stays in the middle of a range of three, so both arrows always report.
    m_hSpin = ::CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE | UDS_NOTHOUSANDS, 0, 0, 0, 0,
                                m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(k_spinId)), nullptr, nullptr);
    // Without the up-down the box still works: Up and Down step through OnKeyDown, and PlaceEditor
    // skips the arrows.
    if (m_hSpin) {
        ::SendMessageW(m_hSpin, UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_hWnd), 0);
        ::SendMessageW(m_hSpin, UDM_SETRANGE32, static_cast<WPARAM>(-1), 1);
        ::SendMessageW(m_hSpin, UDM_SETPOS32, 0, 0);
    }
}

void CPropTreeItemSpin::PlaceEditor(UINT flags)
{
    const CRect& r = m_rcAttribute;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | flags);
    if (!m_hSpin)
        return;
    // The arrows fill the right end of the box; the text keeps off them. They are as wide
    // as a scroll bar at the tree's DPI (the system's metric is at the screen's).
    const int arrows = ::MulDiv(::GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(m_pPropOwner->GetDpi()),
                                static_cast<int>(mfc_utils::screen_dpi()));
    // With a metric of 17 at 96 DPI and a tree at 144, the arrows are 26 wide and start at 74 in a
    // box of 100. A box narrower than that is all arrows, so their left edge never turns negative.
    const int width = std::min<int>(arrows, r.Width());
    ::SetWindowPos(m_hSpin, nullptr, r.Width() - width, 0, width, r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessage(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
}

void CPropTreeItemSpin::OnActivate()
{
    CreateEditor();
    if (!m_hWnd)
        return;
    // Placed, filled and selected before it is shown, so the text of the last edit does not flash
    // up. With everything selected, the first typed digit replaces the old number.
    PlaceEditor(0);
    SetWindowText(NumberText(m_nValue));
    SetSel(0, -1);
    ShowWindow(SW_SHOW);
    SetFocus();
}

void CPropTreeItemSpin::CloseEditor()
{
    m_pBalloon->Hide();
    CPropTreeEditorItem::CloseEditor();
}

void CPropTreeItemSpin::OnCommit()
{
    if (!m_hWnd)
        return;
    int typed = 0;
    // Text that does not parse leaves the value as it was; the editor closes either way.
    if (ParseText(typed))
        m_nValue = typed;
    CloseEditor();
}

void CPropTreeItemSpin::OnMove()
{
    // A hidden box need not follow its row, since OnActivate places it again.
    if (m_hWnd && IsWindowVisible())
        PlaceEditor(SWP_NOACTIVATE);
}

void CPropTreeItemSpin::OnRefresh()
{
    // Replaces whatever has been typed so far with the stored value.
    if (m_hWnd)
        SetWindowText(NumberText(m_nValue));
}

bool CPropTreeItemSpin::ParseText(int& value) const
{
    CString text;
    GetWindowText(text);
    long long parsed = 0;
    // Compared in 64 bits, before the cast: 4294967297 is refused rather than wrapped to 1. On
    // failure `value` is untouched.
    if (!ParseWhole(text, parsed) || parsed < m_nMin || parsed > m_nMax)
        return false;
    value = static_cast<int>(parsed);
    return true;
}

void CPropTreeItemSpin::StepBy(long long steps)
{
    CString text;
    GetWindowText(text);
    long long from = m_nValue;
    // A failed parse may already have written to `from` ("12x" leaves 12 there), so it is set back
    // to the value.
    if (!ParseWhole(text, from))
        from = m_nValue;
    // Text outside the range steps from the nearer limit: with 0 to 100 and "500" typed, Down
    // gives 99.
    from = Clamped(from, m_nMin, m_nMax);
    // In 64 bits: ten steps of up to INT_MAX from INT_MIN do not overflow.
    const int to = Clamped(from + steps * m_nStep, m_nMin, m_nMax);
    m_pBalloon->Hide();
    SetWindowText(NumberText(to));
    SetSel(0, -1);
}

bool CPropTreeItemSpin::AcceptText()
{
    int typed = 0;
    if (ParseText(typed))
        return true;
    // The strings are kept in locals because the vector holds only pointers to their characters.
    const std::wstring low = NumberText(m_nMin).GetString();
    const std::wstring high = NumberText(m_nMax).GetString();
    const std::wstring message = utils::format_resource_string(k_idsSpinRange, std::vector<const wchar_t*>{low.c_str(), high.c_str()});
    m_pBalloon->Show(m_hWnd, message.c_str());
    return false;
}

bool CPropTreeItemSpin::EditorChanged()
{
    int typed = 0;
    // Text that does not parse counts as unchanged.
    return ParseText(typed) && typed != m_nValue;
}

UINT CPropTreeItemSpin::OnGetDlgCode()
{
    // Inside a dialog this brings Enter, Tab, Escape and the arrows to OnKeyDown instead of the
    // dialog's own navigation.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CPropTreeItemSpin::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_UP:
    case VK_DOWN:
        StepBy(nChar == VK_UP ? 1 : -1);
        return;
    case VK_PRIOR:
    case VK_NEXT:
        StepBy(nChar == VK_PRIOR ? k_pageSteps : -k_pageSteps);
        return;
    case VK_RETURN:
    case VK_TAB:
        // Refused text keeps the box open.
        if (AcceptText())
            EndingKeyDown(nChar);
        return;
    default:
        if (!EndingKeyDown(nChar))
            CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CPropTreeItemSpin::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // OnKeyDown has already dealt with the key; its character must not reach the edit control as
    // input.
    if (IsEndingChar(nChar))
        return;
    m_pBalloon->Hide();
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

void CPropTreeItemSpin::OnKillfocus()
{
    // A refused or unchanged text closes the box with the value as it was.
    if (IsActivated())
        EndEdit(true);
}

void CPropTreeItemSpin::OnDeltaPos(NMHDR* pNotify, LRESULT* pResult)
{
    // Only the sign counts: a held arrow reports growing deltas, but each notification moves by
    // one step.
    const auto* change = reinterpret_cast<const NMUPDOWN*>(pNotify);
    if (change->iDelta != 0)
        StepBy(change->iDelta > 0 ? 1 : -1);
    *pResult = TRUE;  // the up-down's own position stays where it is
}

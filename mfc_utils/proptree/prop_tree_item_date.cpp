/*
 * Keeps a date in m_stValue, with m_bNone marking "no date", and edits it in a date picker laid
 * over the row. Dates that come in, from the caller or from the picker, pass through Valid before
 * they are stored. OnActivate creates the picker if needed, loads it through ShowValue and shows
 * it; OnCommit reads it back and closes it. Keys and focus losses end the edit through the base
 * class, except while the keyboard is in the drop-down calendar, which m_bDropped and the check in
 * OnKillFocus recognise.
 */
#include <mfc_utils/proptree/prop_tree_item_date.h>

#include <commctrl.h>

#include <algorithm>
#include <string>

#include <mfc_utils/proptree/prop_tree.h>

#include "prop_tree_value_text.h"

namespace {

// The range the date picker takes.
const SYSTEMTIME k_first = {1753, 1, 1, 1, 0, 0, 0, 0};
// A SYSTEMTIME has the day of the week before the day: 5 is Friday, 31 the day of the month.
const SYSTEMTIME k_last = {9999, 12, 5, 31, 23, 59, 59, 999};

// The month indexes the table, so it must already be 1 to 12. February has 29 days in 2000, which
// 400 divides, but 28 in 1900.
int DaysIn(int month, int year)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Each field moved into its range and the whole into the picker's; the day of the week
// computed.
SYSTEMTIME Valid(const SYSTEMTIME& given)
{
    // A year outside the range gives the whole limit, not just its year: 15 June 1700 becomes 1
    // January 1753, 0:00.
    if (given.wYear < k_first.wYear)
        return k_first;
    if (given.wYear > k_last.wYear)
        return k_last;
    SYSTEMTIME st = given;
    // The month goes first because the day's limit depends on it: 31 February 2023 becomes 28
    // February, and month 0, day 0 becomes 1 January.
    st.wMonth = std::clamp<WORD>(st.wMonth, 1, 12);
    st.wDay = std::clamp<WORD>(st.wDay, 1, static_cast<WORD>(DaysIn(st.wMonth, st.wYear)));
    st.wHour = std::min<WORD>(st.wHour, 23);
    st.wMinute = std::min<WORD>(st.wMinute, 59);
    st.wSecond = std::min<WORD>(st.wSecond, 59);
    st.wMilliseconds = std::min<WORD>(st.wMilliseconds, 999);
    FILETIME ft{};
    // The conversion to FILETIME ignores the day of the week and the one back fills it in. If the
    // first fails, the clamped fields are returned as they are.
    if (::SystemTimeToFileTime(&st, &ft))
        ::FileTimeToSystemTime(&ft, &st);
    return st;
}

// Compares just what the row displays: milliseconds never count, and without the time two moments
// of the same day are equal.
bool SameShown(const SYSTEMTIME& a, const SYSTEMTIME& b, bool withTime)
{
    const bool sameDay = a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
    return sameDay && (!withTime || (a.wHour == b.wHour && a.wMinute == b.wMinute && a.wSecond == b.wSecond));
}

std::wstring LocaleText(LCTYPE type)
{
    wchar_t text[128] = {};
    ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, type, text, 128);
    return text;
}

CString DateText(const SYSTEMTIME& st, bool withTime)
{
    wchar_t date[128] = {};
    ::GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, date, 128, nullptr);
    CString text(date);
    if (withTime) {
        wchar_t time[128] = {};
        ::GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &st, nullptr, time, 128);
        text += L' ';
        text += time;
    }
    return text;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropTreeItemDate, CWnd)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_NOTIFY_REFLECT(DTN_DROPDOWN, &CPropTreeItemDate::OnDropDown)
    ON_NOTIFY_REFLECT(DTN_CLOSEUP, &CPropTreeItemDate::OnCloseUp)
END_MESSAGE_MAP()

CPropTreeItemDate::CPropTreeItemDate()
{
    ::GetLocalTime(&m_stValue);
    m_stValue = Valid(m_stValue);
}

CPropTreeItemDate::~CPropTreeItemDate() = default;

void CPropTreeItemDate::SetAllowNone(bool bAllowNone)
{
    m_bAllowNone = bAllowNone;
    if (!bAllowNone)
        m_bNone = false;
}

PTREE_VALUE CPropTreeItemDate::GetItemValue()
{
    return m_bNone ? 0 : reinterpret_cast<PTREE_VALUE>(&m_stValue);
}

void CPropTreeItemDate::SetItemValue(PTREE_VALUE lParam)
{
    if (!lParam) {
        // m_stValue keeps the last date, so that SetAllowNone(false) has one to return to.
        m_bNone = m_bNone || m_bAllowNone;
        return;
    }
    // Valid returns a copy, so the address GetItemValue gave out may be passed back in.
    m_stValue = Valid(*reinterpret_cast<const SYSTEMTIME*>(lParam));
    m_bNone = false;
}

void CPropTreeItemDate::DrawAttribute(CDC* pDC, const RECT& rc)
{
    mfc_utils::detail::DrawValueText(*this, m_pPropOwner, pDC, rc, m_bNone ? CString() : DateText(m_stValue, m_bWithTime));
}

void CPropTreeItemDate::CreatePicker()
{
    const DWORD style = WS_CHILD | WS_TABSTOP | DTS_SHORTDATEFORMAT | (m_bAllowNone ? DTS_SHOWNONE : 0);
    // The check box of "no date" is a style of the window's creation.
    if (m_hWnd && (GetStyle() & DTS_SHOWNONE) != (style & DTS_SHOWNONE))
        DestroyWindow();
    // After the DestroyWindow above m_hWnd is null, so the picker is created again with the new
    // style.
    if (m_hWnd || !m_pPropOwner)
        return;
    // Registers the date picker's window class, without which Create fails.
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&classes);
    if (!Create(DATETIMEPICK_CLASSW, L"", style, m_rcAttribute, m_pPropOwner->GetCtrlParent(), GetCtrlID()))
        return;
    CFont* font = CPropTree::GetNormalFont(m_pPropOwner);
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->GetSafeHandle() : nullptr), FALSE);
}

void CPropTreeItemDate::ShowValue()
{
    const std::wstring format =
        m_bWithTime ? LocaleText(LOCALE_SSHORTDATE) + L" " + LocaleText(LOCALE_STIMEFORMAT) : std::wstring();
    // A null format returns the picker to the short date of its style. The string only has to live
    // through this call.
    SendMessage(DTM_SETFORMATW, 0, format.empty() ? 0 : reinterpret_cast<LPARAM>(format.c_str()));
    // GDT_NONE with an address too: one picker refuses it with a null one.
    SendMessage(DTM_SETSYSTEMTIME, m_bNone ? GDT_NONE : GDT_VALID, reinterpret_cast<LPARAM>(&m_stValue));
}

void CPropTreeItemDate::OnActivate()
{
    CreatePicker();
    if (!m_hWnd)
        return;
    ShowValue();
    m_bDropped = false;
    const CRect& r = m_rcAttribute;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    SetFocus();
}

bool CPropTreeItemDate::PickedDate(SYSTEMTIME& picked) const
{
    return m_hWnd && ::SendMessageW(m_hWnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked)) == GDT_VALID;
}

bool CPropTreeItemDate::EditorChanged()
{
    SYSTEMTIME picked{};
    const bool none = !PickedDate(picked);
    // With "no date" on either side there is nothing to compare: the edit changed the value only
    // if the other side has a date.
    if (none || m_bNone)
        return none != m_bNone;
    return !SameShown(picked, m_stValue, m_bWithTime);
}

void CPropTreeItemDate::CloseEditor()
{
    // The calendar is a window of its own and is closed first; the picker answers with
    // DTN_CLOSEUP, which runs OnCloseUp.
    if (m_hWnd && m_bDropped)
        SendMessage(DTM_CLOSEMONTHCAL);
    CPropTreeEditorItem::CloseEditor();
}

void CPropTreeItemDate::OnCommit()
{
    if (!m_hWnd)
        return;
    SYSTEMTIME picked{};
    if (PickedDate(picked)) {
        m_stValue = Valid(picked);
        m_bNone = false;
    } else {
        // Where "no date" is not allowed, a picker that gives no date leaves the old value
        // standing.
        m_bNone = m_bAllowNone;
    }
    CloseEditor();
}

void CPropTreeItemDate::OnMove()
{
    // A hidden picker needs no move, as OnActivate places it anew.
    if (!m_hWnd || !IsWindowVisible())
        return;
    const CRect& r = m_rcAttribute;
    SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPropTreeItemDate::OnRefresh()
{
    // During an edit this puts the stored value back over a date picked but not committed.
    if (m_hWnd)
        ShowValue();
}

UINT CPropTreeItemDate::OnGetDlgCode()
{
    // Without this a dialog would take Enter, Escape and Tab before OnKeyDown sees them.
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CPropTreeItemDate::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!EndingKeyDown(nChar))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CPropTreeItemDate::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    // The drop-down calendar may take the keyboard while it is open, before the picker
    // says that it dropped down.
    const auto calendar = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
    // Null when the keyboard goes to another application; that is not the calendar, so the edit
    // ends.
    const HWND to = pNewWnd ? pNewWnd->GetSafeHwnd() : nullptr;
    const bool toCalendar = calendar && to && (to == calendar || ::IsChild(calendar, to));
    if (IsActivated() && !m_bDropped && !toCalendar)
        EndEdit(true);
}

void CPropTreeItemDate::OnDropDown(NMHDR*, LRESULT* pResult)
{
    m_bDropped = true;
    *pResult = 0;
}

void CPropTreeItemDate::OnCloseUp(NMHDR*, LRESULT* pResult)
{
    // Cleared first, so that the next focus loss ends the edit again. With the focus still in the
    // picker the edit goes on after the calendar closes.
    m_bDropped = false;
    *pResult = 0;
    // A click elsewhere that closed the calendar took the keyboard with it.
    const HWND focus = ::GetFocus();
    if (IsActivated() && focus != m_hWnd && !::IsChild(m_hWnd, focus))
        EndEdit(true);
}

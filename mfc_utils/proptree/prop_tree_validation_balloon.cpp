/*
 * Shows a tracking balloon tip at a place the caller gives, instead of one that follows the mouse.
 * Show creates the tip window on first use, or anew for another list, then sets its text, position
 * and activation in that order. Hide only deactivates the tip, so the window is kept for the next
 * Show.
 */
#include "prop_tree_validation_balloon.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR kToolId = 1;
constexpr int kMaxTipWidth = 300;
// The stem points this far into the value from its left edge.
constexpr long kStemInset = 12;

TTTOOLINFOW ToolInfo(HWND list, LPWSTR text)
{
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    // TTF_TRACK leaves showing and hiding to TTM_TRACKACTIVATE; TTF_ABSOLUTE puts the tip exactly
    // where TTM_TRACKPOSITION says.
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = list;
    tool.uId = kToolId;
    tool.lpszText = text;
    return tool;
}

} // namespace

CPropTreeValidationBalloon::~CPropTreeValidationBalloon()
{
    // The tip has no owner window whose destruction would take it along.
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
}

bool CPropTreeValidationBalloon::Create(HWND hList)
{
    if (m_hwnd && m_hList == hList)
        return true;
    // The tool is registered under its list's handle, so another list needs a new tip.
    if (m_hwnd)
        ::DestroyWindow(m_hwnd);
    INITCOMMONCONTROLSEX classes{sizeof(classes), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    // Without an owner: a tip tells its owner of its drawing, and the tree's owner is to
    // get only the tree's notifications.
    m_hwnd = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    m_hList = hList;
    // m_hwnd is null here, so the next Show tries again.
    if (!m_hwnd)
        return false;
    TTTOOLINFOW tool = ToolInfo(hList, const_cast<LPWSTR>(L""));
    ::SendMessageW(m_hwnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_hwnd, TTM_SETMAXTIPWIDTH, 0, kMaxTipWidth);
    return true;
}

void CPropTreeValidationBalloon::Show(HWND hList, const RECT& rcValue, const CString& text)
{
    if (!Create(hList))
        return;
    m_text = text;
    TTTOOLINFOW tool = ToolInfo(hList, const_cast<LPWSTR>(m_text.GetString()));
    ::SendMessageW(m_hwnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    // A value with left 100 and bottom 40 puts the stem at client (112, 40), converted below
    // because tracking takes screen coordinates.
    POINT stem = {rcValue.left + kStemInset, rcValue.bottom};
    ::ClientToScreen(hList, &stem);
    ::SendMessageW(m_hwnd, TTM_TRACKPOSITION, 0, MAKELPARAM(stem.x, stem.y));
    ::SendMessageW(m_hwnd, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CPropTreeValidationBalloon::Hide()
{
    if (!GetShownWindow())
        return;
    // The list handle and id identify the tool, so deactivating needs no text.
    TTTOOLINFOW tool = ToolInfo(m_hList, nullptr);
    ::SendMessageW(m_hwnd, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

HWND CPropTreeValidationBalloon::GetShownWindow() const
{
    return m_hwnd && ::IsWindowVisible(m_hwnd) ? m_hwnd : nullptr;
}

#include "prop_tree_balloon.h"

#include <commctrl.h>

CPropTreeBalloon::~CPropTreeBalloon()
{
    if (m_hTip && ::IsWindow(m_hTip))
        ::DestroyWindow(m_hTip);
}

void CPropTreeBalloon::Show(HWND hEdit, const wchar_t* text)
{
    Hide();
    m_hEdit = hEdit;
    EDITBALLOONTIP balloon{sizeof(balloon), L"", text, TTI_NONE};
    m_bEditBalloon = ::SendMessageW(hEdit, EM_SHOWBALLOONTIP, 0, reinterpret_cast<LPARAM>(&balloon)) != FALSE;
    if (m_bEditBalloon)
        return;

    // The tip is owned by the edit's top-level window, so it is destroyed here, not with the edit.
    if (!m_hTip || !::IsWindow(m_hTip)) {
        m_hTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hEdit, nullptr, nullptr, nullptr);
        if (!m_hTip)
            return;
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.uFlags = TTF_TRACK | TTF_IDISHWND;
        tool.hwnd = hEdit;
        tool.uId = reinterpret_cast<UINT_PTR>(hEdit);
        tool.lpszText = const_cast<wchar_t*>(L"");
        ::SendMessageW(m_hTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = hEdit;
    tool.uId = reinterpret_cast<UINT_PTR>(hEdit);
    tool.lpszText = const_cast<wchar_t*>(text);
    ::SendMessageW(m_hTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    RECT edit{};
    ::GetWindowRect(hEdit, &edit);
    ::SendMessageW(m_hTip, TTM_TRACKPOSITION, 0, MAKELPARAM(edit.left + 10, edit.bottom - 2));
    ::SendMessageW(m_hTip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CPropTreeBalloon::Hide()
{
    if (m_bEditBalloon && m_hEdit && ::IsWindow(m_hEdit))
        ::SendMessageW(m_hEdit, EM_HIDEBALLOONTIP, 0, 0);
    m_bEditBalloon = false;
    if (m_hTip && ::IsWindow(m_hTip) && m_hEdit) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_hEdit;
        tool.uId = reinterpret_cast<UINT_PTR>(m_hEdit);
        ::SendMessageW(m_hTip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
    }
}

// CPropTreeBalloon: the balloon tip an edit box shows to say why its text was refused.
// Internal to the library.
#pragma once

#include <windows.h>

// EM_SHOWBALLOONTIP where the edit box supports it (version 6 of the common controls);
// elsewhere a tracking balloon tool tip of its own, pointing at the edit's lower left.
class CPropTreeBalloon {
public:
    CPropTreeBalloon() = default;
    ~CPropTreeBalloon();
    CPropTreeBalloon(const CPropTreeBalloon&) = delete;
    CPropTreeBalloon& operator=(const CPropTreeBalloon&) = delete;

    void Show(HWND hEdit, const wchar_t* text);
    void Hide();
    // The tool tip window of its own, or null (never made, or the edit's own balloon used).
    HWND Window() const { return m_hTip; }

private:
    HWND m_hEdit = nullptr;
    HWND m_hTip = nullptr;
    bool m_bEditBalloon = false;
};

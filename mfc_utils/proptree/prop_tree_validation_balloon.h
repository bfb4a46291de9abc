// CPropTreeValidationBalloon: the balloon tip that says why a value was refused, pointing
// at the value of its row. Internal to the library.
#pragma once

#include <afxwin.h>

class CPropTreeValidationBalloon {
public:
    CPropTreeValidationBalloon() = default;
    ~CPropTreeValidationBalloon();
    CPropTreeValidationBalloon(const CPropTreeValidationBalloon&) = delete;
    CPropTreeValidationBalloon& operator=(const CPropTreeValidationBalloon&) = delete;

    // Shows text with its stem on the lower edge of rcValue (list client coordinates).
    void Show(HWND hList, const RECT& rcValue, const CString& text);
    void Hide();
    // The tip window while it is shown, else null.
    HWND GetShownWindow() const;

private:
    bool Create(HWND hList);

    HWND m_hwnd = nullptr;
    HWND m_hList = nullptr;
    CString m_text;
};

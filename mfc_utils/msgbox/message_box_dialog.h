// CMessageBox: the dialog behind mfc_utils::MessageBoxW, laid out at run time.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <memory>
#include <string>
#include <vector>

namespace mfc_utils {

class CMessageBoxText;

class CMessageBox : public CDialog {
public:
    // Button kinds, in the order of the button table.
    enum ButtonKind : int { kYes, kNo, kOk, kCancel, kAbort, kRetry, kIgnore, kHelp };

    // Chooses buttons, default button and icon from `type`, and plays the type's sound.
    CMessageBox(CWnd* pParent, const std::wstring& text, const std::wstring& caption, unsigned int type);
    ~CMessageBox() override;

    // The button table: label string and command identifier of a kind (8009 and 0 for
    // a kind that is not in the table).
    static unsigned int LabelStringOf(int kind);
    static int CommandIdOf(int kind);
    // The kind of a command identifier; -1 for none.
    static int KindOfCommand(int commandId);

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnYes();
    afx_msg void OnNo();
    afx_msg void OnAbort();
    afx_msg void OnRetry();
    afx_msg void OnIgnore();
    afx_msg void OnHelpButton();
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int dx(int units) const;
    int dy(int units) const;
    bool HasButton(int kind) const;
    bool MayCancel() const;
    int AtBoxDpi(int n) const;

    // Measures the caption, text and icon in the message font at the box's DPI, sizes the
    // box and creates its controls.
    void LayOut();

    CSize MeasureCaption(CDC& dc, const LOGFONTW& captionFont) const;
    void ComputeBaseUnits(CDC& dc);
    CSize CreateIcon();
    CSize MeasureText(CDC& dc) const;
    void ResizeClient(int width, int height);
    void CreateTextControl(const CRect& rect, bool scroll);
    void CreateButtons(int clientWidth, int clientHeight, int buttonsWidth);
    void AddControl(std::unique_ptr<CWnd> control);

    std::wstring m_text;
    std::wstring m_caption;
    std::vector<std::unique_ptr<CWnd>> m_controls;   // creation order
    std::vector<int> m_buttons;                      // button kinds, left to right
    unsigned int m_defaultIndex = 0;
    CFont m_font;
    UINT m_dpi = 0;                                  // the DPI the box is laid out at
    int m_baseUnitX = 0;
    int m_baseUnitY = 0;
    HICON m_icon = nullptr;                          // shared system icon, not destroyed
    CMessageBoxText* m_scrollingText = nullptr;      // one of m_controls, when the text scrolls
};

} // namespace mfc_utils

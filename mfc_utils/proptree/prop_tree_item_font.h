// CPropTreeItemFont: a property row holding a font, shown as "Arial, 10 pt, Bold Italic"
// (optionally with the face in its own font), edited in the system font dialog.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_editor_item.h>

// One object is both the editor, a "..." push button at the right end of the value (a
// child of the tree's list window, created at the first activation and hidden between
// edits), and the tree item. The value is the address of a LOGFONTW: SetItemValue copies
// it (null leaves the font as it is), GetItemValue returns the item's own copy, valid until
// the next change. The button, Enter or Space opens the font dialog; a picked font that
// differs commits and closes the editor, a cancelled dialog leaves it open. Escape, Tab and
// a focus loss close it unchanged.
class MFC_UTILS_API CPropTreeItemFont : public CButton, public CPropTreeEditorItem {
public:
    CPropTreeItemFont();
    ~CPropTreeItemFont() override;

    // Draws the face name in the font itself (at the row's text height).
    void SetShowSample(bool bShowSample) { m_bShowSample = bShowSample; }
    // The dialog offers the colour and effects (underline, strikeout) too.
    void SetWithColor(bool bWithColor) { m_bWithColor = bWithColor; }
    // The colour the dialog starts from and the one picked last.
    void SetColor(COLORREF color) { m_cColor = color; }
    COLORREF GetColor() const { return m_cColor; }

    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnClicked();
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    // "Face," and "10 pt, Bold Italic": the parts the row shows.
    CString FaceText() const;
    CString DetailsText() const;
    int PointSize() const;
    void PlaceButton(UINT flags);
    void ChooseFont();
    // The picked font or colour differs from the value.
    bool EditorChanged() override;

    LOGFONTW m_lfValue;
    LOGFONTW m_lfPicked;
    COLORREF m_cColor = RGB(0, 0, 0);
    COLORREF m_cPicked = RGB(0, 0, 0);
    bool m_bShowSample = false;
    bool m_bWithColor = false;
    bool m_bInDialog = false;
};

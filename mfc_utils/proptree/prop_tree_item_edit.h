// CPropTreeItemEdit: a property row edited in place with a single-line edit box, as
// text, as an integer or as a float.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_item.h>

// One object is both the edit box (a child of the tree's list window, created at the
// first activation and hidden between edits) and the tree item.
class MFC_UTILS_API CPropTreeItemEdit : public CEdit, public CPropTreeItem {
public:
    // What GetItemValue and SetItemValue exchange. Unknown codes behave as text.
    enum ValueFormat {
        ValueFormatText = 0,          // address of a zero-terminated wide string
        ValueFormatNumber = 1,        // a signed 32-bit integer, by value ("%d")
        ValueFormatFloatPointer = 2,  // address of a float ("%f")
    };

    CPropTreeItemEdit();
    ~CPropTreeItemEdit() override;

    // Changes how the value is read and written; the current text is not converted.
    void SetValueFormat(ValueFormat format) { m_nFormat = format; }
    // Masks the value with '*' from the next paint and the next activation on.
    void SetAsPassword(int bPassword) { m_bPassword = bPassword; }

    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

protected:
    // Creates the edit window unless it exists: hidden, over the value rectangle, read-only
    // unless the item is checked at that moment.
    void CreateEdit();

    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillfocus();
    DECLARE_MESSAGE_MAP()

    CString m_sEdit;
    float m_fValue = 0.0f;
    ValueFormat m_nFormat = ValueFormatText;
    BOOL m_bPassword = FALSE;
};

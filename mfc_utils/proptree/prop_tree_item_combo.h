// CPropTreeItemCombo: a property row whose value is picked from a drop-down list; each
// entry carries a data value, and the value of the row is the data of its entry.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_item.h>

// One object is both the combo box (a child of the tree's list window, shown only while
// the row is edited) and the tree item. Create the box with CreateComboBox or
// CreateComboBoxBool once the item is inserted, then fill it through the CComboBox base.
class MFC_UTILS_API CPropTreeItemCombo : public CComboBox, public CPropTreeItem {
public:
    CPropTreeItemCombo();
    ~CPropTreeItemCombo() override;

    // Creates (or re-creates, dropping the old entries) the box with the given style, hidden,
    // with WS_CHILD | WS_VSCROLL. FALSE when the item is not in a tree or the window cannot
    // be created.
    int CreateComboBox(DWORD dwStyle = CBS_DROPDOWNLIST);
    // A sorted drop-down list holding "False" (data 0) and "True" (data 1).
    int CreateComboBoxBool();

    // Pixels added to the row height while the box is shown, for the list to drop into.
    // The default, 100, is scaled to the tree's DPI; a height set here is used as it is.
    void SetDropDownHeight(long nDropHeight) { m_nDropHeight = nDropHeight; m_bDropHeightSet = true; }
    long GetDropDownHeight() const { return m_nDropHeight; }

    // The data of the selected entry as of the last commit; setting it selects the first
    // entry with that data (the selection stays when none has it).
    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

protected:
    // Index of the first entry whose data equals the argument, or -1.
    long FindCBData(PTREE_VALUE lParam);

    afx_msg void OnSelchange();
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillfocus();
    DECLARE_MESSAGE_MAP()

    PTREE_VALUE m_lComboData = 0;
    long m_nDropHeight = 100;
    bool m_bDropHeightSet = false;
};

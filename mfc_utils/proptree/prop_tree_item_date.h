// CPropTreeItemDate: a property row holding a date, or a date and time, shown in the
// user's short date format and edited with a date picker and its drop-down calendar.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_editor_item.h>

// One object is both the date picker (a child of the tree's list window, created at the
// first activation and hidden between edits) and the tree item. The value is the address
// of a SYSTEMTIME: SetItemValue copies it, GetItemValue returns the item's own copy, valid
// until the next change, or null for "no date". Dates before 1 January 1753 or after
// 31 December 9999 (the picker's range) and fields out of their range are moved to the
// nearest valid date. Enter, Tab and a focus loss end the edit, Escape closes the picker
// unchanged; only a changed date commits.
class MFC_UTILS_API CPropTreeItemDate : public CWnd, public CPropTreeEditorItem {
public:
    CPropTreeItemDate();
    ~CPropTreeItemDate() override;

    // Shows and edits the time too, in the user's long time format.
    void SetWithTime(bool bWithTime) { m_bWithTime = bWithTime; }
    // Allows "no date": the picker gets its check box, the row shows nothing and null is a
    // value. Turned off, a row without a date shows its last date again.
    void SetAllowNone(bool bAllowNone);

    PTREE_VALUE GetItemValue() override;
    // Null means "no date" where that is allowed and is ignored elsewhere.
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnDropDown(NMHDR* pNotify, LRESULT* pResult);
    afx_msg void OnCloseUp(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void CreatePicker();
    void ShowValue();
    // What the picker holds now; false for "no date".
    bool PickedDate(SYSTEMTIME& picked) const;
    // The picked date (or "no date") differs from the value, as the row shows it.
    bool EditorChanged() override;
    void CloseEditor() override;

    SYSTEMTIME m_stValue;
    bool m_bNone = false;
    bool m_bWithTime = false;
    bool m_bAllowNone = false;
    bool m_bDropped = false;
};

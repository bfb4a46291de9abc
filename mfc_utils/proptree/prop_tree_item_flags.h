// CPropTreeItemFlags: a property row holding a set of named bits, shown as the names of
// the set ones, edited in a drop-down list of check boxes.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_editor_item.h>

#include <vector>

// One object is both the drop-down list (a pop-up window below the row, created at the
// first activation and hidden between edits) and the tree item. The value is the mask, by
// value; bits that no flag names are kept as they are. In the list Up, Down, Home and End
// move, Space or a click toggles a flag, Enter, Tab and a focus loss end the edit and
// Escape closes it unchanged. Only a changed mask commits.
class MFC_UTILS_API CPropTreeItemFlags : public CWnd, public CPropTreeEditorItem {
public:
    CPropTreeItemFlags();
    ~CPropTreeItemFlags() override;

    // Adds a flag, shown in the order of the calls. A flag is set when all its bits are;
    // toggling it sets or clears them all. A flag without bits, or with the bits of one
    // already added, is ignored; a null name counts as empty.
    void AddFlag(const wchar_t* sName, PTREE_VALUE nBits);
    int GetFlagCount() const { return static_cast<int>(m_flags.size()); }

    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

    // Within the open list: the entry with the keyboard, and each entry's rectangle in the
    // list's client coordinates.
    int GetCurrentFlag() const { return m_nCurrent; }
    CRect GetFlagRect(int nIndex) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    struct Flag {
        CString name;
        PTREE_VALUE bits;
    };

    CString ShownText() const;
    static bool IsSet(PTREE_VALUE mask, const Flag& flag);
    int EntryHeight() const;
    void Toggle(int nIndex);
    void MoveTo(int nIndex);
    // The mask in the list differs from the value.
    bool EditorChanged() override;

    std::vector<Flag> m_flags;
    PTREE_VALUE m_nMask = 0;
    PTREE_VALUE m_nEditMask = 0;
    int m_nCurrent = 0;
};

// CPropTreeItemSpin: a property row holding a whole number within limits, edited in an
// edit box with up and down arrows.
#pragma once

#include <afxwin.h>
#include <climits>
#include <memory>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_editor_item.h>

class CPropTreeBalloon;

// One object is both the edit box (a child of the tree's list window, created at the first
// activation and hidden between edits) and the tree item; the arrows are an up-down
// control inside the box. The value is an int, by value. The arrows, Up and Down step by
// the step, Page Up and Page Down by ten steps, always within the range. Enter, Tab and a
// focus loss end the edit; text that is no whole number within the range is refused with
// a balloon tip and the box stays open (a focus loss then closes it unchanged). Escape
// closes the box unchanged. Only a changed value commits.
class MFC_UTILS_API CPropTreeItemSpin : public CEdit, public CPropTreeEditorItem {
public:
    CPropTreeItemSpin();
    ~CPropTreeItemSpin() override;

    // The limits, both allowed (given the wrong way round they are swapped); the value is
    // moved into them. The default is the whole int range.
    void SetRange(int nMin, int nMax);
    int GetRangeMin() const { return m_nMin; }
    int GetRangeMax() const { return m_nMax; }
    // What one arrow step adds; zero and less count as 1.
    void SetStep(int nStep);
    int GetStep() const { return m_nStep; }

    // The number, as an int; a value outside the range is moved to the nearer limit.
    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

    // The up-down control of the open editor (null before the first activation).
    HWND GetSpinControl() const { return m_hSpin; }

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillfocus();
    afx_msg void OnDeltaPos(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void CreateEditor();
    void PlaceEditor(UINT flags);
    // The typed number when it is one within the range.
    bool ParseText(int& value) const;
    // Moves the typed number (or the value, when the text is none) by `steps` steps.
    void StepBy(long long steps);
    // Accepts the text (true) or refuses it with the balloon (false).
    bool AcceptText();
    // The typed number differs from the value.
    bool EditorChanged() override;
    void CloseEditor() override;

    int m_nValue = 0;
    int m_nMin = INT_MIN;
    int m_nMax = INT_MAX;
    int m_nStep = 1;
    HWND m_hSpin = nullptr;
    std::unique_ptr<CPropTreeBalloon> m_pBalloon;
};

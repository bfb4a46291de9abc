// CPropTreePathTip: the tool tip over a row's value that shows the whole of a text the row
// shows shortened (the file row's path). Internal to the library.
#pragma once

#include <afxwin.h>

class CPropTreeItem;
class CPropTree;

// A tool tip window owned by the tree's list, with one tool over the row's value rectangle
// as last painted. It shows only while the row was in the list's last paint, so that a
// collapsed or scrolled-away row leaves no tip behind at its old place.
class CPropTreePathTip : public CWnd {
public:
    CPropTreePathTip() = default;
    ~CPropTreePathTip() override;

    // Creates the tip on first use, then moves its tool to rcValue (list coordinates) and
    // gives it the text.
    void Update(CPropTree* pTree, CPropTreeItem* pItem, const RECT& rcValue, const CString& text);

protected:
    afx_msg void OnGetDispInfo(NMHDR* pNotify, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    CPropTree* m_pTree = nullptr;
    CPropTreeItem* m_pItem = nullptr;
    HWND m_hList = nullptr;
    CString m_sText;
};

// CPropTreeCutTextTips: the in-place tip that shows the whole of a label or value drawn cut
// off, laid exactly over the text it completes. Internal to the library.
#pragma once

#include <afxwin.h>

#include <string>

class CPropTreeItem;

// A text a row draws cut off and what the tip needs to draw it whole, in list coordinates.
struct CPropTreeCutText {
    CPropTreeItem* pItem = nullptr;
    long nPart = 0;    // PTHT_LABEL or PTHT_VALUE
    std::wstring text; // the whole text, also the tip window's text
    CRect rcArea;      // what the tip covers
    CRect rcDraw;      // a label: where its text starts; a value: where the item draws it whole
    CFont* pFont = nullptr;  // a label's font
};

// A pop-up the mouse goes through: it draws the text as the row does, only uncut, with the
// tip's colours behind it.
class CPropTreeCutTextTips : public CWnd {
public:
    CPropTreeCutTextTips() = default;
    ~CPropTreeCutTextTips() override;

    // On by default; off hides the tip.
    void SetEnabled(bool bEnabled);
    bool Enabled() const { return m_bEnabled; }

    // Shows the tip for cut over the list; the tip already shown for it stays as it is.
    void Show(CWnd* pList, const CPropTreeCutText& cut);
    void Hide();
    // A row that leaves the tree takes its tip with it.
    void Forget(const CPropTreeItem* pItem);

protected:
    afx_msg void OnPaint();
    afx_msg UINT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    bool CreateTip(CWnd* pList);

    bool m_bEnabled = true;
    CPropTreeCutText m_cut;
};

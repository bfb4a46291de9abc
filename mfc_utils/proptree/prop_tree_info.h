// CPropTreeInfo: the description pane of a property tree, showing the focused row's
// label and description.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>

class CPropTree;

// Created and owned by its CPropTree; callers do not make one.
class MFC_UTILS_API CPropTreeInfo : public CStatic {
public:
    CPropTreeInfo();
    ~CPropTreeInfo() override;

    // The tree whose focused row is shown (borrowed).
    void SetPropOwner(CPropTree* pProp);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CPropTree* m_pPropOwner;
};

// CPropTreeItemStatic: a property row that shows a read-only text.
#pragma once

#include <afxwin.h>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_item.h>

class MFC_UTILS_API CPropTreeItemStatic : public CPropTreeItem {
public:
    CPropTreeItemStatic();
    CPropTreeItemStatic(const CPropTreeItemStatic& other);
    CPropTreeItemStatic& operator=(const CPropTreeItemStatic& other);
    ~CPropTreeItemStatic() override;

    // The value is the text's address (valid until the text changes); setting it copies
    // the text at the given address, and a null address is ignored.
    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;

protected:
    CString m_sAttribute;
};

// CPropTreeItemFile: a property row holding the path of a file or a folder, shown
// shortened to the row with the whole path in a tool tip, edited in an edit box with a
// "..." button that opens the open-file or save-file dialog or the folder browser.
#pragma once

#include <afxwin.h>
#include <memory>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_editor_item.h>

class CPropTreePathTip;

// One object is both the edit box (a child of the tree's list window, created at the first
// activation and hidden between edits; the button is its child) and the tree item. The
// value is the address of a zero-terminated wide string: SetItemValue copies it (null
// leaves the path as it is), GetItemValue returns the item's own copy, valid until the
// next change. Enter, Tab and a focus loss end the edit, Escape closes it unchanged; a path
// picked in a dialog ends it at once, a cancelled dialog leaves it open. Only a changed
// path commits.
class MFC_UTILS_API CPropTreeItemFile : public CEdit, public CPropTreeEditorItem {
public:
    CPropTreeItemFile();
    ~CPropTreeItemFile() override;

    // Pairs of a description and its patterns separated by '|', as in
    // L"Shapefiles (*.shp)|*.shp|All files (*.*)|*.*". A description without its patterns
    // is dropped; without any whole pair the dialog offers all files.
    void SetFilter(const wchar_t* sFilter);
    // The extension added to a typed name without one, as L"shp" (a leading dot is dropped).
    void SetDefaultExt(const wchar_t* sExt);
    // The save-file dialog instead of the open-file dialog (it asks before overwriting).
    void SetSaveMode(bool bSave) { m_bSave = bSave; }
    // The library's folder browser instead of a file dialog; the path is then a folder
    // without a trailing backslash (a drive's root keeps it).
    void SetFolderMode(bool bFolder) { m_bFolder = bFolder; }

    PTREE_VALUE GetItemValue() override;
    void SetItemValue(PTREE_VALUE lParam) override;

    void DrawAttribute(CDC* pDC, const RECT& rc) override;
    void OnMove() override;
    void OnRefresh() override;
    void OnCommit() override;
    void OnActivate() override;

    // The "..." button of the editor (null before the first activation).
    HWND GetBrowseButton() const { return m_hButton; }

protected:
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillfocus();
    afx_msg void OnBrowseClicked();
    afx_msg void OnButtonKillfocus();
    DECLARE_MESSAGE_MAP()

private:
    void CreateEditor();
    void PlaceEditor(UINT flags);
    // The text differs from the path.
    bool EditorChanged() override;
    void FocusLeft();
    // Runs the dialog of the mode; true with the picked path.
    void Browse();
    bool PickFile(CString& path);
    bool PickFolder(CString& path);

    CString m_sPath;
    CString m_sFilter;
    CString m_sDefExt;
    bool m_bSave = false;
    bool m_bFolder = false;
    bool m_bInDialog = false;
    HWND m_hButton = nullptr;
    std::unique_ptr<CPropTreePathTip> m_pTip;
};

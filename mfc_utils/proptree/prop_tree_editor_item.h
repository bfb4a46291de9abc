// CPropTreeEditorItem: the base of the rows whose editor ends on Enter, Tab, Escape or a
// focus loss and commits only a changed value (spin, file, flags, date and font rows).
#pragma once

#include <afxwin.h>
#include <functional>
#include <mfc_utils/mfc_utils_api.h>
#include <mfc_utils/proptree/prop_tree_item.h>

// The row's editor is a window of the same object (the derived class is also a CWnd).
// The base holds no data: the rows keep the layout of a CPropTreeItem subclass.
class MFC_UTILS_API CPropTreeEditorItem : public CPropTreeItem {
protected:
    CPropTreeEditorItem() = default;

    // True when the open editor holds a value other than the item's.
    virtual bool EditorChanged() = 0;
    // Hides the editor; the keyboard, when the editor had it, goes to the tree's list.
    virtual void CloseEditor();

    // Ends the edit: a commit when `keepChanges` and the editor holds a change, else the
    // editor closes quietly. The owner may delete the row when told of the commit.
    void EndEdit(bool keepChanges);
    // Tab or Shift+Tab: ends the edit as EndEdit does, then opens the next or previous
    // row's editor.
    void TabToNextEditor(bool keepChanges);
    // Escape (closes unchanged), Enter and Tab (keep the change); false for other keys.
    bool EndingKeyDown(UINT nChar);
    // The characters of the keys that end the edit or move to another row: not typed.
    static bool IsEndingChar(UINT nChar);
    // Runs a dialog of the open editor while the tree takes no input; `inDialog` is set
    // meanwhile. True with a pick; false when the dialog was cancelled or failed (the
    // editor has the keyboard again) or the owner deleted the row meanwhile (nothing of
    // the item is touched then).
    bool PickInDialog(bool& inDialog, const std::function<bool()>& runDialog);

private:
    CWnd& EditorWindow();
};

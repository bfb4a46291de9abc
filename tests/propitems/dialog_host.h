// DialogHost: a modeless dialog holding a property tree with an edit item, its keyboard
// run through IsDialogMessage as a dialog's message loop does.
#pragma once

#include <afxwin.h>
#include <mfc_utils/proptree/prop_tree.h>
#include <mfc_utils/proptree/prop_tree_item_edit.h>

#include <vector>

namespace propitems_test {

class DialogHost {
public:
    DialogHost();
    ~DialogHost();
    DialogHost(const DialogHost&) = delete;
    DialogHost& operator=(const DialogHost&) = delete;

    // Inserts the item as the last row under the heading and paints the list.
    template <class T>
    T* add(T* added)
    {
        tree.InsertItem(added, heading);
        paint();
        return added;
    }
    void paint();
    // Posts the key to the focused window and runs the loop until nothing is pending.
    void press(UINT vk);

    HWND dialog = nullptr;
    CPropTree tree;
    CPropTreeItem* heading = nullptr;
    CPropTreeItemEdit* item = nullptr;  // the first row, checked (so editable)
    std::vector<WORD> commands;         // IDOK, IDCANCEL from the dialog manager
    int commits = 0;                    // PTREEN_COMMITTED notifications

private:
    static INT_PTR CALLBACK proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
};

} // namespace propitems_test

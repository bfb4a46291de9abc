// CPropTreeModalScope: what an item's editor does around a modal dialog (the colour
// dialog, the file and font dialogs, the folder browser). Internal to the library.
#pragma once

#include <windows.h>

class CPropTree;

// The tree takes no input while the dialog runs. The owner may delete the row, or the
// whole tree, meanwhile: what is needed afterwards is kept here, outside the item, and End
// tells whether the editor window, and with it the item, outlived the dialog, so that a
// freed item is never written.
class CPropTreeModalScope {
public:
    // `editor` is the item's own window; its destruction means the item is gone.
    CPropTreeModalScope(CPropTree* pTree, HWND hEditor);
    CPropTreeModalScope(const CPropTreeModalScope&) = delete;
    CPropTreeModalScope& operator=(const CPropTreeModalScope&) = delete;

    // After the dialog: gives the input back (to the window the tree disabled when the tree
    // itself is gone) and answers whether the item still lives. Call once.
    bool End();
    // The tree's list window, when it outlived the dialog; else null.
    HWND LiveList() const;

private:
    CPropTree* m_pTree;
    HWND m_hEditor;
    HWND m_hList;
    HWND m_hContainer;
};

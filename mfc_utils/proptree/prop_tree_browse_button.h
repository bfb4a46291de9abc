// CPropTreeBrowseButton: the "..." push button at the right end of an editor that opens a
// dialog. Internal to the library.
#pragma once

#include <afxwin.h>

class CPropTreeBrowseButton {
public:
    // The button's control id within its editor.
    static constexpr int kId = 2;

    // The button's text, from the library's string table.
    static CString Text();
    // The width of the button in an editor of the given height.
    static int Width(int height);
    // Creates the button, hidden until placed, as a child of the editor window, in the tree's font.
    static HWND Create(HWND hEditor);
    // Puts the button at the right end of an editor of that size; returns its width.
    static int Place(HWND hButton, int editorWidth, int editorHeight);
};

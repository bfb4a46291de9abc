#include "prop_tree_browse_button.h"

#include <algorithm>

#include <mfc_utils/frame/resource_strings.h>

namespace {

const UINT k_idsBrowseButton = 8113;

} // namespace

CString CPropTreeBrowseButton::Text()
{
    return CString(utils::load_resource_string(k_idsBrowseButton).c_str());
}

int CPropTreeBrowseButton::Width(int height)
{
    return std::max(height, 0);
}

HWND CPropTreeBrowseButton::Create(HWND hEditor)
{
    const HWND button =
        ::CreateWindowExW(0, L"BUTTON", Text(), WS_CHILD | BS_PUSHBUTTON | BS_NOTIFY, 0, 0, 0, 0, hEditor,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    // The editor's own font, which is the tree's at the tree's DPI.
    if (button)
        ::SendMessageW(button, WM_SETFONT, ::SendMessageW(hEditor, WM_GETFONT, 0, 0), FALSE);
    return button;
}

int CPropTreeBrowseButton::Place(HWND hButton, int editorWidth, int editorHeight)
{
    if (!hButton)
        return 0;
    const int width = std::min(Width(editorHeight), editorWidth);
    ::SetWindowPos(hButton, nullptr, editorWidth - width, 0, width, editorHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return width;
}

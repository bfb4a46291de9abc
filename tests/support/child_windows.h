// ChildWindow and child_windows(): what a dialog's child controls look like from outside.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test_support {

struct ChildWindow {
    HWND handle;
    std::wstring className;
    int id;
    std::wstring text;
    DWORD style;
    DWORD exStyle;
    RECT rect;          // in client coordinates of the parent
    bool enabled;
    bool visible;

    LONG width() const { return rect.right - rect.left; }
    LONG height() const { return rect.bottom - rect.top; }
};

// The direct children of `parent` in z order (for windows that nobody re-ordered, the
// order of creation, which is also the tab order).
std::vector<ChildWindow> child_windows(HWND parent);

// Size of the client area of `window`.
SIZE client_size(HWND window);

} // namespace test_support

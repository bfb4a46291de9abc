/*
 * Takes a snapshot of a window's direct children by walking the sibling chain, so grandchildren
 * are left out. The results are copies and do not follow later changes to the controls.
 */
#include "child_windows.h"

namespace test_support {
namespace {

std::wstring window_text(HWND window)
{
    // The extra character makes room for the terminator, and the second resize cuts to the count
    // copied: "OK" takes 3, then 2.
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring class_name(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

ChildWindow describe(HWND parent, HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    // A null source window means screen coordinates; the RECT is converted as two points.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return ChildWindow{child,
                       class_name(child),
                       GetDlgCtrlID(child),
                       window_text(child),
                       static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE)),
                       static_cast<DWORD>(GetWindowLongW(child, GWL_EXSTYLE)),
                       rect,
                       IsWindowEnabled(child) != FALSE,
                       IsWindowVisible(child) != FALSE};
}

} // namespace

std::vector<ChildWindow> child_windows(HWND parent)
{
    std::vector<ChildWindow> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(describe(parent, child));
    return children;
}

SIZE client_size(HWND window)
{
    RECT rect{};
    GetClientRect(window, &rect);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

} // namespace test_support

// The IAccessible of the library's own small controls (the hyperlink, the splitter): the
// standard object of the window with the role, name, description, state and default action
// that the control knows better. Internal to the library.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace mfc_utils::detail {

struct ControlAccessibleTraits {
    long role = 0;
    std::function<std::wstring()> name;
    std::function<std::wstring()> description;
    // Added to the standard object's state.
    std::function<long()> state;
    // None when empty.
    std::function<std::wstring()> defaultAction;
    std::function<void()> doDefaultAction;
    // False: the default action is the standard object's.
    bool ownDefaultAction = true;
};

// WM_GETOBJECT for the window's client (the object is made by make() at the first request)
// and WM_DESTROY and WM_NCDESTROY, after which a client's object answers RPC_E_DISCONNECTED.
// True when the message is answered with *result.
bool HandleControlAccessible(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result,
                             const std::function<ControlAccessibleTraits()>& make);

} // namespace mfc_utils::detail

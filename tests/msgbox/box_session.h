// BoxView, BoxSession and step makers: open a message box, look at it, act on it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "child_windows.h"
#include "modal_driver.h"

// What the user sees of an open box.
struct BoxView {
    std::wstring caption;
    SIZE client{};
    RECT window{};                                     // screen coordinates
    std::vector<test_support::ChildWindow> children;   // creation order
    std::vector<test_support::ChildWindow> buttons;    // left to right
    int defaultId = 0;                                 // DM_GETDEFID, 0 when there is none
    int focusId = 0;
    bool closeGreyed = false;
    HICON icon = nullptr;                              // shown by an SS_ICON static

    const test_support::ChildWindow* child(int id) const;
    std::vector<int> button_ids() const;
    std::vector<std::wstring> button_labels() const;
};

BoxView inspect_box(HWND box);

using ShowBox = std::function<int()>;

ShowBox library_box(HWND owner, std::wstring text, std::wstring caption, UINT type);
ShowBox system_box(HWND owner, std::wstring text, std::wstring caption, UINT type);

// The result of one box: the view taken as soon as it was up, then the outcome of the
// steps that followed.
struct BoxSession {
    int result = 0;
    BoxView view;
    std::size_t stepsRun = 0;       // counting the inspection
    bool watchdog = false;
};

BoxSession run_box(const ShowBox& show, std::vector<test_support::ModalDriver::Step> steps);

// Steps.
test_support::ModalDriver::Step click(int id);
test_support::ModalDriver::Step press_key(UINT virtualKey);
test_support::ModalDriver::Step post_command(int id);
test_support::ModalDriver::Step post_close();

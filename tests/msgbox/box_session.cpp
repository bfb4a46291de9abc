/*
 * Opens a message box through a callable, records how it looks and drives it with a list of steps.
 * run_box puts an inspection ahead of the caller's steps, hands them all to a ModalDriver and
 * copies the outcome next to the view. library_box and system_box build interchangeable callables,
 * so the same steps can run against either box.
 */
#include "box_session.h"

#include <algorithm>

#include <mfc_utils/mfc_utils.h>

using test_support::ChildWindow;
using test_support::ModalDriver;

const ChildWindow* BoxView::child(int id) const
{
    for (const ChildWindow& c : children)
        if (c.id == id)
            return &c;
    return nullptr;
}

std::vector<int> BoxView::button_ids() const
{
    std::vector<int> ids;
    for (const ChildWindow& b : buttons)
        ids.push_back(b.id);
    return ids;
}

std::vector<std::wstring> BoxView::button_labels() const
{
    std::vector<std::wstring> labels;
    for (const ChildWindow& b : buttons)
        labels.push_back(b.text);
    return labels;
}

BoxView inspect_box(HWND box)
{
    BoxView view;
    wchar_t caption[512] = {};
    GetWindowTextW(box, caption, 512);
    view.caption = caption;
    view.client = test_support::client_size(box);
    GetWindowRect(box, &view.window);
    view.children = test_support::child_windows(box);
    for (const ChildWindow& c : view.children) {
        if (c.className == L"Button")
            view.buttons.push_back(c);
        if (c.className == L"Static" && (c.style & SS_TYPEMASK) == SS_ICON)
            view.icon = reinterpret_cast<HICON>(SendMessageW(c.handle, STM_GETICON, 0, 0));
    }
    // The children come in creation order, which need not match the screen, so the left edge
    // decides.
    std::stable_sort(view.buttons.begin(), view.buttons.end(),
                     [](const ChildWindow& a, const ChildWindow& b) { return a.rect.left < b.rect.left; });
    const LRESULT defId = SendMessageW(box, DM_GETDEFID, 0, 0);
    view.defaultId = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : 0;
    // GetFocus knows only the calling thread's focus, so this has to run on the box's own thread.
    view.focusId = GetFocus() ? GetDlgCtrlID(GetFocus()) : 0;
    const UINT close = GetMenuState(GetSystemMenu(box, FALSE), SC_CLOSE, MF_BYCOMMAND);
    // A missing Close item gives -1, which has the MF_GRAYED bit set too, so it is ruled out
    // before the bit is tested.
    view.closeGreyed = close != static_cast<UINT>(-1) && (close & MF_GRAYED);
    return view;
}

ShowBox library_box(HWND owner, std::wstring text, std::wstring caption, UINT type)
{
    // The strings are captured by value, so the callable can outlive the arguments it was made
    // from.
    return [=] { return mfc_utils::MessageBoxW(owner, text, caption, type); };
}

ShowBox system_box(HWND owner, std::wstring text, std::wstring caption, UINT type)
{
    return [=] { return ::MessageBoxW(owner, text.c_str(), caption.c_str(), type); };
}

BoxSession run_box(const ShowBox& show, std::vector<ModalDriver::Step> steps)
{
    BoxSession session;
    // The inspection counts as a step: a box ended by a single click reports stepsRun 2. It writes
    // through a reference to session, which outlives the driver.
    steps.insert(steps.begin(), [&session](HWND box) { session.view = inspect_box(box); });
    ModalDriver driver(std::move(steps));
    session.result = driver.run(show);
    session.stepsRun = driver.steps_run();
    session.watchdog = driver.ended_by_watchdog();
    return session;
}

ModalDriver::Step click(int id)
{
    return [id](HWND box) { test_support::click_button(box, id); };
}

ModalDriver::Step press_key(UINT virtualKey)
{
    return [virtualKey](HWND box) { test_support::post_key(box, virtualKey); };
}

ModalDriver::Step post_command(int id)
{
    return [id](HWND box) { PostMessageW(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); };
}

ModalDriver::Step post_close()
{
    return [](HWND box) { PostMessageW(box, WM_SYSCOMMAND, SC_CLOSE, 0); };
}

// What the progress dialog tests share: an owner window, the dialog window a constructor
// opened, its bars read back from the controls, and the override resource modules.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <mfc_utils/mfc_utils.h>

#include "creation_log.h"

namespace progress_test {

// A visible top-level window that counts the WM_APP messages it gets and runs a handler
// for them.
class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND hwnd() const { return m_hwnd; }
    int received() const { return m_received; }
    void set_handler(std::function<void(WPARAM)> handler) { m_handler = std::move(handler); }
    void post(WPARAM wParam = 0) const { PostMessageW(m_hwnd, WM_APP, wParam, 0); }
    // Destroys the window early; the handle then names no window.
    void destroy();

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hwnd = nullptr;
    int m_received = 0;
    std::function<void(WPARAM)> m_handler;
};

// A progress dialog object and the top-level window its constructor created (null when
// creation failed).
template <class Dialog>
struct Opened {
    std::unique_ptr<Dialog> dialog;
    HWND window = nullptr;
};

HWND first_dialog_window(const test_support::CreationLog& log);
// The thread's dialog window owned by `owner`, or null.
HWND owned_dialog(HWND owner);

template <class Dialog>
Opened<Dialog> open(HWND parent)
{
    test_support::CreationLog log;
    Opened<Dialog> opened;
    opened.dialog = std::make_unique<Dialog>(parent);
    opened.window = first_dialog_window(log);
    return opened;
}

// What a progress bar control shows.
struct BarState {
    int low;
    int high;
    int pos;
    bool operator==(const BarState& other) const
    {
        return low == other.low && high == other.high && pos == other.pos;
    }
};
BarState bar_state(HWND dialog, int id);
std::ostream& operator<<(std::ostream& out, const BarState& state);

std::wstring item_text(HWND dialog, int id);
std::wstring window_text(HWND window);

// Makes a module of the test's resources the library's resource module for a scope.
class ResourceModule {
public:
    explicit ResourceModule(const wchar_t* file);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;
    HMODULE module() const { return m_module; }

private:
    HMODULE m_module;
};

HMODULE library_module();

// Dispatches every message waiting in the thread's queue.
void dispatch_pending_messages();

} // namespace progress_test

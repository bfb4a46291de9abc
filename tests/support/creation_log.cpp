/*
 * Installs a thread-wide CBT hook that copies the creation parameters of new windows into the log
 * t_current points to. Each log remembers the one before it and puts it back when destroyed, so
 * nested logs must end in reverse order, on the thread that made them.
 */
#include "creation_log.h"

namespace test_support {
namespace {

thread_local CreationLog* t_current = nullptr;

std::wstring class_of(const CREATESTRUCTW& create, HWND window)
{
    // lpszClass may be a class atom instead of a string pointer, and then the name is asked from
    // the window.
    if (!IS_INTRESOURCE(create.lpszClass))
        return create.lpszClass;
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

} // namespace

CreationLog::CreationLog()
    : m_hook(SetWindowsHookExW(WH_CBT, hook, nullptr, GetCurrentThreadId())), m_outer(t_current)
{
    t_current = this;
}

CreationLog::~CreationLog()
{
    UnhookWindowsHookEx(m_hook);
    t_current = m_outer;
}

const CreatedWindow* CreationLog::find(HWND parent, int id) const
{
    for (const CreatedWindow& w : m_windows)
        if (w.parent == parent && w.id == id)
            return &w;
    return nullptr;
}

LRESULT CALLBACK CreationLog::hook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && t_current) {
        const HWND window = reinterpret_cast<HWND>(wParam);
        const CREATESTRUCTW& create = *reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs;
        const bool child = (create.style & WS_CHILD) != 0;
        // hMenu holds the identifier only for child windows; for others it is a menu handle, so 0
        // is stored.
        t_current->m_windows.push_back({window, create.hwndParent, class_of(create, window),
                                        child ? static_cast<int>(reinterpret_cast<INT_PTR>(create.hMenu)) : 0,
                                        static_cast<DWORD>(create.style), create.dwExStyle});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace test_support

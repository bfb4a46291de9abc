// CreationLog: records the windows that the calling thread creates while it lives, with
// the class, identifier and styles asked for at creation (before a control adjusts them).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace test_support {

struct CreatedWindow {
    HWND handle;
    HWND parent;
    std::wstring className;
    int id;              // child windows only
    DWORD style;
    DWORD exStyle;
};

class CreationLog {
public:
    CreationLog();
    ~CreationLog();
    CreationLog(const CreationLog&) = delete;
    CreationLog& operator=(const CreationLog&) = delete;

    const std::vector<CreatedWindow>& windows() const { return m_windows; }
    // The first recorded child of `parent` with identifier `id`, or null.
    const CreatedWindow* find(HWND parent, int id) const;

private:
    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam);

    HHOOK m_hook = nullptr;
    CreationLog* m_outer = nullptr;
    std::vector<CreatedWindow> m_windows;
};

} // namespace test_support

// Small helpers of the framework's tests: plain windows that no object owns, message
// pumping, a module state of the test's own.
#pragma once
#include <afxwin.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform_test {

// A top-level or child window made directly with Win32; destroyed at the end of scope.
class PlainWindow {
public:
    explicit PlainWindow(const wchar_t* className = L"STATIC", DWORD style = WS_OVERLAPPEDWINDOW,
                         HWND parent = nullptr, int id = 0, const wchar_t* text = L"")
        : m_hWnd(::CreateWindowExW(0, className, text, style, 100, 100, 400, 300, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   ::GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~PlainWindow()
    {
        if (::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND get() const { return m_hWnd; }

private:
    HWND m_hWnd;
};

// Dispatches every message already waiting in the thread's queue.
inline void PumpPending()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A module state that is current for the test's scope; its instance and resource module
// are the test program's until the test changes them.
class OwnModuleState {
public:
    OwnModuleState() : m_switch(&state)
    {
        state.m_hCurrentInstanceHandle = ::GetModuleHandleW(nullptr);
        state.m_hCurrentResourceHandle = state.m_hCurrentInstanceHandle;
    }
    AFX_MODULE_STATE state;

private:
    AFX_MAINTAIN_STATE2 m_switch;
};

// A record of events, compared as a whole.
using Log = std::vector<std::string>;

// A visible pop-up that hosts the controls under test.
class ControlHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP | WS_VISIBLE, 10, 10,
                                    300, 200, nullptr, nullptr));
    }
    CWnd parent;
};

}  // namespace platform_test

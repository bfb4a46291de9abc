// TestParent: a visible top-level window that records its children's WM_COMMAND notifications.
#pragma once

#include <windows.h>

#include <optional>
#include <vector>

class TestParent {
public:
    struct Notification {
        WORD code;
        WORD id;
        DWORD time;  // GetTickCount when it arrived
    };

    // Transparent children that ask with WM_CTLCOLORSTATIC get a brush of `background`.
    explicit TestParent(COLORREF background);
    ~TestParent();
    TestParent(const TestParent&) = delete;
    TestParent& operator=(const TestParent&) = delete;

    HWND hwnd() const { return hwnd_; }
    const std::vector<Notification>& notifications() const { return notifications_; }
    std::optional<Notification> find(WORD code) const;

    // Pumps messages until a notification `code` has arrived or `timeout_ms` has passed.
    std::optional<Notification> wait_for(WORD code, DWORD timeout_ms);

private:
    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

    HWND hwnd_ = nullptr;
    HBRUSH brush_ = nullptr;
    std::vector<Notification> notifications_;
};

// Dispatches every message already queued for this thread.
void pump_messages();

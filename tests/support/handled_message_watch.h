// HandledMessageWatch: calls a function after each message sent to a window of this thread
// has been handled, with the window's answer, for as long as the watch lives. Tests use it
// to act at an event of the code under test (a first paint, an idle step) instead of at a
// timer tick.
#pragma once

#include <windows.h>

#include <functional>

namespace test_support {

class HandledMessageWatch {
public:
    using Handler = std::function<void(const CWPRETSTRUCT& message)>;

    // One watch at a time per process.
    explicit HandledMessageWatch(Handler handler);
    ~HandledMessageWatch();
    HandledMessageWatch(const HandledMessageWatch&) = delete;
    HandledMessageWatch& operator=(const HandledMessageWatch&) = delete;

private:
    static LRESULT CALLBACK after_message(int code, WPARAM wParam, LPARAM lParam);

    Handler m_handler;
    HHOOK m_hook = nullptr;
};

} // namespace test_support

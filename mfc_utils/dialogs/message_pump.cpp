#include "message_pump.h"

#include <windows.h>

namespace mfc_utils {
namespace {

// Per thread: each thread has its own queue, and a pump on one thread must not silence
// another's.
thread_local bool t_pumping = false;

class PumpGuard {
public:
    PumpGuard() { t_pumping = true; }
    ~PumpGuard() { t_pumping = false; }
    PumpGuard(const PumpGuard&) = delete;
    PumpGuard& operator=(const PumpGuard&) = delete;
};

} // namespace

void pump_pending_messages()
{
    // Without this a handler that reports progress from inside the pump would pump again,
    // take the next such message and recurse until the stack runs out.
    if (t_pumping)
        return;
    const PumpGuard guard;
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // PeekMessage keeps answering with a posted quit, so stop here.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

} // namespace mfc_utils

/*
 * Alternates between testing a condition and dispatching queued messages.
 */
#include "message_pump.h"

namespace test_support {

bool pump_until(const std::function<bool()>& done, DWORD watchdogMs)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        // Unsigned subtraction stays right when the tick count wraps.
        if (GetTickCount() - start >= watchdogMs)
            return false;
        // Wakes after 10 ms even without input, so done() is tested again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return true;
}

} // namespace test_support

// pump_until: waits for a state that the system brings about in its own time (input that
// the X server delivers, a window another thread shows), dispatching this thread's messages.
#pragma once

#include <windows.h>

#include <functional>

namespace test_support {

// A watchdog, not a delay: far longer than any machine needs, however busy.
constexpr DWORD kPumpWatchdogMs = 20000;

// Dispatches the thread's messages until `done()` holds or `watchdogMs` have passed, and
// returns whether it holds.
bool pump_until(const std::function<bool()>& done, DWORD watchdogMs = kPumpWatchdogMs);

} // namespace test_support

#include "message_pump.h"

#include <windows.h>

namespace mfc_utils {
namespace {

// Per thread: each thread has its own queue, and a pump on one thread must not silence
// another's.
thread_local int t_depth = 0;

// Deep enough for a few jobs started from handlers, each with a dialog of its own; a chain
// of handlers that each start one stops nesting here, well before the stack runs out.
constexpr int kMaxDepth = 8;

class DepthGuard {
public:
    DepthGuard() { ++t_depth; }
    ~DepthGuard() { --t_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

} // namespace

void pump_pending_messages()
{
    if (t_depth >= kMaxDepth)
        return;
    const DepthGuard guard;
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

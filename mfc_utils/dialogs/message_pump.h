// pump_pending_messages: the progress dialogs' way of keeping the thread responsive.
#pragma once

namespace mfc_utils {

// Dispatches every message waiting in the calling thread's queue, for every window of the
// thread, with no dialog keyboard handling. Calls nest only a few levels deep on a thread:
// deeper ones return at once and the outer calls go on with the queue. A quit message ends
// the pump and is posted again, so that the caller's own loop still sees it.
void pump_pending_messages();

} // namespace mfc_utils

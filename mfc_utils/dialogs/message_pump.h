// pump_pending_messages: the progress dialogs' way of keeping the thread responsive.
#pragma once

namespace mfc_utils {

// Dispatches every message waiting in the calling thread's queue, for every window of the
// thread, with no dialog keyboard handling. A call made while another one is dispatching
// on the same thread (a handler that reports progress) returns at once: the outer call
// goes on with the queue. A quit message ends the pump and is posted again, so that the
// caller's own loop still sees it.
void pump_pending_messages();

} // namespace mfc_utils

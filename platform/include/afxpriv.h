// WM_KICKIDLE: the message with which a modal loop offers its window idle time.
#pragma once

// Sent to a modal loop's window while the thread's queue is empty; wParam MSGF_DIALOGBOX,
// lParam the number of idle steps since the last message. A non-zero reply asks for
// another step.
#ifndef WM_KICKIDLE
#define WM_KICKIDLE 0x036A
#endif

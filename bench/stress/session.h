// The long modal session: a dialog holding the library's controls, driven with a stream of
// mouse moves, clicks, keys and paints from inside its own modal loop while the thread's
// windows, the framework's temporary wrappers and the heap are watched.
#pragma once

#include "figures.h"

class CWnd;

namespace stress {

struct SessionResult {
    long messages = 0;            // messages driven (a repaint of the dialog counts one)
    bool completed = false;       // the dialog ran them all and closed with OK
    Figures first;                // at the first tenth of the run, once everything was made
    Figures last;                 // at the end, inside the loop
    long peakTemporaries = 0;     // the most wrappers held at any idle moment
    unsigned long long peakHeapBytes = 0;
    long menuItems = 0;           // items of the context menus that the dialog built
};

SessionResult run_session(CWnd& parent, long messages);

}  // namespace stress

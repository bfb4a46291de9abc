// Figures: what the stress program watches for leaks, read all at once.
#pragma once

#include <windows.h>

#include <string>

namespace stress {

struct Figures {
    long gdiHeadroom = 0;          // GDI objects the process could still make
    long userHeadroom = 0;         // USER objects (windows, menus, ...) still to be had
    long windows = 0;              // windows of this thread, children included
    long temporaries = 0;          // the framework's temporary wrappers on this thread
    long hostObjects = 0;          // live objects of the host stand-in
    unsigned long long heapBytes = 0;

    // The handle headroom is the slow part (some 20 ms); the rest is cheap.
    static Figures measure(bool withHeadroom = true);
};

// What got lost between two readings, as a text; empty when nothing did. Headroom and
// counts must come back exactly; the heap may keep up to `heapSlack` bytes.
std::wstring losses(const Figures& before, const Figures& after, unsigned long long heapSlack);

}  // namespace stress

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

    // Which headroom to measure: GDI takes some 20 ms, USER a few seconds (every handle
    // made is a call to the window server). Unmeasured headroom reads 0.
    enum Headroom { no_headroom, gdi_only, gdi_and_user };
    static Figures measure(Headroom headroom = gdi_and_user);
};

// What got lost between two readings, as a text; empty when nothing did. Headroom and
// counts must come back exactly; the heap may keep up to `heapSlack` bytes.
std::wstring losses(const Figures& before, const Figures& after, unsigned long long heapSlack);

}  // namespace stress

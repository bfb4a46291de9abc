// Work on a tree, repeated to show that it gives back every GDI object it makes.
#pragma once

#include <functional>
#include <vector>

#include "tree_host.h"

namespace propitems_test {

struct GdiCycle {
    const char* name;
    std::function<void(TreeHost&)> run;
};

// Expects each cycle to leave the GDI headroom as it found it over five rounds. What the
// first uses make and keep (classes, shared fonts, the system's caches) is made first:
// every cycle runs once, then once more right after the handle table was full (the first
// to run then was seen to keep 3 to 6 objects more once, whichever it was).
void expect_cycles_keep_the_gdi_headroom(TreeHost& host, const std::vector<GdiCycle>& cycles);

} // namespace propitems_test

#include "gdi_cycles.h"

#include <gtest/gtest.h>

#include "process_figures.h"

namespace propitems_test {

void expect_cycles_keep_the_gdi_headroom(TreeHost& host, const std::vector<GdiCycle>& cycles)
{
    for (const GdiCycle& c : cycles)
        c.run(host);
    test_support::gdi_headroom();
    for (const GdiCycle& c : cycles)
        c.run(host);
    for (const GdiCycle& c : cycles) {
        SCOPED_TRACE(c.name);
        c.run(host);
        TreeHost::pump();
        const long before = test_support::gdi_headroom();
        for (int round = 0; round < 5; ++round)
            c.run(host);
        TreeHost::pump();
        EXPECT_EQ(before, test_support::gdi_headroom());
    }
}

} // namespace propitems_test

// Loading and freeing the library again and again leaves nothing of the framework behind.
#include <gtest/gtest.h>

#include "sibling_program.h"

TEST(LibraryReload, LoadingAndFreeingTheLibraryLeavesNoThreadLocalSlotTaken)
{
    // The program beside this one reports the slots it lost as its exit code; 200 cycles
    // show a leak of one slot per cycle plainly.
    EXPECT_EQ(0u, platform_test::RunSiblingProgram(L"platform_reload_host.exe", 40000, L"200"));
}

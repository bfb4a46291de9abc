// Loading and freeing the library again and again leaves nothing of the framework behind.
#include <gtest/gtest.h>

#include "sibling_program.h"

TEST(LibraryReload, LoadingAndFreeingTheLibraryLeavesNoThreadLocalSlotTaken)
{
    // The program beside this one reports the slots and GDI handles it lost as its exit
    // code; 200 cycles show a leak of one per cycle plainly. The USER handle table belongs
    // to the whole Wine session, which tests running beside this one use too: the stress
    // run, which runs alone, measures that.
    EXPECT_EQ(0u, platform_test::RunSiblingProgram(L"platform_reload_host.exe", 240000, L"200 nouser"));
}

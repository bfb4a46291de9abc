// Test entry: a COM apartment and the common controls for every test program; in 64-bit,
// memory above 4 GB.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <gtest/gtest.h>

#include "low_address_space.h"

int main(int argc, char** argv)
{
#if defined(_WIN64)
    test_support::reserve_low_address_space();
#endif
    ::testing::InitGoogleTest(&argc, argv);
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    OleInitialize(nullptr);
    const int result = RUN_ALL_TESTS();
    OleUninitialize();
    return result;
}

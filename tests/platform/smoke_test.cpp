/*
 * Checks that a program can call into the library and that a plain window can be created.
 */
#include <mfc_utils/mfc_utils.h>
#include <gtest/gtest.h>
MFC_UTILS_API int mfc_utils_smoke();
TEST(Smoke, Works) { EXPECT_EQ(42, mfc_utils_smoke()); HWND h = CreateWindowExW(0, L"STATIC", L"x", WS_OVERLAPPEDWINDOW|WS_VISIBLE, 0,0,100,100, nullptr, nullptr, nullptr, nullptr); EXPECT_NE(nullptr, h); DestroyWindow(h); }
TEST(Smoke, Second) { EXPECT_TRUE(true); }

// The shared test helpers on the message box: the watchdog and the import patch.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include <mfc_utils/mfc_utils.h>

#include "import_patch.h"
#include "modal_driver.h"

using test_support::ModalDriver;

// A box that ignores Esc and gets no click stays open: the watchdog ends it and the test
// that left it open fails instead of hanging.
TEST(TestSupport, WatchdogEndsAStuckBoxAndFails)
{
    int result = 0;
    std::size_t stepsRun = 0;
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver driver({[](HWND box) { test_support::post_key(box, VK_ESCAPE); }}, 500);
            result = driver.run([] { return mfc_utils::MessageBoxW(nullptr, L"Stuck", L"", MB_YESNO); });
            stepsRun = driver.steps_run();
        },
        "the watchdog ends it");
    EXPECT_EQ(ModalDriver::kWatchdogResult, result);
    EXPECT_EQ(1u, stepsRun);
}

namespace {

BOOL WINAPI silent_beep(UINT) { return TRUE; }

} // namespace

// The patch returns the real function and puts it back when it goes out of scope; a
// function that the module does not import is an error.
TEST(TestSupport, ImportPatchRestoresTheEntry)
{
    const HMODULE library = GetModuleHandleW(L"mfc_utils.dll");
    void* const real = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "MessageBeep"));
    {
        const auto patch = test_support::patch_import(library, "user32.dll", "MessageBeep",
                                                      reinterpret_cast<void*>(&silent_beep));
        EXPECT_EQ(real, patch.original());
        const auto nested = test_support::patch_import(library, "USER32.DLL", "MessageBeep", real);
        EXPECT_EQ(reinterpret_cast<void*>(&silent_beep), nested.original());
    }
    const auto again = test_support::patch_import(library, "user32.dll", "MessageBeep", real);
    EXPECT_EQ(real, again.original());
    EXPECT_THROW(test_support::patch_import(library, "user32.dll", "NoSuchFunction", real), std::runtime_error);
}

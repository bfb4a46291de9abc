// CWaitCursor ends its wait when an exception leaves its scope, nested or not.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform_test_util.h"

using platform_test::Log;
using platform_test::OwnModuleState;

namespace {

struct CountingApp : CWinApp {
    void DoWaitCursor(int nCode) override
    {
        // The code is 1 when a wait begins and -1 when one ends. The base class still has to run,
        // because it changes the cursor.
        log.push_back(std::to_string(nCode));
        CWinApp::DoWaitCursor(nCode);
    }
    Log log;
};

TEST(WaitCursor, EndsWhenAnExceptionLeavesItsScope)
{
    OwnModuleState own;
    CountingApp app;
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    ::SetCursor(arrow);
    EXPECT_THROW(
        {
            CWaitCursor outer;
            CWaitCursor inner;
            EXPECT_EQ(::LoadCursorW(nullptr, IDC_WAIT), ::GetCursor());
            throw std::runtime_error("step failed");
        },
        std::runtime_error);
    // Unwinding destroys both objects, so two ends answer the two beginnings, and the arrow set
    // before the waits is back afterwards.
    EXPECT_EQ((Log{"1", "1", "-1", "-1"}), app.log);
    EXPECT_EQ(arrow, ::GetCursor());
}

} // namespace

// Where activation goes when a progress dialog closes: back to its parent, not to another
// window of the desktop.
#include <gtest/gtest.h>

#include "progress_fixture.h"

using namespace progress_test;

TEST(ProgressActivation, ParentIsActiveAgainAfterDestruction)
{
    Window bystander;
    Window owner;
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "double dialog" : "single dialog");
        SetForegroundWindow(owner.hwnd());
        dispatch_pending_messages();
        ASSERT_EQ(owner.hwnd(), GetActiveWindow());
        std::unique_ptr<mfc_utils::ProgressDlg> dialog;
        if (multi)
            dialog = std::make_unique<mfc_utils::MultiProgressDlg>(owner.hwnd());
        else
            dialog = std::make_unique<mfc_utils::ProgressDlg>(owner.hwnd());
        EXPECT_EQ(owned_dialog(owner.hwnd()), GetActiveWindow());
        dialog.reset();
        dispatch_pending_messages();
        EXPECT_EQ(owner.hwnd(), GetActiveWindow());
    }
}

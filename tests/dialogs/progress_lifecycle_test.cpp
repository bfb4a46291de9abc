// Creation, the parent's enabled state, Cancel, destruction, and a dialog without window.
#include <gtest/gtest.h>

#include "progress_fixture.h"

using namespace progress_test;

namespace {

void expect_shown_over(HWND window, HWND owner)
{
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_EQ(owner, GetWindow(window, GW_OWNER));
    EXPECT_EQ(L"Progress", window_text(window));
}

} // namespace

// The parent is disabled while the dialog lives and enabled again afterwards, unless it
// was disabled already.
TEST(ProgressLifecycle, ParentDisabledWhileTheDialogLives)
{
    for (const bool startEnabled : {true, false}) {
        for (const bool multi : {false, true}) {
            SCOPED_TRACE(std::string(startEnabled ? "enabled" : "disabled") + " parent, " +
                         (multi ? "double" : "single") + " dialog");
            Window owner;
            EnableWindow(owner.hwnd(), startEnabled);
            if (multi) {
                auto opened = open<mfc_utils::MultiProgressDlg>(owner.hwnd());
                expect_shown_over(opened.window, owner.hwnd());
                EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
                opened.dialog.reset();
                EXPECT_FALSE(IsWindow(opened.window));
            } else {
                auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
                expect_shown_over(opened.window, owner.hwnd());
                EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
                opened.dialog.reset();
                EXPECT_FALSE(IsWindow(opened.window));
            }
            EXPECT_EQ(startEnabled, IsWindowEnabled(owner.hwnd()) != FALSE);
        }
    }
}

// The handle may come in a long. A second dialog over a parent that the first one disabled
// leaves it disabled when it goes.
TEST(ProgressLifecycle, ParentGivenAsLongUnderASecondDialog)
{
    Window owner;
    const long handle = static_cast<long>(reinterpret_cast<LONG_PTR>(owner.hwnd()));
    auto opened = open<mfc_utils::MultiProgressDlg>(reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle)));
    {
        test_support::CreationLog log;
        mfc_utils::ProgressDlg fromLong(handle);
        EXPECT_EQ(owner.hwnd(), GetWindow(first_dialog_window(log), GW_OWNER));
    }
    EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));   // the first dialog still keeps it disabled
}

// No parent, or a handle that names no window any more: the dialog is shown without an
// owner and works.
TEST(ProgressLifecycle, NullOrStaleParentShowsAnOwnerlessDialog)
{
    Window gone;
    const HWND stale = gone.hwnd();
    gone.destroy();
    for (const HWND parent : {HWND{nullptr}, stale}) {
        SCOPED_TRACE(parent == nullptr ? "null parent" : "stale parent");
        auto opened = open<mfc_utils::ProgressDlg>(parent);
        ASSERT_NE(nullptr, opened.window);
        EXPECT_TRUE(IsWindowVisible(opened.window));
        EXPECT_EQ(nullptr, GetWindow(opened.window, GW_OWNER));
        opened.dialog->range(0, 10);
        opened.dialog->position(4);
        EXPECT_EQ((BarState{0, 10, 4}), bar_state(opened.window, 8001));
    }
}

// Cancel (button or close box) sets the flag and hides the window; the window stays, the
// parent stays disabled (also one that was disabled before the dialog came), and later
// setters still work until the object is destroyed.
TEST(ProgressLifecycle, CancelHidesButKeepsTheWindow)
{
    struct Way { const char* what; void (*press)(HWND); };
    const Way ways[] = {
        {"Cancel button", [](HWND w) { PostMessageW(GetDlgItem(w, IDCANCEL), BM_CLICK, 0, 0); }},
        {"close box", [](HWND w) { PostMessageW(w, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const bool startEnabled : {true, false})
    for (const Way& way : ways) {
        SCOPED_TRACE(std::string(way.what) + (startEnabled ? ", enabled parent" : ", disabled parent"));
        Window owner;
        EnableWindow(owner.hwnd(), startEnabled);
        auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
        opened.dialog->range(0, 10);
        EXPECT_FALSE(opened.dialog->cancelled());
        way.press(opened.window);
        EXPECT_TRUE(opened.dialog->cancelled());   // it dispatched the posted press
        EXPECT_TRUE(IsWindow(opened.window));
        EXPECT_FALSE(IsWindowVisible(opened.window));
        EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));

        opened.dialog->position(6);
        opened.dialog->message(L"still counting");
        EXPECT_EQ(6, opened.dialog->position());
        EXPECT_EQ((BarState{0, 10, 6}), bar_state(opened.window, 8001));
        EXPECT_EQ(L"still counting", item_text(opened.window, 8003));
        EXPECT_TRUE(opened.dialog->cancelled());

        opened.dialog.reset();
        EXPECT_FALSE(IsWindow(opened.window));
        EXPECT_EQ(startEnabled, IsWindowEnabled(owner.hwnd()) != FALSE);
    }
}

TEST(ProgressLifecycle, TitleAndMessagesWriteTheirControls)
{
    Window owner;
    auto single = open<mfc_utils::ProgressDlg>(owner.hwnd());
    EXPECT_EQ(L"Processing. Pease wait ...", item_text(single.window, 8003));
    single.dialog->title(L"Exporting");
    single.dialog->message(L"Row 12");
    EXPECT_EQ(L"Exporting", window_text(single.window));
    EXPECT_EQ(L"Row 12", item_text(single.window, 8003));

    auto both = open<mfc_utils::MultiProgressDlg>(owner.hwnd());
    both.dialog->message(L"Layer 3: row 12");
    both.dialog->total_message(L"Layer 3 of 5");
    EXPECT_EQ(L"Layer 3: row 12", item_text(both.window, 8104));
    EXPECT_EQ(L"Layer 3 of 5", item_text(both.window, 8105));
}

// The template comes from the library's resource module, falling back on the library.
TEST(ProgressLifecycle, TemplatesComeFromTheResourceModule)
{
    Window owner;
    ResourceModule override(L"progress_override.dll");
    AFX_MODULE_STATE* const caller = AfxGetModuleState();
    auto single = open<mfc_utils::ProgressDlg>(owner.hwnd());
    auto both = open<mfc_utils::MultiProgressDlg>(owner.hwnd());
    EXPECT_EQ(L"Progression", window_text(single.window));
    EXPECT_EQ(L"Annuler", item_text(single.window, IDCANCEL));
    EXPECT_EQ(L"Progress", window_text(both.window));   // not in the override
    EXPECT_EQ(caller, AfxGetModuleState());
}

// When the owner goes first its dialog goes with it: from then on the setters store
// nothing, cancelled() is false, and destroying the object is harmless.
TEST(ProgressLifecycle, OwnerDestroyedFirstLeavesNoWindow)
{
    Window owner;
    auto opened = open<mfc_utils::MultiProgressDlg>(owner.hwnd());
    opened.dialog->range(0, 10);
    opened.dialog->total_range(0, 3);
    owner.destroy();
    ASSERT_FALSE(IsWindow(opened.window));

    opened.dialog->range(0, 50);
    opened.dialog->position(5);
    opened.dialog->total_position(2);
    EXPECT_EQ(0, opened.dialog->position());
    EXPECT_EQ(10, opened.dialog->max_position());
    EXPECT_EQ(0, opened.dialog->total_position());
    EXPECT_EQ(0, opened.dialog->total_max_position());
    EXPECT_FALSE(opened.dialog->cancelled());
    opened.dialog.reset();
}

// Templates that cannot be created: the constructor still dispatches pending messages;
// then no window, setters do nothing, getters give the initial values, nothing else is
// dispatched, and the parent is enabled again at destruction.
TEST(ProgressLifecycle, FailedCreationLeavesADialogWithoutWindow)
{
    Window owner;
    Window other;
    ResourceModule broken(L"progress_broken.dll");
    for (const bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "double dialog" : "single dialog");
        test_support::CreationLog log;
        const int before = other.received();
        other.post();
        std::unique_ptr<mfc_utils::ProgressDlg> dialog;
        if (multi)
            dialog = std::make_unique<mfc_utils::MultiProgressDlg>(owner.hwnd());
        else
            dialog = std::make_unique<mfc_utils::ProgressDlg>(owner.hwnd());
        EXPECT_EQ(nullptr, first_dialog_window(log));
        EXPECT_FALSE(IsWindowEnabled(owner.hwnd()));
        EXPECT_EQ(before + 1, other.received());
        other.post();

        dialog->range(10, 20);
        dialog->position(15);
        dialog->title(L"t");
        dialog->message(L"m");
        dialog->animation_type(mfc_utils::ProgressDlg::AnimationMapLayers);
        EXPECT_EQ(0, dialog->min_position());
        EXPECT_EQ(100, dialog->max_position());
        EXPECT_EQ(0, dialog->position());
        EXPECT_EQ(mfc_utils::ProgressDlg::AnimationMapLayers, dialog->animation_type());
        EXPECT_FALSE(dialog->cancelled());
        if (multi) {
            auto& both = static_cast<mfc_utils::MultiProgressDlg&>(*dialog);
            both.total_range(1, 2);
            both.total_position(2);
            both.total_message(L"m");
            EXPECT_EQ(0, both.total_min_position());
            EXPECT_EQ(0, both.total_max_position());
            EXPECT_EQ(0, both.total_position());
        }
        EXPECT_EQ(before + 1, other.received());
        dispatch_pending_messages();
        dialog.reset();
        EXPECT_TRUE(IsWindowEnabled(owner.hwnd()));
    }
}

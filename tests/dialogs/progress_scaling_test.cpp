// Range and position: the values kept in the caller's units and what each bar control is
// set to, read back from the control.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

#include "progress_fixture.h"

using namespace progress_test;

namespace {

// Each row gives every bar the same calls and holds two expectations: min, max and pos in the
// caller's units, and control as the bar itself reports it, which starts at 0 in every row. low
// and high are either both given or both left empty, because the test checks low alone before it
// reads the two.
struct ScalingCase {
    const char* what;
    std::optional<int> low, high;   // no range call when absent
    std::optional<int> set;         // no position call when absent
    int min, max, pos;              // stored
    BarState control;
};

const ScalingCase k_cases[] = {
    {"the control's own range until one is set", {}, {}, 150, 0, 100, 100, {0, 100, 100}},
    {"an empty range is one step", 0, 0, {}, 0, 1, 0, {0, 1, 0}},
    {"a reversed range is one step from the low end", 5, -5, 6, 5, 6, 6, {0, 1, 1}},
    {"a wide range is shown in 32767ths", 0, 100000, {}, 0, 100000, 0, {0, 32767, 0}},
    {"truncated toward zero", 0, 100000, 50000, 0, 100000, 50000, {0, 32767, 16383}},
    {"clamped to the maximum", 0, 100000, 200000, 0, 100000, 100000, {0, 32767, 32767}},
    {"a negative range counts from 0", -10, 10, 0, -10, 10, 0, {0, 20, 10}},
    {"clamped to the minimum", -10, 10, -50, -10, 10, -10, {0, 20, 0}},
    {"32767 wide is not scaled", 0, 32767, 32767, 0, 32767, 32767, {0, 32767, 32767}},
    {"32768 wide is scaled", 0, 32768, 16384, 0, 32768, 16384, {0, 32767, 16383}},
    // span * (32767.0 / span) is 32766.99... for this span: the full bar needs exact arithmetic
    {"full at the top of a scaled range", 0, 32979, 32979, 0, 32979, 32979, {0, 32767, 32767}},
    {"the widest range, middle", INT_MIN, INT_MAX, 0, INT_MIN, INT_MAX, 0, {0, 32767, 16383}},
    {"the widest range, a quarter", INT_MIN, INT_MAX, INT_MIN / 2, INT_MIN, INT_MAX, INT_MIN / 2, {0, 32767, 8191}},
    {"the widest range, top", INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MAX, INT_MAX, {0, 32767, 32767}},
    {"the widest range, bottom", INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MAX, INT_MIN, {0, 32767, 0}},
    {"half the int range above -1", -1, INT_MAX, INT_MAX, -1, INT_MAX, INT_MAX, {0, 32767, 32767}},
    {"one step at the lowest int", INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MIN + 1, INT_MIN + 1, {0, 1, 1}},
    {"one step ends at the highest int", INT_MAX, INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX, INT_MAX, {0, 1, 1}},
};

// One bar of one dialog, driven through its public setters and getters.
struct Bar {
    const char* name;
    int id;                 // the control
    // Selects the dialog class that the test opens for this bar.
    bool multi;
    std::function<void(mfc_utils::ProgressDlg&, int, int)> range;
    std::function<void(mfc_utils::ProgressDlg&, int)> position;
    std::function<BarState(const mfc_utils::ProgressDlg&)> stored;   // min, max, pos
};

// The cast is unchecked, so the object must really be a MultiProgressDlg. Only the total bar's
// functions come through here, and its row sets the multi flag.
mfc_utils::MultiProgressDlg& multi(mfc_utils::ProgressDlg& d) { return static_cast<mfc_utils::MultiProgressDlg&>(d); }
const mfc_utils::MultiProgressDlg& multi(const mfc_utils::ProgressDlg& d)
{
    return static_cast<const mfc_utils::MultiProgressDlg&>(d);
}

// The first two rows share their setters and getters but not the dialog class, so the same range()
// and position() calls must reach control 8001 in one dialog and 8102 in the other.
const Bar k_bars[] = {
    {"single dialog", 8001, false, [](auto& d, int l, int h) { d.range(l, h); },
     [](auto& d, int p) { d.position(p); },
     [](const auto& d) { return BarState{d.min_position(), d.max_position(), d.position()}; }},
    {"double dialog, main bar", 8102, true, [](auto& d, int l, int h) { d.range(l, h); },
     [](auto& d, int p) { d.position(p); },
     [](const auto& d) { return BarState{d.min_position(), d.max_position(), d.position()}; }},
    {"double dialog, total bar", 8103, true, [](auto& d, int l, int h) { multi(d).total_range(l, h); },
     [](auto& d, int p) { multi(d).total_position(p); },
     [](const auto& d) {
         return BarState{multi(d).total_min_position(), multi(d).total_max_position(), multi(d).total_position()};
     }},
};

} // namespace

TEST(ProgressScaling, StoredValuesAndControlForEveryBar)
{
    Window owner;
    for (const Bar& bar : k_bars) {
        for (const ScalingCase& c : k_cases) {
            SCOPED_TRACE(std::string(bar.name) + ": " + c.what);
            std::unique_ptr<mfc_utils::ProgressDlg> dialog;
            HWND window = nullptr;
            if (bar.multi) {
                auto opened = open<mfc_utils::MultiProgressDlg>(owner.hwnd());
                window = opened.window;
                // Moved out of the block because the window is destroyed with its dialog object,
                // and the checks below still read the control.
                dialog = std::move(opened.dialog);
            } else {
                auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
                window = opened.window;
                dialog = std::move(opened.dialog);
            }
            ASSERT_NE(nullptr, window);
            // The range goes first: setting it resets the position, and the position is clamped
            // against it.
            if (c.low)
                bar.range(*dialog, *c.low, *c.high);
            if (c.set)
                bar.position(*dialog, *c.set);
            EXPECT_EQ((BarState{c.min, c.max, c.pos}), bar.stored(*dialog));
            EXPECT_EQ(c.control, bar_state(window, bar.id));
        }
    }
}

// A new range takes the position back to its minimum, on the control too.
TEST(ProgressScaling, NewRangeResetsThePosition)
{
    Window owner;
    auto opened = open<mfc_utils::ProgressDlg>(owner.hwnd());
    opened.dialog->range(0, 10);
    opened.dialog->position(7);
    // The old position 7 also lies inside the new range, so clamping alone would keep it and the
    // bar would show 27 * 32767 / 100020, truncated to 8. Only a real reset gives -20 and 0.
    opened.dialog->range(-20, 100000);
    EXPECT_EQ(-20, opened.dialog->position());
    EXPECT_EQ((BarState{0, 32767, 0}), bar_state(opened.window, 8001));
}

// The two bars of the double dialog are independent.
TEST(ProgressScaling, TotalAndMainBarsAreIndependent)
{
    Window owner;
    auto opened = open<mfc_utils::MultiProgressDlg>(owner.hwnd());
    opened.dialog->total_range(0, 4);
    opened.dialog->total_position(3);
    // Set after the total bar already has its position, so a reset that reached the wrong bar
    // would show up as a lost 3.
    opened.dialog->range(0, 1000);
    opened.dialog->position(250);
    EXPECT_EQ((BarState{0, 4, 3}), bar_state(opened.window, 8103));
    EXPECT_EQ((BarState{0, 1000, 250}), bar_state(opened.window, 8102));
    EXPECT_EQ(3, opened.dialog->total_position());
    EXPECT_EQ(250, opened.dialog->position());
}

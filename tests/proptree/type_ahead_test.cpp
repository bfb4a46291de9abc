// Type-ahead: characters typed in the list window move the focus by the rows' labels, with
// the clock that measures the one-second pause in the test's hands.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tree_host.h"

using namespace proptree_test;
using test_support::same_sequence;

namespace {

// Types characters into a property tree's list window as WM_CHAR messages and checks which row has
// the focus afterwards. Time comes from g_now, which TypingTree resets and the tests move by hand,
// so pauses are exact to the millisecond and no test sleeps. TypingTree builds the rows, paints
// them and empties the record of messages, so what the parent holds later comes from the test's
// own steps. The tests cover typed sequences, display order with scrolling, and a tree that takes
// no input.
DWORD g_now = 0;
DWORD test_clock() { return g_now; }

// Shown: General, Alpha, beta, Bravo, apple, Style; Blue lies below the collapsed Style.
struct TypingTree {
    TypingTree()
    {
        g_now = 50000;
        host.tree.SetTypeAheadClock(&test_clock);
        CPropTreeItem* general = host.add(L"General", nullptr, true);
        for (const wchar_t* label : {L"Alpha", L"beta", L"Bravo", L"apple"})
            host.add(label, general);
        host.add(L"Blue", host.add(L"Style"));
        host.paint();
        // Drops what was recorded while the rows were added and painted, because the tests compare
        // the whole record with what typing alone should cause.
        host.parent.clear();
    }
    // The host is a member and outlives this body, so the tree still exists when the clock is
    // taken away from it.
    ~TypingTree() { host.tree.SetTypeAheadClock(nullptr); }

    void type(wchar_t ch) { ::SendMessageW(host.list(), WM_CHAR, ch, 1); }
    std::wstring focused()
    {
        CPropTreeItem* focus = host.tree.GetFocusedItem();
        return focus ? focus->GetLabelText() : L"(none)";
    }

    TreeHost host;
};

} // namespace

TEST(PropTreeTypeAhead, SequencesWithTheClockHeld)
{
    struct Key {
        DWORD after;        // milliseconds since the previous character
        wchar_t ch;
        // Label expected to have the focus once this character is handled, or (none) for no focus.
        const wchar_t* focus;
    };
    struct Case {
        const char* name;
        std::vector<Key> keys;
    } const cases[] = {
        {"a first character searches from the top", {{0, L'b', L"beta"}}},
        {"case is ignored", {{0, L'B', L"beta"}, {10, L'R', L"Bravo"}}},
        {"a repeated character steps through its rows and round",
         {{0, L'b', L"beta"}, {100, L'b', L"Bravo"}, {100, L'b', L"beta"}}},
        {"a longer text stays on the focused row while it matches",
         {{0, L'a', L"Alpha"}, {100, L'l', L"Alpha"}, {100, L'p', L"Alpha"}}},
        {"a second within the pause continues the text", {{0, L'b', L"beta"}, {1000, L'r', L"Bravo"}}},
        {"a longer pause starts again", {{0, L'b', L"beta"}, {1001, L'r', L"beta"}}},
        {"a new first character steps on from the focus", {{0, L'b', L"beta"}, {2000, L'a', L"apple"}}},
        {"no match leaves the focus", {{0, L'x', L"(none)"}, {1500, L'b', L"beta"}, {10, L'x', L"beta"}}},
        {"rows below a collapsed row are not reached", {{0, L'b', L"beta"}, {10, L'l', L"beta"}}},
        {"control characters are the keys' business",
         {{0, L'\r', L"(none)"}, {10, L'\b', L"(none)"}, {10, L'\t', L"(none)"}, {10, 0x1B, L"(none)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree for each case, so no typed text, focus or recorded message carries over.
        TypingTree t;
        std::vector<test_support::RecordedMessage> expected;
        CPropTreeItem* before = nullptr;
        for (const Key& key : c.keys) {
            // Time moves before the character is sent. At 1000 ms after b, r makes "br" and finds
            // Bravo; at 1001 ms r stands alone, matches no row and leaves beta.
            g_now += key.after;
            t.type(key.ch);
            EXPECT_EQ(std::wstring(key.focus), t.focused()) << "after " << static_cast<int>(key.ch);
            CPropTreeItem* focus = t.host.tree.GetFocusedItem();
            // A character that leaves the focus where it was must send nothing: a, l, p all stay
            // on Alpha, so one message is expected for the three.
            if (focus != before)
                expected.push_back(note(PTREEN_FOCUSCHANGED, focus));
            if (focus) {
                EXPECT_TRUE(focus->IsSelected());
            }
            before = focus;
        }
        EXPECT_TRUE(same_sequence(expected, t.host.messages()));
    }
}

TEST(PropTreeTypeAhead, FollowsTheDisplayOrderAndScrollsTheRowIntoView)
{
    TypingTree t;
    CPropTreeItem* more = t.host.add(L"More", nullptr, true);
    for (int i = 0; i < 20; ++i)
        t.host.add((L"row " + std::to_wstring(i)).c_str(), more);
    t.host.add(L"Zulu", more);
    t.host.paint();
    t.type(L'z');
    ASSERT_EQ(L"Zulu", t.focused());
    RECT client;
    ::GetClientRect(t.host.list(), &client);
    // Taking the scroll origin off the row's location gives its top edge within the window.
    const long top = t.host.tree.GetFocusedItem()->GetLocation().y - t.host.tree.GetOrigin().y;
    EXPECT_GE(top, 0);
    EXPECT_LE(top + 21, client.bottom) << "scrolled into view";

    t.host.tree.SetAlphabetic(true);
    // Longer than the pause, so b begins a new text. The search goes round from Zulu, the last
    // label, and meets beta first.
    g_now += 5000;
    t.type(L'b');
    EXPECT_EQ(L"beta", t.focused()) << "alphabetical: Alpha, apple, beta, Blue, Bravo, ...";
    g_now += 10;
    t.type(L'b');
    EXPECT_EQ(L"Blue", t.focused()) << "the hidden heading no longer hides its rows";
}

TEST(PropTreeTypeAhead, ADisabledTreeIgnoresTyping)
{
    TypingTree t;
    t.host.tree.EnableWindow(FALSE);
    t.type(L'b');
    EXPECT_EQ(L"(none)", t.focused());
    // Enabled again first, so that the next character tests DisableInput by itself.
    t.host.tree.EnableWindow(TRUE);
    t.host.tree.DisableInput(TRUE);
    t.type(L'b');
    EXPECT_EQ(L"(none)", t.focused());
    t.host.tree.DisableInput(FALSE);
    EXPECT_TRUE(t.host.messages().empty());
}

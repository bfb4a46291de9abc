// The display order from an accessibility client's side: a caller's change of order,
// filter or expansion raises one reorder event, and the children are the rows shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "a11y_events.h"
#include "a11y_host.h"

using namespace a11y_test;

TEST(PropTreeOrderAccessible, OneReorderEventAndTheShownRowsAsChildren)
{
    using Names = std::vector<std::wstring>;
    struct Case {
        const char* name;
        void (*act)(A11yTree& host);
        std::vector<Event> events;
        Names children;
    } const cases[] = {
        {"a filter that opens a collapsed heading", [](A11yTree& h) { h.tree.SetFilter(L"wid"); },
         {{EVENT_OBJECT_REORDER, L"self"}}, {L"Style", L"Width"}},
        {"the same filter again changes nothing",
         [](A11yTree& h) {
             h.tree.SetFilter(L"wid");
             h.tree.SetFilter(L"wid");
         },
         {{EVENT_OBJECT_REORDER, L"self"}}, {L"Style", L"Width"}},
        {"a filter that leaves nothing", [](A11yTree& h) { h.tree.SetFilter(L"zzz"); },
         {{EVENT_OBJECT_REORDER, L"self"}}, {}},
        {"alphabetical order", [](A11yTree& h) { h.tree.SetAlphabetic(true); },
         {{EVENT_OBJECT_REORDER, L"self"}},
         {L"Area", L"Fill", L"Name", L"Password", L"Position", L"Visible", L"Width"}},
        {"expand all", [](A11yTree& h) { h.tree.ExpandAll(); }, {{EVENT_OBJECT_REORDER, L"self"}},
         {L"General", L"Name", L"Password", L"Visible", L"Area", L"Position", L"X", L"Fill", L"Style", L"Width"}},
        {"collapse all", [](A11yTree& h) { h.tree.CollapseAll(); }, {{EVENT_OBJECT_REORDER, L"self"}},
         {L"General", L"Style"}},
        {"the focused row filtered out: the focus moves to the first shown row",
         [](A11yTree& h) {
             SetFocus(h.list());
             h.click(60, 2 * k_rowHeight + 10);   // Password
             A11yTree::pump();
             h.tree.SetFilter(L"wid");
         },
         {{EVENT_OBJECT_FOCUS, L"Password"}, {EVENT_OBJECT_REORDER, L"self"}, {EVENT_OBJECT_FOCUS, L"Style"}},
         {L"Style", L"Width"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        A11yTree host;
        Ref<IAccessible> acc(host.object());
        EventLog log(host);
        c.act(host);
        const std::vector<Event>& actual = log.events();
        EXPECT_EQ(c.events, actual) << side_by_side(c.events, actual);
        EXPECT_EQ(c.children, child_names(acc.get()));
        long count = -1;
        EXPECT_EQ(S_OK, acc->get_accChildCount(&count));
        EXPECT_EQ(static_cast<long>(c.children.size()), count);
    }
}

// A row the filter or the order leaves out is no child: it says it is not shown, and the
// navigation from the list's ends finds the rows shown there.
TEST(PropTreeOrderAccessible, ARowLeftOutIsNoChild)
{
    A11yTree host;
    Ref<IAccessible> acc(host.object());
    const long password = id_named(acc.get(), L"Password");
    const long general = id_named(acc.get(), L"General");
    const long style = id_named(acc.get(), L"Style");
    ASSERT_NE(0, password);
    ASSERT_NE(0, general);
    ASSERT_NE(0, style);

    host.tree.SetFilter(L"wid");
    std::vector<long> ids = children(acc.get());
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), password));
    EXPECT_TRUE(state_of(acc.get(), password) & STATE_SYSTEM_INVISIBLE);
    EXPECT_FALSE(state_of(acc.get(), style) & STATE_SYSTEM_INVISIBLE);

    host.tree.SetAlphabetic(true);
    ids = children(acc.get());
    EXPECT_EQ(ids.end(), std::find(ids.begin(), ids.end(), style)) << "a heading in alphabetical order";
    EXPECT_TRUE(state_of(acc.get(), style) & STATE_SYSTEM_INVISIBLE);
    host.tree.SetFilter(nullptr);
    for (const auto& [direction, expected] : {std::pair{NAVDIR_FIRSTCHILD, L"Area"}, {NAVDIR_LASTCHILD, L"Width"}}) {
        VARIANT to{};
        EXPECT_EQ(S_OK, acc->accNavigate(direction, self(), &to));
        EXPECT_EQ(std::wstring(expected), describe(acc.get(), to));
        VariantClear(&to);
    }
}

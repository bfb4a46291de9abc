// The records-count static: texts by table kind and counts, the calls it makes in order,
// and what it keeps when the host fails.
#include <locale>
#include <mfc_utils/mfc_utils.h>
#include <mfc_utils/frame/text_conversion.h>

#include "host_fixture.h"
#include "translation_override.h"

namespace {

using namespace esriCarto;
namespace standin = host_standin;

// A records-count static on a hidden top-level window of the test.
class RecordsCount : public host_fixture {
protected:
    // The base set-up runs first and its tear-down last, so the parent window and the control
    // exist only between the two.
    void SetUp() override
    {
        host_fixture::SetUp();
        // Without WS_VISIBLE the parent never shows on screen. It is needed because the control is
        // created with WS_CHILD, and a child window must have a parent.
        m_parent = ::CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 300, 100, nullptr, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
        // FromHandle only lends a CWnd for the raw handle, so TearDown still has to destroy
        // m_parent itself. If creation fails here, the test body is skipped, but TearDown runs.
        ASSERT_TRUE(m_count.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 20), CWnd::FromHandle(m_parent)));
    }
    void TearDown() override
    {
        // The child goes before its parent, because destroying the parent would take the child
        // window with it.
        m_count.DestroyWindow();
        ::DestroyWindow(m_parent);
        host_fixture::TearDown();
    }

    // Reads the text back from the window, so the tests see what was really put there, not what
    // the control may remember.
    std::wstring text() const
    {
        CString text;
        m_count.GetWindowText(text);
        return static_cast<const wchar_t*>(text);
    }

    HWND m_parent = nullptr;
    mfc_utils::CRecordsCount m_count;
};

IAttributeTablePtr layer(const standin::table_setup& setup)
{
    return held<IAttributeTablePtr>(standin::new_attribute_table(setup));
}

// The base setup for the cases. The helpers below change one flag each and leave the fields not
// named here at their defaults.
standin::table_setup feature_class(long rows, long selected)
{
    standin::table_setup setup;
    setup.feature_class = true;
    setup.rows = rows;
    setup.selected = selected;
    return setup;
}

// Built from feature_class so that the two kinds differ in the flag alone.
standin::table_setup plain_table(long rows, long selected)
{
    standin::table_setup setup = feature_class(rows, selected);
    setup.feature_class = false;
    return setup;
}

// The setup comes in by value, so helpers can be wrapped around one another without changing the
// caller's copy.
standin::table_setup without_selection(standin::table_setup setup)
{
    setup.selection = false;
    return setup;
}

// Unlike without_selection, this leaves the selection interface in place and makes the set it
// hands out null.
standin::table_setup with_null_set(standin::table_setup setup)
{
    setup.selection_set = false;
    return setup;
}

standin::table_setup with_null_table(standin::table_setup setup)
{
    setup.table = false;
    return setup;
}

// Digits grouped in threes with a comma, as a caller's locale might have them.
struct grouping_punct : std::numpunct<char> {
    char do_thousands_sep() const override { return ','; }
    // One character of value 3, and the last group size repeats, so 1234567 would come out as
    // 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST_F(RecordsCount, TextNamesTheCountsAndTheNounByKindAndSelection)
{
    // The selected count alone picks singular or plural: 1/120 gives "feature", while 0/3 gives
    // "features". A null table reads "records" even when the setup asks for a feature class, as
    // there is nothing left to tell the kind from.
    const struct {
        const char* name;
        standin::table_setup setup;
        const wchar_t* text;
        long total;
        long selected;
    } cases[] = {
        {"one feature", feature_class(120, 1), L"(1/120 feature selected)", 120, 1},
        {"several features", feature_class(120, 7), L"(7/120 features selected)", 120, 7},
        {"no feature", feature_class(3, 0), L"(0/3 features selected)", 3, 0},
        {"one record of one", plain_table(1, 1), L"(1/1 record selected)", 1, 1},
        {"no record", plain_table(35, 0), L"(0/35 records selected)", 35, 0},
        {"no selection interface", without_selection(feature_class(10, 4)), L"(0/10 features selected)", 10, 0},
        {"null selection set", with_null_set(plain_table(10, 4)), L"(0/10 records selected)", 10, 0},
        {"null table", with_null_table(feature_class(10, 4)), L"(0/0 records selected)", 0, 0},
        {"empty table, selection not asked", feature_class(0, 1), L"(0/0 features selected)", 0, 0},
        {"negative row count, selection not asked", plain_table(-1, 1), L"(0/-1 records selected)", -1, 0},
        {"large counts, no grouping", feature_class(1234567, 1000000), L"(1000000/1234567 features selected)",
         1234567, 1000000},
    };
    for (const auto& c : cases) {
        const IAttributeTablePtr table = layer(c.setup);
        // Counted once the table exists, so that only references taken by the call under test can
        // change the number.
        const long before = settled_references();
        m_count.attribute_table(table);
        EXPECT_EQ(text(), c.text) << c.name;
        EXPECT_EQ(m_count.total_records(), c.total) << c.name;
        EXPECT_EQ(m_count.selected_records(), c.selected) << c.name;
        // The table is still alive here, so a control that kept a pointer to it would show up as
        // an extra reference.
        EXPECT_EQ(settled_references(), before) << c.name;
    }
    // A null pointer is accepted and counts as an empty table. The case before left 1000000 of
    // 1234567, so the zeros show that old counts are overwritten.
    m_count.attribute_table(IAttributeTablePtr());
    EXPECT_EQ(text(), L"(0/0 records selected)");
    EXPECT_EQ(m_count.total_records(), 0);
    EXPECT_EQ(m_count.selected_records(), 0);
}

TEST_F(RecordsCount, AsksTheHostInOrderAndTheSelectionOnlyOfRows)
{
    using standin::call;
    const IID attribute_table = __uuidof(IAttributeTable), table_iid = __uuidof(ITable),
              feature = __uuidof(IFeatureClass), selection = __uuidof(ITableSelection),
              selection_set = __uuidof(ISelectionSet);
    const struct {
        const char* name;
        standin::table_setup setup;
        // Each entry gives the object, the interface and the slot called, where slot 0 is a
        // request for that interface. With no rows the list ends at the row count.
        std::vector<call> expected;
    } cases[] = {
        {"rows and a selection", feature_class(120, 7),
         {{L"layer", attribute_table, 3}, {L"table", feature, 0}, {L"table", table_iid, 22},
          {L"layer", selection, 0}, {L"layer", selection, 3}, {L"selection set", selection_set, 6}}},
        {"no rows", feature_class(0, 7),
         {{L"layer", attribute_table, 3}, {L"table", feature, 0}, {L"table", table_iid, 22}}},
    };
    for (const auto& c : cases) {
        const IAttributeTablePtr table = layer(c.setup);
        // Cleared after the table is made, so requests from building it do not count.
        standin::clear_calls();
        m_count.attribute_table(table);
        const std::vector<call> made = standin::calls();
        bool same = made.size() == c.expected.size();
        // A difference in length leaves the flag false and skips the loop, so the index stays
        // within both lists.
        for (size_t i = 0; same && i < made.size(); ++i)
            same = made[i].object == c.expected[i].object && made[i].iid == c.expected[i].iid &&
                   made[i].slot == c.expected[i].slot;
        EXPECT_TRUE(same) << c.name << "\nexpected:" << describe(c.expected) << "\nmade:" << describe(made);
    }
}

TEST_F(RecordsCount, FailureRaisesKeepsTheCountsReadAndTheText)
{
    IErrorInfo* error = standin::new_error_info(L"table locked");
    const struct {
        const char* name;
        IID iid;
        unsigned slot;        // 0: the request for `iid` fails
        long total;           // what total_records keeps
        // Expected only where a method call fails. A refused interface request carries no error
        // object.
        bool error_object;
    } cases[] = {
        {"table getter", __uuidof(IAttributeTable), 3, 0, true},
        {"feature-class request", __uuidof(IFeatureClass), 0, 0, false},
        {"row count", __uuidof(ITable), 22, 0, true},
        {"selection request", __uuidof(ITableSelection), 0, 120, false},
        {"selection getter", __uuidof(ITableSelection), 3, 120, true},
        {"selection count", __uuidof(ISelectionSet), 6, 120, true},
    };
    const IAttributeTablePtr good = layer(plain_table(5, 2));
    const IAttributeTablePtr failing = layer(feature_class(120, 7));
    for (const auto& c : cases) {
        for (const bool reported : {true, false}) {
            standin::reset();
            // Puts known values in place first. If the selection count then fails, the total has
            // moved from 5 to 120 and the selected count from 2 to 0, while the text still says
            // 2/5.
            m_count.attribute_table(good);
            ASSERT_EQ(text(), L"(2/5 records selected)");
            if (c.slot == 0)
                standin::fail_query(c.iid, E_ACCESSDENIED);
            else
                standin::fail_call(c.iid, c.slot, E_ACCESSDENIED, error);
            // Errors are reported for the failing interface only, or for another one.
            standin::report_errors(standin::error_support::one_interface,
                                   reported ? c.iid : __uuidof(IFeatureClass));
            // Taken after the failure is planned, since the plan may itself hold the error object.
            const long before = settled_references();
            const com_outcome outcome = com_outcome_of([&] { m_count.attribute_table(failing); });
            EXPECT_EQ(outcome.hr, E_ACCESSDENIED) << c.name;
            EXPECT_EQ(outcome.error_object, c.error_object && reported) << c.name << (reported ? "" : ", other interface");
            EXPECT_EQ(m_count.total_records(), c.total) << c.name;
            EXPECT_EQ(m_count.selected_records(), 0) << c.name;
            EXPECT_EQ(text(), L"(2/5 records selected)") << c.name;
            EXPECT_EQ(settled_references(), before) << c.name;
        }
    }
    // Drops the planned failure's hold before the test gives up its own reference.
    standin::reset();
    error->Release();
}

TEST_F(RecordsCount, CountsAreWrittenWithoutTheCallersDigitGrouping)
{
    // The locale owns the facet and deletes it, so there is no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new grouping_punct));
    m_count.attribute_table(layer(feature_class(1234567, 2)));
    // Put back before the check, so that later output is not grouped.
    std::locale::global(previous);
    EXPECT_EQ(text(), L"(2/1234567 features selected)");
}

TEST_F(RecordsCount, TranslatedFormatIsUsed)
{
    // The test translation's format puts a second argument first; the library gives one.
    translation_override french;
    m_count.attribute_table(layer(plain_table(35, 0)));
    EXPECT_EQ(m_count.total_records(), 35);
    // Only the noun is looked for, since the rest of the text depends on the argument that is not
    // given.
    EXPECT_NE(text().find(L"records s\u00e9lectionn\u00e9s"), std::wstring::npos) << utils::to_ansi_string(text());
}

TEST(RecordsCountWithoutWindow, OnlyCounts)
{
    // No fixture is used here, so the test resets the host itself.
    host_standin::reset();
    mfc_utils::CRecordsCount count;
    EXPECT_EQ(count.total_records(), 0);
    EXPECT_EQ(count.selected_records(), 0);
    // The counts are stored without a window to write to, and none is created on the way.
    count.attribute_table(layer(feature_class(9, 3)));
    EXPECT_EQ(count.total_records(), 9);
    EXPECT_EQ(count.selected_records(), 3);
    EXPECT_EQ(count.GetSafeHwnd(), nullptr);
}

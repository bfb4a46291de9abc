// Unit objects: codes and names to host units and back, spatial-reference units, and the
// references and errors of every path.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <mfc_utils/mfc_utils.h>
#include <mfc_utils/frame/text_conversion.h>

#include "host_fixture.h"
#include "double_bits.h"
#include "translation_override.h"

namespace {

using namespace esriGeometry;
using esriSystem::esriUnits;
namespace standin = host_standin;

using test_support::bits_of;
using test_support::from_bits;

// Kept as bit patterns because sizes are compared to the last bit, and a decimal literal could
// round to a neighbouring double.
constexpr uint64_t points_bits = 0x3F3709310128CBDB;
constexpr uint64_t radians_per_degree_bits = 0x3F91DF46A2529D39;

// Lets the tests pass numbers that no enumerator has, such as 13 or -1.
esriUnits code(int value)
{
    return static_cast<esriUnits>(value);
}

// Gives a marker text when nothing is thrown, so a missing exception shows as a failed comparison.
// Exceptions of other types pass through to the test.
std::string runtime_error_message(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "<no std::runtime_error>";
}

// Constructing the smart pointer asks the unit for the interface. A unit without it gives null,
// while any other failure raises a COM error.
bool is_angular(const IUnitPtr& unit)
{
    return IAngularUnitPtr(unit) != nullptr;
}

bool is_linear(const IUnitPtr& unit)
{
    return ILinearUnitPtr(unit) != nullptr;
}

using UnitsGettype = host_fixture;
using CreateUnit = host_fixture;
using SpatialReferenceUnits = host_fixture;

} // namespace

TEST_F(UnitsGettype, TellsTheCodeBySizeForLinearUnitsAndAlways11ForAngular)
{
    const struct {
        const char* name;
        bool angular;
        // Metres per unit for a linear unit. For an angular unit the size plays no part in the
        // answer.
        double size;
        // Linear sizes must match the library's table exactly, and 0 means no match. 1609.3472
        // gives 5, while 1609.344, smaller by 0.0032, gives 0, as does the next double above 1.0.
        // An angular unit of size 1.0 gives 11 and not 9, so the kind is decided before the size
        // is looked at.
        int expected;
    } cases[] = {
        {"linear 1 m is metres, not degrees", false, 1.0, 9},
        {"linear of the stored points size", false, from_bits(points_bits), 2},
        {"linear of the double nearest 0.0003515", false, 0.0003515, 0},
        {"linear 1609.3472 m is miles", false, 1609.3472, 5},
        {"linear 1609.344 m is no table unit", false, 1609.344, 0},
        {"linear one bit above 1 m", false, from_bits(bits_of(1.0) + 1), 0},
        {"linear 0 m", false, 0.0, 0},
        {"angular of one degree", true, from_bits(radians_per_degree_bits), 11},
        {"angular of any size", true, 1.0, 11},
    };
    for (const auto& c : cases) {
        const IUnitPtr unit = held<IUnitPtr>(c.angular ? standin::new_angular_unit(L"u", c.size)
                                                       : standin::new_linear_unit(L"u", c.size));
        // Counted with the unit already held, so an interface pointer left unreleased by the call
        // would show.
        const long before = settled_references();
        EXPECT_EQ(utils::units_gettype(unit), c.expected) << c.name;
        EXPECT_EQ(settled_references(), before) << c.name;
    }
    // A null unit gives the unknown code and raises nothing.
    EXPECT_EQ(utils::units_gettype(nullptr), 0);
}

TEST_F(UnitsGettype, UnitWithoutEitherKindIsUnknown)
{
    // Size 1.0 would otherwise give 9, so the 0 below can only come from the refused interface.
    // The unit is made before the refusal is planned, so making it is not affected.
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"u", 1.0));
    standin::fail_query(__uuidof(ILinearUnit), E_NOINTERFACE);
    const long before = settled_references();
    EXPECT_EQ(utils::units_gettype(unit), 0);
    EXPECT_EQ(settled_references(), before);
}

// The getter is called through the linear-unit interface; the error object is taken when
// the unit reports errors for IUnit.
TEST_F(UnitsGettype, FailingGetterRaisesWithTheErrorObjectReportedForIUnit)
{
    const struct {
        const char* name;
        standin::error_support support;
        // Only read when one interface reports errors. The other rows fill it with GUID_NULL.
        IID reporting;
        bool error_object;
    } cases[] = {
        {"every interface", standin::error_support::every_interface, GUID_NULL, true},
        {"IUnit only", standin::error_support::one_interface, __uuidof(IUnit), true},
        {"the linear-unit interface only", standin::error_support::one_interface, __uuidof(ILinearUnit), false},
        {"no ISupportErrorInfo", standin::error_support::absent, GUID_NULL, false},
    };
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"u", 1.0));
    IErrorInfo* error = standin::new_error_info(L"size unreadable");
    // Makes the size getter fail. The angular request still gets its normal answer of no such
    // interface, so the library goes on to the linear one and reaches this call.
    standin::fail_call(__uuidof(ILinearUnit), 8, E_ACCESSDENIED, error);
    const long before = settled_references();
    for (const auto& c : cases) {
        standin::report_errors(c.support, c.reporting);
        const com_outcome outcome = com_outcome_of([&] { utils::units_gettype(unit); });
        // The same code is raised in every row: error reporting decides only whether the error
        // object comes along, not whether the call fails.
        EXPECT_EQ(outcome.hr, E_ACCESSDENIED) << c.name;
        EXPECT_EQ(outcome.error_object, c.error_object) << c.name;
        EXPECT_EQ(outcome.description, c.error_object ? L"size unreadable" : L"") << c.name;
        EXPECT_EQ(settled_references(), before) << c.name;
    }
    error->Release();
}

TEST_F(UnitsGettype, FailedInterfaceRequestRaisesWithoutErrorObject)
{
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"u", 1.0));
    // E_NOINTERFACE would only mean that the unit is of another kind. E_UNEXPECTED is a real
    // failure and has to be raised, whichever of the two requests meets it.
    for (const IID& iid : {__uuidof(IAngularUnit), __uuidof(ILinearUnit)}) {
        // Clears the refusal of the round before. Otherwise the second round would already stop at
        // the angular request and never test the linear one.
        standin::reset();
        standin::fail_query(iid, E_UNEXPECTED);
        const long before = settled_references();
        const com_outcome outcome = com_outcome_of([&] { utils::units_gettype(unit); });
        EXPECT_EQ(outcome.hr, E_UNEXPECTED);
        EXPECT_FALSE(outcome.error_object);
        EXPECT_EQ(settled_references(), before);
    }
}

TEST_F(CreateUnit, EveryCodeMakesARunningUnitThatReadsBackExactly)
{
    // Covers codes 1 to 12. Code 0 and the codes outside the range have tests of their own.
    for (int value = 1; value <= 12; ++value) {
        // Counted outside the inner block, so that after the block ends the comparison shows
        // whether releasing the result destroyed the unit.
        const long live = standin::live_objects();
        {
            const IUnitPtr unit = utils::create_unit(code(value));
            ASSERT_NE(unit, nullptr) << "code " << value;
            const standin::unit_state state = standin::state_of(unit);
            EXPECT_EQ(state.define_calls, 1u) << "code " << value;
            EXPECT_EQ(state.name, utils::units_description(code(value))) << "code " << value;
            // The optional tells a null string from an empty one, so passing null for any of the
            // three texts would fail this check.
            const std::vector<std::optional<std::wstring>> empty_texts(3, std::wstring());
            EXPECT_EQ(state.texts, empty_texts) << "three empty, non-null strings; code " << value;
            // Code 11 is an angular unit, so its size is an angle and is compared with the radians
            // constant. The other codes are lengths and take the library's own metres per unit.
            const uint64_t size = value == 11 ? radians_per_degree_bits : bits_of(utils::meters_per_unit(code(value)));
            EXPECT_EQ(bits_of(state.size), size) << "code " << value;
            EXPECT_TRUE(state.running) << "code " << value;
            EXPECT_EQ(is_angular(unit), value == 11) << "code " << value;
            EXPECT_EQ(is_linear(unit), value != 11) << "code " << value;
            // Closes the circle from code to unit to code. It depends on the exact size checked
            // above, since a linear size one bit off would read back as 0.
            EXPECT_EQ(utils::units_gettype(unit), value) << "code " << value;
            // The interface pointers taken by the checks above are temporary and gone by now, so a
            // count above 1 would mean that create_unit kept or leaked a reference.
            EXPECT_EQ(standin::references(unit), 1u) << "only the result holds it; code " << value;
        }
        EXPECT_EQ(standin::live_objects(), live) << "code " << value;
    }
}

TEST_F(CreateUnit, EveryNameMakesTheUnitOfItsCode)
{
    for (int value = 1; value <= 12; ++value) {
        // The name comes from the library itself, so the loop checks that naming and look-up
        // agree, whatever the names are.
        const std::wstring name = utils::units_description(code(value));
        const IUnitPtr by_name = utils::create_unit(name);
        const IUnitPtr by_code = utils::create_unit(code(value));
        const standin::unit_state a = standin::state_of(by_name), b = standin::state_of(by_code);
        EXPECT_EQ(a.name, b.name) << "code " << value;
        EXPECT_EQ(a.texts, b.texts) << "code " << value;
        EXPECT_EQ(bits_of(a.size), bits_of(b.size)) << "code " << value;
        // The kind has to follow from the name as well: only the name of code 11 may give an
        // angular unit.
        EXPECT_EQ(is_angular(by_name), value == 11) << "code " << value;
    }
    // A fixed name, because the loop takes its names from the library and would not notice if the
    // text itself changed.
    EXPECT_EQ(standin::state_of(utils::create_unit(L"Degrees")).name, L"Degrees");
}

// The host's calls in order: created, put in the running state, asked for its definition,
// defined, and only then asked for IUnit (an angular unit by way of its angular interface).
// Requests the COM run time makes on its own are left out.
TEST_F(CreateUnit, MakesEachUnitWithTheHostsCallsInOrder)
{
    using standin::call;
    // In these lists slot 3 of IClassFactory is CreateInstance and slot 4 of IRunnableObject is
    // Run. Slot 0 stands for an interface request, as in the recorded calls.
    const IID factory = IID_IClassFactory, runnable = IID_IRunnableObject, unit = __uuidof(IUnit);
    const IID linear_definition = __uuidof(ILinearUnitDefinition);
    const IID angular_definition = __uuidof(IAngularUnitDefinition), angular = __uuidof(IAngularUnit);
    const std::vector<call> linear_calls = {
        {L"class factory", factory, 3},           {L"linear unit", runnable, 4},
        {L"linear unit", linear_definition, 0},   {L"linear unit", linear_definition, 3},
        {L"linear unit", unit, 0}};
    // One entry longer than the linear list: the angular interface is requested first and IUnit is
    // then asked of it.
    const std::vector<call> angular_calls = {
        {L"class factory", factory, 3},           {L"angular unit", runnable, 4},
        {L"angular unit", angular_definition, 0}, {L"angular unit", angular_definition, 3},
        {L"angular unit", angular, 0},            {L"angular unit", unit, 0}};
    const struct {
        const char* name;
        std::function<IUnitPtr()> make;
        // Refers to one of the two lists above, which outlive the table.
        const std::vector<call>& expected;
    } cases[] = {
        {"code 9", [] { return utils::create_unit(esriSystem::esriMeters); }, linear_calls},
        {"name Feet", [] { return utils::create_unit(std::wstring(L"Feet")); }, linear_calls},
        {"code 11", [] { return utils::create_unit(esriSystem::esriDecimalDegrees); }, angular_calls},
        {"name Degrees", [] { return utils::create_unit(std::wstring(L"Degrees")); }, angular_calls},
    };
    // Picks out the interfaces whose requests belong to the expected order. The COM run time asks
    // for the standard ones listed here by itself, and how often is not the library's doing. A
    // name that begins with a brace is dropped as well.
    const auto host_interface = [](const IID& iid) {
        const std::wstring name = standin::interface_name(iid);
        return name[0] != L'{' && name != L"IUnknown" && name != L"ISupportErrorInfo" &&
               name != L"IClassFactory" && name != L"IRunnableObject";
    };
    for (const auto& c : cases) {
        standin::clear_calls();
        ASSERT_NE(c.make(), nullptr) << c.name;
        std::vector<call> made;
        for (const call& each : standin::calls()) {
            // The filter applies to requests only. Method calls are kept on every interface, which
            // is why the factory call and the running-state call stay in the list although
            // requests for their interfaces are dropped.
            if (each.slot != 0 || host_interface(each.iid))
                made.push_back(each);
        }
        // The order counts, not just the set of calls: a definition requested before the unit is
        // running would fail here.
        bool same = made.size() == c.expected.size();
        for (size_t i = 0; same && i < made.size(); ++i)
            same = made[i].object == c.expected[i].object && made[i].iid == c.expected[i].iid &&
                   made[i].slot == c.expected[i].slot;
        EXPECT_TRUE(same) << c.name << "\nexpected:" << describe(c.expected) << "\nmade:" << describe(made);
    }
}

TEST_F(CreateUnit, CodeZeroGivesNullAndMakesNothing)
{
    const long made = standin::objects_made();
    // Zero is a valid code with a null result, unlike the codes outside the table, which throw.
    EXPECT_EQ(utils::create_unit(esriSystem::esriUnknownUnits), nullptr);
    EXPECT_EQ(standin::objects_made(), made);
}

TEST_F(CreateUnit, UnknownCodesAndNamesThrowAndMakeNothing)
{
    const long made = standin::objects_made();
    // 13 lies just above the last code and -1 just below zero, so both ends of the range are
    // checked, with 100 well beyond it.
    for (int value : {13, -1, 100})
        EXPECT_EQ(runtime_error_message([=] { utils::create_unit(code(value)); }), "Unknown units") << value;
    // Names have to match in full: a small first letter or a space at either end is enough to be
    // refused. The text of the error message is not accepted as a name either.
    for (const wchar_t* name : {L"meters", L"Meters ", L" Meters", L"Unknown units", L""})
        EXPECT_EQ(runtime_error_message([=] { utils::create_unit(std::wstring(name)); }), "Unknown units")
            << utils::to_ansi_string(name);
    // Checked once for both loops: a bad code or name has to be refused before any host object is
    // created.
    EXPECT_EQ(standin::objects_made(), made);
}

TEST_F(CreateUnit, TranslatedNamesAreGivenAndAcceptedInsteadOfTheDefaults)
{
    // Works for as long as it is in scope, so every call in this test sees the translated texts.
    translation_override french;
    EXPECT_EQ(standin::state_of(utils::create_unit(esriSystem::esriMeters)).name, L"M\u00e8tres");
    // The translated name is looked up and gives the same metre unit, so its size reads back as
    // code 9.
    const IUnitPtr metres = utils::create_unit(std::wstring(L"M\u00e8tres"));
    EXPECT_EQ(utils::units_gettype(metres), 9);
    // With the translation active the default name is no longer known. The message is translated
    // too and arrives as narrow text, so it is widened with the thread's code page before the
    // comparison.
    const std::string message = runtime_error_message([] { utils::create_unit(std::wstring(L"Meters")); });
    EXPECT_EQ(utils::multibyte_to_wide(message, CP_THREAD_ACP), L"Unit\u00e9s inconnues");
    // Names the translation lacks still come from the library.
    EXPECT_EQ(utils::units_gettype(utils::create_unit(std::wstring(L"Feet"))), 3);
}

TEST_F(CreateUnit, FailuresRaiseAndLeaveNothingBehind)
{
    IErrorInfo* error = standin::new_error_info(L"definition refused");
    const IID linear_definition = __uuidof(ILinearUnitDefinition);
    const IID angular_definition = __uuidof(IAngularUnitDefinition);
    const struct {
        const char* name;
        int code;
        // Run after the host is reset and its classes are registered. The lambdas hold the error
        // object and the interface ids by reference, so those have to outlive the table.
        std::function<void()> arrange;
        HRESULT hr;            // S_OK: no exception
        // True only where the define call itself fails and the definition interface is the one
        // reporting errors. Creation failures and refused requests carry none.
        bool error_object;
        // Only read when nothing is raised. A missing definition interface ends in E_POINTER,
        // because the library needs that pointer to go on. A missing interface at the final
        // requests just makes the result null.
        bool null_result;
    } cases[] = {
        {"class not registered", 9, [] { standin::revoke_classes(); }, REGDB_E_CLASSNOTREG, false, false},
        // Creation failures carry no error object, even where the object leaves one.
        {"class factory fails", 9, [&] { standin::fail_call(IID_IClassFactory, 3, E_OUTOFMEMORY, error); },
         E_OUTOFMEMORY, false, false},
        {"running state refused", 9, [&] { standin::fail_call(IID_IRunnableObject, 4, E_FAIL, error); },
         E_FAIL, false, false},
        {"no linear definition", 9, [&] { standin::fail_query(linear_definition, E_NOINTERFACE); },
         E_POINTER, false, false},
        {"linear definition request fails", 9, [&] { standin::fail_query(linear_definition, E_UNEXPECTED); },
         E_UNEXPECTED, false, false},
        {"linear define fails", 9, [&] { standin::fail_call(linear_definition, 3, E_INVALIDARG, error); },
         E_INVALIDARG, true, false},
        {"linear define fails, errors reported for IUnit only", 9,
         [&] {
             // The same failure as in the case before, but errors are now reported for IUnit and
             // not for the definition interface that was called, so the error object is left out.
             standin::fail_call(linear_definition, 3, E_INVALIDARG, error);
             standin::report_errors(standin::error_support::one_interface, __uuidof(IUnit));
         },
         E_INVALIDARG, false, false},
        {"linear unit without IUnit", 9, [] { standin::fail_query(__uuidof(IUnit), E_NOINTERFACE); }, S_OK, false, true},
        {"no angular definition", 11, [&] { standin::fail_query(angular_definition, E_NOINTERFACE); },
         E_POINTER, false, false},
        {"angular define fails", 11, [&] { standin::fail_call(angular_definition, 3, E_INVALIDARG, error); },
         E_INVALIDARG, true, false},
        {"angular unit without the angular interface", 11,
         [] { standin::fail_query(__uuidof(IAngularUnit), E_NOINTERFACE); }, S_OK, false, true},
        {"angular interface request fails", 11, [] { standin::fail_query(__uuidof(IAngularUnit), E_UNEXPECTED); },
         E_UNEXPECTED, false, false},
    };
    for (const auto& c : cases) {
        standin::reset();
        // Registered anew for each case, since the first one revokes the classes and the later
        // ones need them.
        ASSERT_EQ(standin::register_classes(), S_OK);
        c.arrange();
        const long live = standin::live_objects();
        // Both baselines are taken after the failure is planned, so references held by the plan
        // count on both sides of the comparison.
        const long before = settled_references();
        bool null_result = false;
        // Only a flag leaves the lambda. The returned pointer is released inside it, so a unit
        // that was made cannot disturb the counts below.
        const com_outcome outcome = com_outcome_of([&] { null_result = utils::create_unit(code(c.code)) == nullptr; });
        EXPECT_EQ(outcome.hr, c.hr) << c.name;
        EXPECT_EQ(outcome.error_object, c.error_object) << c.name;
        // After an exception the flag still has its starting value and says nothing about the
        // result.
        if (c.hr == S_OK) {
            EXPECT_EQ(null_result, c.null_result) << c.name;
        }
        EXPECT_EQ(standin::live_objects(), live) << c.name << ": the unit made on the way is gone";
        EXPECT_EQ(settled_references(), before) << c.name;
    }
    standin::reset();   // drops the planned failures' hold on the error object
    // Only the test's own reference may be left, which shows that no exception or failed call kept
    // the error object.
    EXPECT_EQ(standin::references(error), 1u);
    error->Release();
}

TEST_F(SpatialReferenceUnits, EachKindOfReferenceGivesItsUnitOrNull)
{
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"Feet", 0.3048));
    const struct {
        const char* name;
        standin::unit_source source;
        IUnknown* unit;
        // False both when no source interface is found and when the source is there but has no
        // unit.
        bool expect_unit;
        // The requests in order. The primary source is tried first and the secondary only if the
        // first is missing. A primary source without a unit ends the search: neither the secondary
        // source nor IUnit is asked for.
        std::vector<IID> asked;
    } cases[] = {
        {"primary source", standin::unit_source::primary, unit, true,
         {__uuidof(IPrimaryUnitSource), __uuidof(IUnit)}},
        {"secondary source", standin::unit_source::secondary, unit, true,
         {__uuidof(IPrimaryUnitSource), __uuidof(ISecondaryUnitSource), __uuidof(IUnit)}},
        {"neither source", standin::unit_source::none, unit, false,
         {__uuidof(IPrimaryUnitSource), __uuidof(ISecondaryUnitSource)}},
        {"primary source without a unit", standin::unit_source::primary, nullptr, false,
         {__uuidof(IPrimaryUnitSource)}},
    };
    for (const auto& c : cases) {
        const ISpatialReferencePtr sr = held<ISpatialReferencePtr>(standin::new_spatial_reference(c.source, c.unit));
        const long before = settled_references();
        // Cleared once the reference is built and held, so only the library's own requests are
        // recorded.
        standin::clear_calls();
        const IUnitPtr result = utils::get_spatial_reference_units(sr);
        // Compares addresses: the result has to be the very unit given to the reference, not a
        // copy of it.
        EXPECT_EQ(result.GetInterfacePtr(), c.expect_unit ? unit.GetInterfacePtr() : nullptr) << c.name;
        std::vector<IID> asked;
        // Keeps the interface requests and skips the getter calls, which the expected lists leave
        // out.
        for (const standin::call& call : standin::calls()) {
            if (call.slot == 0)
                asked.push_back(call.iid);
        }
        EXPECT_EQ(asked, c.asked) << c.name << describe(standin::calls());
        // The result is still alive here, so a found unit accounts for one extra reference. With a
        // null result the count has to be unchanged.
        EXPECT_EQ(settled_references(), before + (c.expect_unit ? 1 : 0)) << c.name << ": only the result is held";
    }
    // A null reference gives a null unit and raises nothing.
    EXPECT_EQ(utils::get_spatial_reference_units(ISpatialReferencePtr()), nullptr);
}

TEST_F(SpatialReferenceUnits, UnitWithoutIUnitGivesNull)
{
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"Feet", 0.3048));
    const ISpatialReferencePtr sr =
        held<ISpatialReferencePtr>(standin::new_spatial_reference(standin::unit_source::secondary, unit));
    // Planned after both objects are made and held, so that building them is not refused IUnit as
    // well.
    standin::fail_query(__uuidof(IUnit), E_NOINTERFACE);
    const long before = settled_references();
    // E_NOINTERFACE from the unit is read as having no usable unit. Other failures of the same
    // request raise, as the last test shows.
    EXPECT_EQ(utils::get_spatial_reference_units(sr), nullptr);
    EXPECT_EQ(settled_references(), before);
}

TEST_F(SpatialReferenceUnits, FailingGetterRaisesWithTheErrorObjectOfItsInterface)
{
    const struct {
        standin::unit_source source;
        IID iid;
        // The unit getter has a different slot in each interface, so the slot has to go with the
        // interface id.
        unsigned slot;
    } sources[] = {
        {standin::unit_source::primary, __uuidof(IPrimaryUnitSource), 34},
        {standin::unit_source::secondary, __uuidof(ISecondaryUnitSource), 33},
    };
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"Feet", 0.3048));
    IErrorInfo* error = standin::new_error_info(L"no unit");
    for (const auto& s : sources) {
        for (const bool reported : {true, false}) {
            standin::reset();
            const ISpatialReferencePtr sr = held<ISpatialReferencePtr>(standin::new_spatial_reference(s.source, unit));
            standin::fail_call(s.iid, s.slot, E_FAIL, error);
            // When the failing interface is not the one reporting, ISpatialReference is. Support
            // for errors on another interface of the same object must not be enough to take the
            // error object.
            standin::report_errors(standin::error_support::one_interface,
                                   reported ? s.iid : __uuidof(ISpatialReference));
            const long before = settled_references();
            // The getter's failure is raised, not treated as a missing source, so the primary
            // failure does not fall through to the secondary interface.
            const com_outcome outcome = com_outcome_of([&] { utils::get_spatial_reference_units(sr); });
            const std::string source = utils::to_ansi_string(standin::interface_name(s.iid));
            EXPECT_EQ(outcome.hr, E_FAIL) << source;
            EXPECT_EQ(outcome.error_object, reported) << source;
            EXPECT_EQ(settled_references(), before) << source;
        }
    }
    // Ends the last planned failure before the test releases its reference to the error object.
    standin::reset();
    error->Release();
}

TEST_F(SpatialReferenceUnits, FailedInterfaceRequestRaisesWithoutErrorObjectAndReleasesTheUnit)
{
    const IUnitPtr unit = held<IUnitPtr>(standin::new_linear_unit(L"Feet", 0.3048));
    const struct {
        const char* name;
        // The second case has no source at all, so the primary request is answered with no and the
        // library gets as far as the secondary request that is refused.
        standin::unit_source source;
        IID refused;
    } cases[] = {
        {"primary source request", standin::unit_source::primary, __uuidof(IPrimaryUnitSource)},
        {"secondary source request", standin::unit_source::none, __uuidof(ISecondaryUnitSource)},
        {"IUnit of the unit got", standin::unit_source::primary, __uuidof(IUnit)},
        {"IUnit of the unit got from the second source", standin::unit_source::secondary, __uuidof(IUnit)},
    };
    for (const auto& c : cases) {
        standin::reset();
        const ISpatialReferencePtr sr = held<ISpatialReferencePtr>(standin::new_spatial_reference(c.source, unit));
        // Planned after the reference is made, so the refusal meets only the requests of the
        // library.
        standin::fail_query(c.refused, E_UNEXPECTED);
        const long before = settled_references();
        const com_outcome outcome = com_outcome_of([&] { utils::get_spatial_reference_units(sr); });
        EXPECT_EQ(outcome.hr, E_UNEXPECTED) << c.name;
        EXPECT_FALSE(outcome.error_object) << c.name;
        // In the last two cases the getter has already handed over the unit when the IUnit request
        // fails. That reference has to be given back before the exception leaves, or the count
        // would be one too high.
        EXPECT_EQ(settled_references(), before) << c.name;
    }
}

// The unit table: factors bit for bit, display names, the angular code and unknown codes.
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <gtest/gtest.h>
#include <mfc_utils/mfc_utils.h>
#include <mfc_utils/frame/text_conversion.h>

#include "double_bits.h"
#include "translation_override.h"

namespace {

using esriSystem::esriUnits;

using test_support::bits_of;
using test_support::from_bits;

struct unit_case {
    int code;
    double meters;
    const wchar_t* description;
};

// Codes 9 and 11 share the factor 1.0, so the factor cannot tell an angular unit from a length;
// is_units_degree is tested separately for that.
const unit_case known_units[] = {
    {1, 0.0254, L"Inches"},
    {2, from_bits(0x3F3709310128CBDB), L"Points"},   // not the double nearest 0.0003515
    {3, 0.3048, L"Feet"},
    {4, 0.9144, L"Yards"},
    {5, 1609.3472, L"Miles"},
    {6, 1852.0, L"Nautical Miles"},
    {7, 0.001, L"Millimeters"},
    {8, 0.01, L"Centimeters"},
    {9, 1.0, L"Meters"},
    {10, 1000.0, L"Kilometers"},
    {11, 1.0, L"Degrees"},
    {12, 0.1, L"Decimeters"},
};

// Both neighbours of the table (0 and 13), negative values and the extremes of int.
const int unknown_codes[] = {0, 13, -1, 100, INT_MIN, INT_MAX};

esriUnits code(int value)
{
    return static_cast<esriUnits>(value);
}

// The message of the std::runtime_error that `call` throws, or a note that it threw none.
template <class Call>
std::string runtime_error_message(Call call)
{
    // Returning text makes a missing throw show up as a string mismatch; an exception of another
    // type passes through and fails the test.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "<no std::runtime_error>";
}

} // namespace

TEST(UnitsTable, KnownCodesHaveTheirExactFactorAndName)
{
    for (const unit_case& c : known_units) {
        // EXPECT_EQ does not stop the loop, so each failure carries its code to tell the rows
        // apart.
        EXPECT_EQ(bits_of(utils::meters_per_unit(code(c.code))), bits_of(c.meters)) << "code " << c.code;
        EXPECT_EQ(utils::units_description(code(c.code)), c.description) << "code " << c.code;
    }
}

TEST(UnitsTable, CodeZeroHasANameButNoFactor)
{
    EXPECT_EQ(utils::units_description(esriSystem::esriUnknownUnits), L"Unknown units");
    EXPECT_EQ(runtime_error_message([] { utils::meters_per_unit(esriSystem::esriUnknownUnits); }),
              "Unknown units");
}

TEST(UnitsTable, UnknownCodesThrowUnknownUnits)
{
    for (int unknown : unknown_codes) {
        EXPECT_EQ(runtime_error_message([=] { utils::meters_per_unit(code(unknown)); }),
                  "Unknown units") << "code " << unknown;
        // Code 0 is left out because units_description gives it a name instead of throwing; 13,
        // for example, must throw from both functions.
        if (unknown != 0) {
            EXPECT_EQ(runtime_error_message([=] { utils::units_description(code(unknown)); }),
                      "Unknown units") << "code " << unknown;
        }
    }
}

TEST(UnitsTable, OnlyDecimalDegreesIsAngular)
{
    // Only 11 expects true. Its neighbours 10 and 12 expect false, and so do the unknown codes,
    // which must get an answer here rather than an exception.
    for (int value : {-1, 0, 1, 2, 9, 10, 11, 12, 13, INT_MIN, INT_MAX})
        EXPECT_EQ(utils::is_units_degree(code(value)), value == 11) << "code " << value;
}

TEST(UnitsTable, OverrideTranslatesNamesAndTheError)
{
    translation_override french;
    EXPECT_EQ(utils::units_description(esriSystem::esriMeters), L"M\u00e8tres");
    // The translation is partial: a name it lacks must still come out in English.
    EXPECT_EQ(utils::units_description(esriSystem::esriCentimeters), L"Centimeters");
    EXPECT_EQ(utils::units_description(esriSystem::esriUnknownUnits), L"Unit\u00e9s inconnues");
    // The message is the translation in the thread's ANSI code page.
    const std::string message = runtime_error_message([] { utils::meters_per_unit(code(13)); });
    // what() is a narrow string, so it is widened with the same code page before comparing; the
    // expected text then does not depend on which code page the thread uses, provided that page
    // has the accented letter.
    EXPECT_EQ(utils::multibyte_to_wide(message, CP_THREAD_ACP), L"Unit\u00e9s inconnues");
}

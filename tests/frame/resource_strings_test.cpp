// The string table and the string helpers, with and without a resource override.
#include <gtest/gtest.h>
#include <mfc_utils/mfc_utils.h>
#include <mfc_utils/frame/library_context.h>
#include <mfc_utils/frame/resource_strings.h>

#include "translation_override.h"

namespace {

using arguments = std::vector<const wchar_t*>;

struct string_case {
    unsigned int id;
    const wchar_t* text;
};

// The expected text of each string. The same numbers are used to check the stored language, so a
// string added here is covered by both tests.
const string_case library_strings[] = {
    {8001, L"Yes"}, {8002, L"No"}, {8003, L"OK"}, {8004, L"Cancel"}, {8005, L"Abort"},
    {8006, L"Retry"}, {8007, L"Ignore"}, {8008, L"Help"}, {8009, L"unknown"},
    {8014, L"Finish"},
    {8040, L"Unknown units"}, {8041, L"Inches"}, {8042, L"Points"}, {8043, L"Feet"},
    {8044, L"Yards"}, {8045, L"Miles"}, {8046, L"Nautical Miles"}, {8047, L"Millimeters"},
    {8048, L"Centimeters"}, {8049, L"Meters"}, {8050, L"Kilometers"}, {8051, L"Degrees"},
    {8052, L"Decimeters"},
    {8057, L"feature"}, {8058, L"record"}, {8059, L"features"}, {8060, L"records"},
    {8061, L"%1 selected"},
    {8100, L"True"}, {8101, L"False"}, {8102, L"No Item Selected"},
    {8103, L"Select an item to see its description"},
};

HMODULE library_module()
{
    return GetModuleHandleW(L"mfc_utils.dll");
}

} // namespace

TEST(StringTable, EveryStringHasItsText)
{
    // EXPECT rather than ASSERT lets one run report every string that differs.
    for (const string_case& c : library_strings)
        EXPECT_EQ(utils::load_resource_string(c.id), c.text) << "string " << c.id;
}

TEST(StringTable, IsStoredInUsEnglish)
{
    const WORD us_english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    for (const string_case& c : library_strings) {
        // String resources are stored in blocks of 16, and a block's resource number is id / 16 +
        // 1. For 8009 that is 500 + 1 = 501, the block that holds 8000 to 8015.
        const UINT block = c.id / 16 + 1;
        EXPECT_NE(FindResourceExW(library_module(), RT_STRING, MAKEINTRESOURCEW(block), us_english),
                  nullptr) << "string " << c.id;
    }
}

// Covers a missing entry in a block that exists as well as a missing block. 8053 falls in block
// 504 beside 8049, and 8104 in block 507 beside 8100, so there the block is found but the entry is
// empty.
TEST(StringTable, NumbersWithoutAStringAreEmpty)
{
    // 8010 shares its block with the button labels; 8000 and 8200 share numbers with
    // dialog templates; 9000 has no block at all.
    for (unsigned int id : {8000u, 8010u, 8013u, 8015u, 8053u, 8104u, 8200u, 9000u})
        EXPECT_EQ(utils::load_resource_string(id), L"") << "string " << id;
}

TEST(FormatResourceString, SubstitutesTheArgument)
{
    // The two calls take different argument types, a single string and a list of pointers, and
    // must format alike.
    EXPECT_EQ(utils::format_resource_string(8061, std::wstring(L"features")), L"features selected");
    EXPECT_EQ(utils::format_resource_string(8061, arguments{L"records"}),
              L"records selected");
}

TEST(FormatResourceString, IgnoresArgumentsBeyondThePlaceholders)
{
    EXPECT_EQ(utils::format_resource_string(8061, arguments{L"features", L"spare"}),
              L"features selected");
    // This string has no placeholder at all, so its text comes back unchanged.
    EXPECT_EQ(utils::format_resource_string(8004, arguments{L"features"}), L"Cancel");
}

// A missing string gives an empty result and no exception, whether there are no arguments, one or
// three.
TEST(FormatResourceString, MissingStringIsEmptyWhateverTheArguments)
{
    EXPECT_EQ(utils::format_resource_string(8010, std::wstring(L"features")), L"");
    EXPECT_EQ(utils::format_resource_string(9000, arguments{}), L"");
    EXPECT_EQ(utils::format_resource_string(9000, arguments{L"a", L"b", L"c"}), L"");
}

// The translated text names the second argument before the first, so "3" and "10" come out as "10
// : 3". Filling placeholders in order of appearance would give "3 : 10".
TEST(FormatResourceString, NumbersPlaceholdersByArgumentPosition)
{
    translation_override french;
    EXPECT_EQ(utils::format_resource_string(8061, arguments{L"3", L"10"}),
              L"10 : 3 s\u00e9lectionn\u00e9s");
}

// The fallback works for each string, not each block. 8003 and 8004 are both in block 501, yet the
// first is translated and the second must still come from the library.
TEST(ResourceOverride, TranslatedStringsComeFromTheOverride)
{
    translation_override french;
    const string_case expected[] = {
        {8003, L"D'accord"},
        {8049, L"M\u00e8tres"},
        {8004, L"Cancel"},   // missing from a block the translation holds
        {8009, L"unknown"},
        {8100, L"True"},     // a block the translation lacks altogether
    };
    for (const string_case& c : expected)
        EXPECT_EQ(utils::load_resource_string(c.id), c.text) << "string " << c.id;
}

TEST(ResourceOverride, ResourcesItLacksAreFoundInTheLibrary)
{
    translation_override french;
    // The module expected to supply each resource. 8049 / 16 + 1 is block 504, which the
    // translation holds; 8100 / 16 + 1 is block 507, which it lacks.
    const struct {
        LPCWSTR type;
        UINT id;
        HMODULE holder;
    } cases[] = {
        {RT_STRING, 8049 / 16 + 1, french.module()},
        {RT_STRING, 8100 / 16 + 1, library_module()},
        {RT_DIALOG, 8000, library_module()},
        {RT_DIALOG, 8200, library_module()},
        {L"AVI", 8005, library_module()},
        {RT_GROUP_CURSOR, 8001, library_module()},
    };
    // AfxFindResourceHandle starts from the current module state, so without this scope it would
    // search on behalf of the caller.
    mfc_utils::library_context_scope in_library;
    for (const auto& c : cases) {
        EXPECT_EQ(AfxFindResourceHandle(MAKEINTRESOURCEW(c.id), c.type), c.holder)
            << "resource " << c.id;
    }
}

TEST(ResourceOverride, IsTheContextResourceModule)
{
    translation_override french;
    EXPECT_EQ(mfc_utils::library_context()->m_hCurrentResourceHandle, french.module());
    // No scope is open here, so AfxGetModuleState returns the caller's context.
    EXPECT_NE(AfxGetModuleState()->m_hCurrentResourceHandle, french.module())
        << "the caller's context must keep its own resource module";
}

TEST(ResourceOverride, LibraryInstanceRestoresTheDefault)
{
    HMODULE translation = LoadLibraryW(L"test_translation.dll");
    ASSERT_NE(translation, nullptr);
    init_mfc_utils_resource_handle(translation);
    // Shows that the override is in effect; otherwise the return to "Meters" below would prove
    // nothing.
    ASSERT_EQ(utils::load_resource_string(8049), L"M\u00e8tres");

    init_mfc_utils_resource_handle(library_module());
    EXPECT_EQ(mfc_utils::library_context()->m_hCurrentResourceHandle, library_module());
    EXPECT_EQ(utils::load_resource_string(8049), L"Meters");
    EXPECT_EQ(utils::load_resource_string(8003), L"OK");
    // Freed only after the library's own module is set again, so that the context never holds the
    // handle of an unloaded module.
    FreeLibrary(translation);
}

TEST(ResourceOverride, NullHandleIsStoredAndStringsStillResolve)
{
    init_mfc_utils_resource_handle(nullptr);
    EXPECT_EQ(mfc_utils::library_context()->m_hCurrentResourceHandle, nullptr);
    // The lookup starts in the process's executable, which has no string table, and
    // goes on in the library.
    EXPECT_EQ(utils::load_resource_string(8004), L"Cancel");
    EXPECT_EQ(utils::format_resource_string(8061, std::wstring(L"records")), L"records selected");
    // The library's context outlives this test, so the default must be put back for the tests that
    // follow.
    init_mfc_utils_resource_handle(library_module());
}

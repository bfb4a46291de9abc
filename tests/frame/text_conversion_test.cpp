// Wide to ANSI text for exception messages, and narrow text in a given code page to wide.
#include <gtest/gtest.h>
#include <windows.h>
#include <mfc_utils/frame/text_conversion.h>

namespace {

struct code_page_case {
    unsigned int codepage;
    const char* text;
    const wchar_t* wide;
};

const code_page_case code_page_cases[] = {
    {1252, "caf\xE9", L"caf\u00e9"},
    {CP_UTF8, "caf\xC3\xA9", L"caf\u00e9"},
    {CP_UTF8, "\xF0\x9F\x98\x80", L"\U0001F600"},   // four bytes, two UTF-16 units
    {932, "\x82\xA0\x93\xFA", L"\u3042\u65e5"},       // Shift JIS, two bytes a character
    {1251, "\xCC\xE5\xF2\xF0", L"\u041c\u0435\u0442\u0440"},
    {12345, "text", L""},                              // no such code page
};

} // namespace

TEST(TextConversion, EmptyTextStaysEmpty)
{
    EXPECT_EQ(utils::to_ansi_string(L""), "");
    EXPECT_EQ(utils::multibyte_to_wide("", CP_THREAD_ACP), L"");
    EXPECT_EQ(utils::multibyte_to_wide("", CP_UTF8), L"");
}

TEST(TextConversion, AnsiTextRoundTrips)
{
    // The accented text needs an ANSI code page of Western Europe, the test prefix's.
    const std::wstring texts[] = {L"Unknown units", L"Unit\u00e9s inconnues",
                                  std::wstring(L"embedded\0null", 13)};
    for (const std::wstring& text : texts)
        EXPECT_EQ(utils::multibyte_to_wide(utils::to_ansi_string(text), CP_THREAD_ACP), text);
    EXPECT_EQ(utils::to_ansi_string(L"Unknown units"), "Unknown units");
}

TEST(TextConversion, ReadsTheGivenCodePage)
{
    for (const code_page_case& c : code_page_cases)
        EXPECT_EQ(utils::multibyte_to_wide(c.text, c.codepage), c.wide) << "code page " << c.codepage;
}

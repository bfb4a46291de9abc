// CString: construction, buffers, searching and changing, formatting; AfxFormatStrings.
#include <gtest/gtest.h>

#include "platform_test_ids.h"
#include "platform_test_util.h"

namespace {

TEST(String, ConstructionAndConversions)
{
    EXPECT_STREQ(L"", static_cast<LPCWSTR>(CString()));
    // A null pointer counts as an empty string, and a negative count such as the -1 below gives an
    // empty string too.
    EXPECT_STREQ(L"", static_cast<LPCWSTR>(CString(static_cast<LPCWSTR>(nullptr))));
    EXPECT_STREQ(L"abc", CString(L"abcdef", 3).GetString());
    EXPECT_STREQ(L"", CString(L"abc", -1).GetString());
    EXPECT_STREQ(L"xxxx", CString(L'x', 4).GetString());
    // A resource id instead of a pointer loads the string.
    EXPECT_STREQ(L"program 201", CString(MAKEINTRESOURCEW(IDS_TEST_PROGRAM_ONLY)).GetString());

    CString s = L"hello";
    EXPECT_EQ(5, s.GetLength());
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(L'e', s[1]);
    EXPECT_EQ(L'o', s.GetAt(4));
    s.SetAt(0, L'j');
    EXPECT_STREQ(L"jello", s.GetString());
    s.Empty();
    EXPECT_TRUE(s.IsEmpty());
}

TEST(String, ConcatenationAndComparison)
{
    CString s = L"ab";
    s += L"cd";
    s += L'e';
    s += CString(L"f");
    EXPECT_STREQ(L"abcdef", s.GetString());
    EXPECT_STREQ(L"<abcdef>", (L"<" + s + L'>').GetString());
    EXPECT_STREQ(L"xy", (L'x' + CString(L"y")).GetString());

    EXPECT_TRUE(s == L"abcdef");
    EXPECT_TRUE(L"abcdef" == s);
    EXPECT_TRUE(s != CString(L"abcdeF"));
    EXPECT_TRUE(CString(L"abc") < CString(L"abd"));
    EXPECT_FALSE(CString(L"abd") < L"abc");
    EXPECT_EQ(0, CString(L"MiXeD").CompareNoCase(L"mixed"));
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);
}

TEST(String, BufferAccess)
{
    CString s = L"abc";
    // The 11 is the length of "longer text" without its terminator, for which GetBuffer makes room
    // itself. ReleaseBuffer without an argument then takes the length up to the first null, so the
    // text must be terminated by then.
    wchar_t* buffer = s.GetBuffer(11);
    wcscpy(buffer, L"longer text");
    s.ReleaseBuffer();
    EXPECT_STREQ(L"longer text", s.GetString());

    // Asking for 0 characters keeps the present text, so index 3 is still inside the 11
    // characters. The null written there makes ReleaseBuffer cut the string to 3.
    buffer = s.GetBuffer(0);
    buffer[3] = L'\0';
    s.ReleaseBuffer();
    EXPECT_STREQ(L"lon", s.GetString());

    // An explicit length is taken as it is, without a search for a terminator: the string goes
    // from 2 characters to 1.
    buffer = s.GetBufferSetLength(2);
    s.ReleaseBuffer(1);
    EXPECT_STREQ(L"l", s.GetString());
    EXPECT_EQ(1, s.GetLength());
}

TEST(String, ExtractionClampsCountsAndPositions)
{
    // The string has 6 characters. Counts past the end are cut to what is there and negative
    // counts give nothing. A negative start is moved to 0 without shortening the count, so Mid(-2,
    // 3) is "abc" and not "a".
    const CString s = L"abcdef";
    struct Case {
        CString actual;
        const wchar_t* expected;
    } cases[] = {
        {s.Left(2), L"ab"},     {s.Left(-1), L""},        {s.Left(99), L"abcdef"},
        {s.Right(2), L"ef"},    {s.Right(99), L"abcdef"}, {s.Right(-3), L""},
        {s.Mid(2), L"cdef"},    {s.Mid(2, 3), L"cde"},    {s.Mid(4, 99), L"ef"},
        {s.Mid(-2, 3), L"abc"}, {s.Mid(9), L""},          {s.Mid(1, -1), L""},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, c.actual.GetString());
}

TEST(String, Searching)
{
    const CString s = L"one two one";
    EXPECT_EQ(0, s.Find(L"one"));
    // The search starts at index 1, past the first match at 0, but the result still counts from
    // the start of the string: 8.
    EXPECT_EQ(8, s.Find(L"one", 1));
    EXPECT_EQ(-1, s.Find(L"three"));
    EXPECT_EQ(-1, s.Find(L"one", 99));
    EXPECT_EQ(4, s.Find(L't'));
    // The one 't' is at 4, before the start position. A start outside the string, 99 or -1, finds
    // nothing rather than being clamped as in Mid.
    EXPECT_EQ(-1, s.Find(L't', 5));
    EXPECT_EQ(-1, s.Find(L'o', -1));
}

TEST(String, ReplaceAndTrim)
{
    CString s = L"a.b.c";
    EXPECT_EQ(2, s.Replace(L'.', L'/'));
    EXPECT_STREQ(L"a/b/c", s.GetString());
    EXPECT_EQ(2, s.Replace(L"/", L"//"));  // replacement text is not searched again
    EXPECT_STREQ(L"a//b//c", s.GetString());
    // An empty search text matches nowhere, so nothing is inserted and the count is 0.
    EXPECT_EQ(0, s.Replace(L"", L"x"));
    EXPECT_EQ(1, s.Replace(L"a//", L""));
    EXPECT_STREQ(L"b//c", s.GetString());

    CString t = L" \t text here \r\n";
    EXPECT_STREQ(L"text here", t.Trim().GetString());
    CString u = L"xxhixx";
    EXPECT_STREQ(L"hi", u.Trim(L'x').GetString());
    // The argument is a set of characters, not a prefix or suffix: '-' and '+' go from both ends
    // in whatever order they stand.
    CString v = L"-+-value+-";
    EXPECT_STREQ(L"value", v.Trim(L"+-").GetString());
    CString w = L"----";
    EXPECT_STREQ(L"", w.Trim(L'-').GetString());
    // Trimming changes the object itself, so TrimRight below works on the "a  " that TrimLeft
    // left.
    CString left = L"  a  ";
    EXPECT_STREQ(L"a  ", left.TrimLeft().GetString());
    EXPECT_STREQ(L"a", left.TrimRight().GetString());
}

TEST(String, FormatUsesWideStringArguments)
{
    CString s;
    // In %05.1f the width 5 includes the point and the decimal: 3.14159 is rounded to 3.1 and
    // padded to 003.1.
    s.Format(L"%s=%d (%05.1f) %c", L"width", -42, 3.14159, L'x');
    EXPECT_STREQ(L"width=-42 (003.1) x", s.GetString());
    s.Format(L"");
    EXPECT_TRUE(s.IsEmpty());
    CString longText;
    // A result of 499 zeros and a 7 shows that long output is not cut off.
    longText.Format(L"%0500d", 7);
    EXPECT_EQ(500, longText.GetLength());
    EXPECT_EQ(L'7', longText[499]);
}

TEST(String, FormatStringsReplacesNumberedPlaceholders)
{
    const wchar_t* args[] = {L"one", L"two", L"three"};
    struct Case {
        const wchar_t* format;
        int count;
        const wchar_t* expected;
    } cases[] = {
        {L"%1 selected", 1, L"one selected"},
        {L"%2 before %1, %2 again", 2, L"two before one, two again"},
        {L"%3%1", 3, L"threeone"},
        {L"%2 missing", 1, L"%2 missing"},   // no argument for it
        {L"100% %x %0 %", 3, L"100% %x %0 %"},
        {L"%%1", 1, L"%one"},
        {L"", 3, L""},
    };
    for (const Case& c : cases) {
        // The old content must be replaced even when the format is empty, which a result that
        // started out empty could not show.
        CString result = L"stale";
        // A percent sign without a usable number after it is copied as it stands. In "%%1" the
        // first sign is copied and the "%1" after it is replaced, which gives "%one".
        AfxFormatStrings(result, c.format, args, c.count);
        EXPECT_STREQ(c.expected, result.GetString()) << "format " << testing::PrintToString(c.format);
    }
    CString result;
    // With a count of 0 the argument array is not needed and may be null.
    AfxFormatStrings(result, L"%1 stays", nullptr, 0);
    EXPECT_STREQ(L"%1 stays", result.GetString());
}

}  // namespace

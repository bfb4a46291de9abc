// CString: construction, buffers, searching and changing, formatting; AfxFormatStrings;
// the one-pointer representation (shared empty buffer, growth, aliasing).
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform_test_ids.h"
#include "platform_test_util.h"

namespace {

TEST(String, ConstructionAndConversions)
{
    EXPECT_STREQ(L"", static_cast<LPCWSTR>(CString()));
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
    // The operators build new strings and leave s alone, which the comparison with abcdef below
    // relies on. A literal or a single character may stand on the left as long as the other
    // operand is a CString.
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
    // GetBuffer takes a length in characters without the terminator: the text written next has 11
    // characters, and wcscpy adds a twelfth for the null. ReleaseBuffer without an argument then
    // finds the new length by looking for that null.
    wchar_t* buffer = s.GetBuffer(11);
    wcscpy(buffer, L"longer text");
    s.ReleaseBuffer();
    EXPECT_STREQ(L"longer text", s.GetString());

    buffer = s.GetBuffer(0);
    buffer[3] = L'\0';
    s.ReleaseBuffer();
    EXPECT_STREQ(L"lon", s.GetString());

    // The length drops from 3 to 2 here, and the explicit 1 given to ReleaseBuffer sets the final
    // length without a null having been written by the caller.
    buffer = s.GetBufferSetLength(2);
    s.ReleaseBuffer(1);
    EXPECT_STREQ(L"l", s.GetString());
    EXPECT_EQ(1, s.GetLength());
}

TEST(String, ExtractionClampsCountsAndPositions)
{
    // Out-of-range arguments are clamped, not refused. A negative count gives nothing and one that
    // is too large stops at the end. In Mid(-2, 3) the start moves to 0 while the count stays 3,
    // so the result is abc and not just a.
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
    // The result still counts from the beginning of the string: with a start of 1 the match at 0
    // is passed over and the next one is at 8.
    EXPECT_EQ(8, s.Find(L"one", 1));
    EXPECT_EQ(-1, s.Find(L"three"));
    EXPECT_EQ(-1, s.Find(L"one", 99));
    EXPECT_EQ(4, s.Find(L't'));
    EXPECT_EQ(-1, s.Find(L't', 5));
    // A negative start finds nothing even though the text begins with o; unlike Mid, Find does not
    // clamp it to 0.
    EXPECT_EQ(-1, s.Find(L'o', -1));
}

TEST(String, ReplaceAndTrim)
{
    CString s = L"a.b.c";
    EXPECT_EQ(2, s.Replace(L'.', L'/'));
    EXPECT_STREQ(L"a/b/c", s.GetString());
    EXPECT_EQ(2, s.Replace(L"/", L"//"));  // replacement text is not searched again
    EXPECT_STREQ(L"a//b//c", s.GetString());
    EXPECT_EQ(0, s.Replace(L"", L"x"));
    EXPECT_EQ(1, s.Replace(L"a//", L""));
    EXPECT_STREQ(L"b//c", s.GetString());

    CString t = L" \t text here \r\n";
    EXPECT_STREQ(L"text here", t.Trim().GetString());
    CString u = L"xxhixx";
    EXPECT_STREQ(L"hi", u.Trim(L'x').GetString());
    CString v = L"-+-value+-";
    // The argument is a set of characters, not a prefix or suffix: any mix of + and - goes from
    // both ends, in whatever order they stand.
    EXPECT_STREQ(L"value", v.Trim(L"+-").GetString());
    CString w = L"----";
    EXPECT_STREQ(L"", w.Trim(L'-').GetString());
    CString left = L"  a  ";
    EXPECT_STREQ(L"a  ", left.TrimLeft().GetString());
    EXPECT_STREQ(L"a", left.TrimRight().GetString());
}

TEST(String, FormatUsesWideStringArguments)
{
    CString s;
    s.Format(L"%s=%d (%05.1f) %c", L"width", -42, 3.14159, L'x');
    EXPECT_STREQ(L"width=-42 (003.1) x", s.GetString());
    s.Format(L"");
    EXPECT_TRUE(s.IsEmpty());
    CString longText;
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
    // Each round starts with old text in result, so a call that appended or did nothing would
    // show. In the row %%1 the first percent sign is no escape: it is copied, and the %1 after it
    // becomes one.
    for (const Case& c : cases) {
        CString result = L"stale";
        AfxFormatStrings(result, c.format, args, c.count);
        EXPECT_STREQ(c.expected, result.GetString()) << "format " << testing::PrintToString(c.format);
    }
    CString result;
    AfxFormatStrings(result, L"%1 stays", nullptr, 0);
    EXPECT_STREQ(L"%1 stays", result.GetString());
}

TEST(String, EveryEmptyStringSharesOneBuffer)
{
    EXPECT_EQ(sizeof(void*), sizeof(CString));
    const CString a, b(L""), c(L"abc", 0), d(L'x', 0);
    CString e = L"text";
    e.Empty();
    CString f = L"abc";
    f.Replace(L"abc", L"");
    CString g = L"   ";
    g.Trim();
    CString h = L"abc";
    h.GetBuffer(5);
    h.ReleaseBuffer(0);
    // These strings became empty in different ways: by construction, Empty, Replace, Trim and
    // ReleaseBuffer(0). EXPECT_EQ on the two pointers compares addresses, so it fails when one of
    // them kept a buffer of its own, even if its text is empty.
    const CString* empties[] = {&b, &c, &d, &e, &f, &g, &h};
    for (const CString* empty : empties) {
        EXPECT_EQ(a.GetString(), empty->GetString());
        EXPECT_EQ(0, empty->GetLength());
    }
    CString moved = L"moved";
    const CString target = std::move(moved);
    EXPECT_STREQ(L"moved", target.GetString());
    EXPECT_EQ(a.GetString(), moved.GetString()) << "a moved-from string is empty";
}

TEST(String, CopiesAreDeepAndSurviveTheirSource)
{
    CString* source = new CString(L"original");
    const CString copy = *source;
    CString assigned;
    assigned = *source;
    EXPECT_NE(source->GetString(), copy.GetString());
    source->SetAt(0, L'O');
    delete source;
    EXPECT_STREQ(L"original", copy.GetString());
    EXPECT_STREQ(L"original", assigned.GetString());
}

TEST(String, AssignmentAndAppendingFromItself)
{
    CString s = L"abc";
    s = s;
    EXPECT_STREQ(L"abc", s.GetString());
    s = s.GetString() + 1;  // a tail of its own buffer
    EXPECT_STREQ(L"bc", s.GetString());
    s += s;
    EXPECT_STREQ(L"bcbc", s.GetString());
    // Each pass doubles the text, so five passes take 4 characters to 4 * 32 = 128.
    for (int i = 0; i < 5; ++i)
        s += s.GetString();  // grows past the capacity while reading its own buffer
    EXPECT_EQ(128, s.GetLength());
    EXPECT_STREQ(L"bcbc", s.Left(4).GetString());
    s.Format(L"<%s>", s.Left(3).GetString());
    EXPECT_STREQ(L"<bcb>", s.GetString());
    s.Format(L"[%s]", s.GetString());
    EXPECT_STREQ(L"[<bcb>]", s.GetString()) << "Format may read the string it writes";
    // The replacement is the string's own buffer, which must be read as it was before the call:
    // both b in [<bcb>] become the old seven characters, giving 7 - 2 + 14 = 19.
    s.Replace(L"b", s.GetString());
    EXPECT_STREQ(L"[<[<bcb>]c[<bcb>]>]", s.GetString());
}

TEST(String, GrowsOneCharacterAtATimeAcrossThePooledSizes)
{
    CString s;
    std::wstring expected;
    for (int i = 0; i < 300; ++i) {
        const wchar_t ch = static_cast<wchar_t>(L'a' + i % 26);
        s += ch;
        expected += ch;
        ASSERT_EQ(static_cast<int>(expected.size()), s.GetLength());
        ASSERT_STREQ(expected.c_str(), s.GetString());
    }
    CString shorter = L"xyz";
    s = shorter;  // fits the larger buffer
    EXPECT_STREQ(L"xyz", s.GetString());
    s = expected.c_str();
    EXPECT_STREQ(expected.c_str(), s.GetString());
}

TEST(String, KeepsEmbeddedNullCharacters)
{
    const wchar_t text[] = {L'a', L'\0', L'b', L'\0', L'c'};
    // The array has no terminator, so the length 5 must be passed. Searching, replacing and
    // copying have to go by the stored length, as a scan for a null would stop after the a.
    CString s(text, 5);
    EXPECT_EQ(5, s.GetLength());
    EXPECT_EQ(L'b', s[2]);
    EXPECT_EQ(4, s.Find(L'c'));
    EXPECT_EQ(2, s.Replace(L'\0', L'-'));
    EXPECT_STREQ(L"a-b-c", s.GetString());
    CString nulls(L'\0', 3);
    EXPECT_EQ(3, nulls.GetLength());
    const CString copy = CString(text, 5);
    EXPECT_EQ(5, copy.GetLength());
    EXPECT_EQ(L'c', copy.Right(1)[0]);
}

TEST(String, BuffersOfEmptyStringsAreTheirOwn)
{
    CString a, b;
    wchar_t* buffer = a.GetBuffer();
    ASSERT_NE(b.GetString(), buffer) << "writing must not reach the shared empty buffer";
    buffer[0] = L'\0';
    a.ReleaseBuffer();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_STREQ(L"", b.GetString());

    wchar_t* grown = a.GetBufferSetLength(3);
    // The length is 3 although the first character is still null, because GetBufferSetLength
    // stores the length it is given rather than scanning for a terminator.
    EXPECT_EQ(3, a.GetLength());
    EXPECT_EQ(L'\0', grown[0]);
    wcscpy(grown, L"hey");
    a.ReleaseBuffer(9);  // clamped to the length
    EXPECT_STREQ(L"hey", a.GetString());
}

TEST(String, IndexesOutsideTheStringThrow)
{
    CString s = L"ab";
    // Index 2 is the place of the terminator, one past the last character, and counts as outside.
    EXPECT_THROW(s.GetAt(2), std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
    EXPECT_THROW(s.SetAt(2, L'x'), std::out_of_range);
    EXPECT_THROW(CString().GetAt(0), std::out_of_range);
    EXPECT_STREQ(L"ab", s.GetString());
}

}  // namespace

// Geometry types: the operations whose meaning is easy to get wrong.
#include <atltypes.h>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

// Checks the arithmetic of CRect, CPoint and CSize, mostly through a table: a row pairs a lambda
// that builds a CRect with the RECT it must equal, and one parameterised test runs once per row.
// Two plain tests cover packed coordinates and the yes-or-no predicates. The stream operator sits
// at global scope beside RECT, so argument-dependent lookup finds it from inside the anonymous
// namespace, also for CRect, which derives from RECT.
static std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

namespace {

struct RectCase {
    const char* what;
    std::function<CRect()> compute;
    RECT expected;
};

// Four different values, so that a mixed-up side shows. They are amounts per side, not a
// rectangle: 10-1, 10-2, 20+3 and 20+4 give {9, 8, 23, 24}.
const RECT kSides{1, 2, 3, 4};

// In the scaling row halves go away from zero: 0.5, 1.5, 2.5 and -1.5 become 1, 2, 3 and -2.
const RectCase kRectCases[] = {
    {"rect + rect inflates by each side", [] { return CRect(10, 10, 20, 20) + &kSides; },
     {9, 8, 23, 24}},
    {"rect - rect deflates by each side", [] { return CRect(10, 10, 20, 20) - &kSides; },
     {11, 12, 17, 16}},
    {"rect + point offsets", [] { return CRect(1, 2, 3, 4) + CPoint(10, 20); }, {11, 22, 13, 24}},
    {"rect - size offsets back", [] { return CRect(11, 22, 13, 24) - CSize(10, 20); }, {1, 2, 3, 4}},
    {"disjoint intersection is the null rect", [] { return CRect(0, 0, 5, 5) & CRect(6, 6, 9, 9); },
     {0, 0, 0, 0}},
    {"touching rects do not intersect", [] { return CRect(0, 0, 5, 5) & CRect(5, 0, 9, 5); },
     {0, 0, 0, 0}},
    {"union skips an empty rect", [] { return CRect(2, 2, 4, 4) | CRect(0, 0, 0, 0); }, {2, 2, 4, 4}},
    {"normalize swaps both axes",
     [] { CRect r(10, 20, 0, 5); r.NormalizeRect(); return r; }, {0, 5, 10, 20}},
    {"move keeps the size", [] { CRect r(1, 2, 11, 22); r.MoveToXY(-5, 7); return r; },
     {-5, 7, 5, 27}},
    {"deflate by four sides", [] { CRect r(0, 0, 10, 10); r.DeflateRect(1, 2, 3, 4); return r; },
     {1, 2, 7, 6}},
    {"top-left is a live reference",
     [] { CRect r(1, 2, 3, 4); r.TopLeft() = CPoint(-1, -2); r.BottomRight().x = 9; return r; },
     {-1, -2, 9, 4}},
    {"point + rect offsets the rect", [] { return CPoint(1, 1) + CRect(0, 0, 2, 2); }, {1, 1, 3, 3}},
    {"scaling rounds to nearest", [] { return CRect(1, 3, 5, -3).MulDiv(1, 2); }, {1, 2, 3, -2}},
    {"point and size make a rect", [] { return CRect(CPoint(3, 4), CSize(5, 6)); }, {3, 4, 8, 10}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RectCase.
void PrintTo(const RectCase& c, std::ostream* os) { *os << c.what; }

class RectOperation : public ::testing::TestWithParam<RectCase> {};

TEST_P(RectOperation, GivesExpectedRect)
{
    const RectCase& c = GetParam();
    const CRect actual = c.compute();
    EXPECT_TRUE(actual == c.expected) << c.what << ": got " << actual << ", expected " << c.expected;
}

INSTANTIATE_TEST_SUITE_P(Geometry, RectOperation, ::testing::ValuesIn(kRectCases));

TEST(Geometry, PackedCoordinatesAreSigned)
{
    // The words are 0xFFFD and 0xFFD8; widened without their sign they would read 65533 and 65496.
    const CPoint point(MAKELPARAM(static_cast<WORD>(-3), static_cast<WORD>(-40)));
    EXPECT_EQ(-3, point.x);
    EXPECT_EQ(-40, point.y);
    const CSize size(static_cast<DWORD>(MAKELONG(static_cast<WORD>(-1), 7)));
    EXPECT_EQ(-1, size.cx);
    EXPECT_EQ(7, size.cy);
}

TEST(Geometry, RectPredicatesSeparateEmptyFromNull)
{
    // Zero width is enough for empty, whatever the height; null needs all four sides to be zero.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect(9, 0, 1, 5).IsRectEmpty());  // inverted counts as empty
    EXPECT_TRUE(CRect().IsRectNull());

    const CRect r(0, 0, 4, 3);
    EXPECT_TRUE(r.PtInRect(CPoint(0, 0)));
    EXPECT_TRUE(r.PtInRect(CPoint(3, 2)));
    EXPECT_FALSE(r.PtInRect(CPoint(4, 2)));  // right and bottom edges are outside
    EXPECT_FALSE(r.PtInRect(CPoint(3, 3)));
    EXPECT_TRUE(CRect(-3, -3, 0, 0).CenterPoint() == CPoint(-1, -1));  // rounds toward zero
    EXPECT_TRUE(CPoint(5, 7) - CPoint(2, 9) == CSize(3, -2));
}

}  // namespace

/*
 * Checks integer scaling with rounding, and rectangle arithmetic, against exact expected numbers.
 * Rectangles are half-open: left and top belong to them, right and bottom do not. This explains
 * why touching edges do not intersect, why zero width means empty and why a point on the right
 * edge is outside. rect() builds the inputs through SetRect, and expectRect() compares the results
 * edge by edge.
 */
#include "platform/Gdi.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Expects a * b / c. The -1 for a failed call is also a possible true result, so a caller cannot
// tell the two apart by the value.
struct MulDivCase {
    int a, b, c, expected;
};

TEST(MulDivTest, RoundsToNearestWithHalvesAwayFromZero)
{
    // Rounding goes by magnitude and the sign is applied to the result: one or three negative
    // operands turn 1.5 into -2.
    const MulDivCase cases[] = {
        {8, 96, 72, 11},       // 10.67: the 8-point font on the screen
        {12, 300, 72, 50},     // exact
        {300, 10, 254, 12},    // 11.81: one millimetre at 300 dpi
        {300, 100, 254, 118},  // 118.11: the print margin
        {300, 360, 3048, 35},  // 35.43: the column gap at 12 points
        {3, 1, 2, 2},          // 1.5 rounds up
        {5, 1, 2, 3},          // 2.5 rounds up, not to even
        {-3, 1, 2, -2},        // −1.5 rounds away from zero
        {3, -1, 2, -2},
        {3, 1, -2, -2},
        {-3, -1, -2, -2},
        {7, 1, 4, 2},  // 1.75
        {5, 1, 4, 1},  // 1.25
        {0, 5, 7, 0},
        {INT_MAX, 2, 2, INT_MAX},   // the product exceeds 32 bits but the result fits
        {1, 1, 0, -1},              // division by zero
        {INT_MAX, INT_MAX, 1, -1},  // the result does not fit
    };
    for (const MulDivCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " * " << c.b << " / " << c.c);
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected);
    }
}

// Takes the four edges, not a width and height.
RECT rect(int l, int t, int r, int b)
{
    RECT out;
    SetRect(&out, l, t, r, b);
    return out;
}

void expectRect(const RECT& actual, int l, int t, int r, int b)
{
    EXPECT_EQ(actual.left, l);
    EXPECT_EQ(actual.top, t);
    EXPECT_EQ(actual.right, r);
    EXPECT_EQ(actual.bottom, b);
}

TEST(RectTest, IntersectGivesOverlapOrEmptyWhenApart)
{
    struct Case {
        RECT a, b;
        BOOL result;
        RECT expected;
    };
    // The overlap takes the larger left and top and the smaller right and bottom. In the last case
    // that is max(-10, -5) = -5, max(-10, -20) = -10, min(-2, 0) = -2 and min(-2, -4) = -4.
    const Case cases[] = {
        {rect(0, 0, 10, 10), rect(5, 5, 20, 20), TRUE, rect(5, 5, 10, 10)},
        {rect(0, 0, 10, 10), rect(2, 3, 4, 5), TRUE, rect(2, 3, 4, 5)},
        {rect(0, 0, 10, 10), rect(10, 0, 20, 10), FALSE, rect(0, 0, 0, 0)},  // touching edges do not meet
        {rect(0, 0, 10, 10), rect(20, 20, 30, 30), FALSE, rect(0, 0, 0, 0)},
        {rect(0, 0, 10, 10), rect(5, 5, 5, 8), FALSE, rect(0, 0, 0, 0)},  // an empty one meets nothing
        {rect(-10, -10, -2, -2), rect(-5, -20, 0, -4), TRUE, rect(-5, -10, -2, -4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.left << "," << c.a.top << " ∩ " << c.b.left << "," << c.b.top);
        // Filled with 99 so that the zeros expected on FALSE must really have been written.
        RECT out = rect(99, 99, 99, 99);
        EXPECT_EQ(IntersectRect(&out, &c.a, &c.b), c.result);
        expectRect(out, c.expected.left, c.expected.top, c.expected.right, c.expected.bottom);
    }
}

TEST(RectTest, IntersectMayWriteIntoOneOfItsInputs)
{
    RECT a = rect(0, 0, 10, 10);
    const RECT b = rect(5, 2, 20, 8);
    // Output and first input are the same object, so no edge may be needed again after it has been
    // overwritten.
    EXPECT_TRUE(IntersectRect(&a, &a, &b));
    expectRect(a, 5, 2, 10, 8);
}

TEST(RectTest, UnionIgnoresEmptyRectangles)
{
    const RECT a = rect(0, 0, 10, 10);
    const RECT b = rect(20, 5, 30, 30);
    // Zero width but a height of 10, placed far out: if it counted, the union with b would reach
    // to 50 and 60.
    const RECT empty = rect(50, 50, 50, 60);
    RECT out;
    EXPECT_TRUE(UnionRect(&out, &a, &b));
    expectRect(out, 0, 0, 30, 30);
    EXPECT_TRUE(UnionRect(&out, &empty, &b));
    expectRect(out, 20, 5, 30, 30);
    EXPECT_TRUE(UnionRect(&out, &a, &empty));
    expectRect(out, 0, 0, 10, 10);
    EXPECT_FALSE(UnionRect(&out, &empty, &empty));
    EXPECT_TRUE(IsRectEmpty(&out));
}

TEST(RectTest, InflateOffsetAndEmptiness)
{
    RECT r = rect(10, 20, 30, 40);
    // A negative amount moves every edge inwards: 10 + 9 = 19 and 30 - 9 = 21 leave a width of 2.
    // The steps below go on from this rectangle, so their order matters.
    InflateRect(&r, -9, -9);  // the mark button's focus square
    expectRect(r, 19, 29, 21, 31);
    OffsetRect(&r, -19, 5);
    expectRect(r, 0, 34, 2, 36);
    EXPECT_FALSE(IsRectEmpty(&r));
    InflateRect(&r, -1, 0);
    EXPECT_TRUE(IsRectEmpty(&r));  // zero width
    RECT inverted = rect(5, 5, 4, 10);
    EXPECT_TRUE(IsRectEmpty(&inverted));
    SetRectEmpty(&r);
    expectRect(r, 0, 0, 0, 0);
}

TEST(RectTest, PointInsideExcludesRightAndBottomEdges)
{
    const RECT r = rect(10, 10, 20, 20);
    struct Case {
        int x, y;
        BOOL inside;
    };
    const Case cases[] = {{10, 10, TRUE}, {19, 19, TRUE}, {20, 15, FALSE}, {15, 20, FALSE}, {9, 15, FALSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The casts are needed because braces do not allow narrowing from int to a 16-bit
        // coordinate.
        EXPECT_EQ(PtInRect(&r, POINT{static_cast<std::int16_t>(c.x), static_cast<std::int16_t>(c.y)}),
                  c.inside);
    }
}

}  // namespace

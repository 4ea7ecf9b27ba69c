#include "data/Real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

// Overflow is decided after rounding: what rounds to the largest float is that
// float. Half a unit past it, 2^128 - 2^103, is a tie that rounds to infinity.
TEST(ToReal, TheTopOfTheFloatRangeRoundsToTheLargestFloat)
{
    const double halfPast = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    const double inf = std::numeric_limits<double>::infinity();
    struct {
        double value;
        float expected;
    } const cases[] = {
        {FLT_MAX, FLT_MAX},
        {static_cast<double>(FLT_MAX) + 1e31, FLT_MAX},  // a+1e31 at the largest float
        {std::nextafter(halfPast, 0.0), FLT_MAX},
        {-std::nextafter(halfPast, 0.0), -FLT_MAX},
        {halfPast, errorValue},
        {-halfPast, errorValue},
        {static_cast<double>(FLT_MAX) + 2e31, errorValue},
        {inf, errorValue},
        {-inf, errorValue},
        {std::numeric_limits<double>::quiet_NaN(), errorValue},
        {0.1, 0.1f},
        {1e-50, 0.0f},
        {3.35e38, 3.35e38f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(toReal(c.value), c.expected);
    }
}

}  // namespace

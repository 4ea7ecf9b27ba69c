/*
 * Checks how a formula's value is split into mantissa and exponent texts. Each case builds a
 * series with one formula, selects variant 1 and compares both texts and the exponent flag.
 */
#include "formula/AnswerText.h"

#include "data/Settings.h"
#include "formula/TestSeries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AnswerText, AsTheAnswersTableShowsIt)
{
    // At three digits 12345 becomes 1.23 with exponent 4 in form 1, but 12300 without one in form
    // 0. Form 3 gives 12.3 and 3. Zero and the error text keep the flag with an empty exponent,
    // while a negative number or digit count empties everything.
    struct {
        const char* expression;
        std::int16_t number;
        std::int16_t exponentForm;
        std::int16_t digits;
        const char* mantissa;
        const char* exponent;
        bool hasExponent;
    } const cases[] = {
        {"12345", 1, 1, 3, "1.23", "4", true}, {"12345", 0, 0, 3, "12300", "", false},
        {"12345", 2, 3, 0, "12.3", "3", true}, {"0", 1, 1, 3, "0", "", true},
        {"1/0", 1, 3, 3, "VIGA!", "", true},   {"12345", -1, 1, 3, "", "", false},
        {"12345", 1, 1, -1, "", "", false},    {"12345", 1, 0, -2, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expression) + " number " + std::to_string(c.number) + " form " +
                     std::to_string(c.exponentForm) + " digits " + std::to_string(c.digits));
        TestSeries series;
        Formula* f = series.add("q", c.expression);
        series.select(1);
        const AnswerText answer = answerText(f, c.number, c.exponentForm, c.digits);
        EXPECT_STREQ(answer.mantissa, c.mantissa);
        EXPECT_STREQ(answer.exponent, c.exponent);
        EXPECT_EQ(answer.hasExponent, c.hasExponent);
    }
    const AnswerText none = answerText(nullptr, 1, 1, 3);
    EXPECT_STREQ(none.mantissa, "");
    EXPECT_FALSE(none.hasExponent);
}

}  // namespace

#include "formula/NumberText.h"

#include "data/Real.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>
#include <string>

namespace {

struct ReadCase {
    const char* value;
    const char* exponent;
    float expected;
};

TEST(ReadNumber, ValueTextAndSeparateExponent)
{
    const std::string fortyNines(40, '9');
    const ReadCase cases[] = {
        {"  -12.5 ", "", -12.5f},
        {"1.5", "3", 1500.0f},
        {"1.5E2", "-1", 15.0f},
        {"-2", "-3", -0.002f},
        {"+5", nullptr, 5.0f},
        {"7", "   ", 7.0f},
        {"7", " +2 ", 700.0f},
        {"7", "-", 7.0f},
        {"1e", nullptr, 1.0f},
        {"1.", nullptr, 1.0f},
        {".5", nullptr, 0.5f},
        {".", nullptr, 0.0f},
        {"-", nullptr, 0.0f},
        {"\t3\t", nullptr, 3.0f},
        {"1e-70000", nullptr, 0.0f},
        {"1,5", nullptr, errorValue},
        {"abc", nullptr, errorValue},
        {"", nullptr, errorValue},
        {"   ", "1", errorValue},
        {nullptr, "1", errorValue},
        {"1.5 2", nullptr, errorValue},
        {"4e40", nullptr, errorValue},
        {"4", "40", errorValue},
        {"1", "x", errorValue},
        {"1", "3x", errorValue},
        // An exponent beyond 16 bits does not wrap round to a small one.
        {"1e65537", nullptr, errorValue},
        {"1", "65537", errorValue},
        {fortyNines.c_str(), nullptr, errorValue},  // a whole part beyond the float range
        {"3.5e38", nullptr, errorValue},
        {"1", "39", errorValue},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.value ? c.value : "(null)") + " / " +
                     (c.exponent ? c.exponent : "(null)"));
        EXPECT_FLOAT_EQ(readNumber(c.value, c.exponent), c.expected);
    }
}

// Up to the largest float a reading is a value, errorValue's neighbours included.
TEST(ReadNumber, TheTopOfTheFloatRangeIsValues)
{
    const ReadCase cases[] = {
        {"3.4028234e38", nullptr, FLT_MAX}, {"34", "37", 3.4e38f},        {"3.31e38", nullptr, 3.31e38f},
        {"-3.35", "38", -3.35e38f},         {"3.3e38", nullptr, 3.3e38f},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + (c.exponent ? c.exponent : "(null)"));
        const float read = readNumber(c.value, c.exponent);
        EXPECT_NE(read, errorValue);
        EXPECT_NEAR(read / c.expected, 1.0f, 1e-6f);
    }
}

TEST(ReadNumber, WorksInFloatStepByStep)
{
    // 0 + 7 × (((1 ÷ 10) ÷ 10) ÷ 10) in floats is one unit below the float nearest 0.007.
    EXPECT_EQ(readNumber("0.007", nullptr), 0.00699999928f);
    EXPECT_NE(readNumber("0.007", nullptr), 0.007f);
}

struct FormatCase {
    float value;
    std::int16_t form;
    std::int16_t digits;
    std::string mantissa;
    std::string exponent;
};

std::string formatted(float value, std::int16_t form, std::int16_t digits, std::string* exponent = nullptr)
{
    char mantissa[NUMBER_TEXT_SIZE];
    char power[NUMBER_TEXT_SIZE] = "unchanged";
    formatNumber(value, form, digits, mantissa, sizeof mantissa, power, sizeof power);
    if (exponent != nullptr)
        *exponent = power;
    return mantissa;
}

void expectFormatted(std::span<const FormatCase> cases)
{
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " form " + std::to_string(c.form) + " digits " +
                     std::to_string(c.digits));
        std::string exponent;
        EXPECT_EQ(formatted(c.value, c.form, c.digits, &exponent), c.mantissa);
        EXPECT_EQ(exponent, c.exponent);
    }
}

TEST(FormatNumber, FormsOfThePowerOfTen)
{
    const FormatCase cases[] = {
        {12345.0f, 0, 3, "12300", ""},
        {12345.0f, 1, 3, "1.23", "4"},
        {12345.0f, 3, 3, "12.3", "3"},
        {0.012345f, 0, 3, "0.0123", ""},
        {0.5f, 3, 3, "500", "-3"},
        {0.001f, 3, 3, "1.00", "-3"},
        {9.9996f, 0, 3, "10.0", ""},
        {2.7f, -1, 3, "2", ""},
        {1234.5f, -1, 3, "1230", ""},
        {0.7f, -1, 3, "0", ""},
        {5.0f, 1, 3, "5.00", "0"},
        {-2.5f, 0, 3, "-2.50", ""},
        {0.0f, 1, 3, "0", ""},
        {errorValue, 1, 3, "VIGA!", ""},
        {errorValue, 0, 5, "VIGA!", ""},
        // Further forms and digit counts.
        {12345.0f, 0, 0, "12300", ""},
        {12345.0f, 0, -4, "12300", ""},
        {12345.0f, -5, 3, "1.23", ""},
        {12345678.0f, 3, 3, "12.3", "6"},
        {0.00012345f, 1, 3, "1.23", "-4"},
        {0.00012345f, 3, 2, "120", "-6"},
        {1.0f, 0, 1, "1", ""},
        {9.96f, 0, 2, "10", ""},
        {0.02f, 0, 3, "0.0200", ""},
        {-0.7f, -1, 3, "-0", ""},
        {123.456f, 0, 5, "123.46", ""},
        {1e-45f, 1, 3, "1.40", "-45"},
        {std::numeric_limits<float>::infinity(), 1, 3, "VIGA!", ""},
        {std::numeric_limits<float>::quiet_NaN(), 0, 3, "VIGA!", ""},
        {FLT_MAX, 1, 3, "3.40", "38"},
    };
    expectFormatted(cases);
}

// At the ends of the float range the plain value would leave it (or lose its
// digits below the smallest normal float); the digits are written all the same.
TEST(FormatNumber, TheEndsOfTheFloatRangeInThePlainForm)
{
    const std::string zeros(36, '0');
    const FormatCase cases[] = {
        {FLT_MAX, 0, 1, "3" + zeros + "00", ""},
        {FLT_MAX, 0, 3, "340" + zeros, ""},
        {FLT_MAX, -1, 3, "340" + zeros, ""},
        {-FLT_MAX, 0, 2, "-34" + zeros + "0", ""},
        {2.918e38f, 0, 1, "3" + zeros + "00", ""},  // 2.918 rounds up past 3.4028
        {2.918e38f, 0, 3, "292" + zeros, ""},
        {FLT_MAX, 3, 3, "340", "36"},
        {FLT_MIN, 0, 3, "0." + zeros + "0118", ""},
        {1e-40f, 0, 3, "0." + zeros + "000100", ""},
        {FLT_TRUE_MIN, 0, 3, "0." + zeros + "00000000140", ""},
        {FLT_TRUE_MIN, -1, 3, "0", ""},
        {FLT_TRUE_MIN, 3, 3, "1.40", "-45"},
    };
    expectFormatted(cases);
}

// Every form and digit count: the digits of the value, read back in double
// within half a unit of the last digit written (and float's own precision);
// the whole part of a value below 1 is 0.
TEST(FormatNumber, EdgeValuesInEveryFormAndDigitCount)
{
    const float values[] = {FLT_MAX,
                            -FLT_MAX,
                            2.918e38f,
                            std::nextafter(errorValue, INFINITY),
                            std::nextafter(errorValue, 0.0f),
                            3.0e38f,
                            FLT_MIN,
                            -FLT_MIN,
                            1e-40f,
                            FLT_TRUE_MIN};
    for (float value : values) {
        for (std::int16_t form : {0, -1, 1, 2, 3}) {
            for (std::int16_t digits = 1; digits <= 7; ++digits) {
                SCOPED_TRACE(std::to_string(value) + " form " + std::to_string(form) + " digits " +
                             std::to_string(digits));
                std::string exponent;
                const std::string mantissa = formatted(value, form, digits, &exponent);
                ASSERT_NE(mantissa, "VIGA!");
                ASSERT_LT(mantissa.size(), NUMBER_TEXT_SIZE - 1);
                const double written =
                    std::strtod(mantissa.c_str(), nullptr) * std::pow(10.0, std::atoi(exponent.c_str()));
                if (form == -1 && std::fabs(value) < 1.0f) {
                    EXPECT_EQ(written, 0.0);
                    continue;
                }
                const double unit = 0.5 * std::pow(10.0, 1 - digits);
                EXPECT_LE(std::fabs(written / value - 1.0), unit + 2e-6);
            }
        }
    }
}

TEST(FormatNumber, RoundingCarryMovesThePointInEveryForm)
{
    // At two digits 9.95, 99.5 and 0.0995 all normalise to 9.95 (9.9499998 as a float);
    // adding the half unit 0.05 lands on 10.0 exactly, so the carry makes the
    // mantissa 1.0 and raises the power by one. Without it the scientific form
    // shows 10 at the old power, and the engineering form goes wrong wherever the
    // raised power is a multiple of three (999.5, 0.995).
    const FormatCase cases[] = {
        {9.95f, 0, 2, "10", ""},
        {9.95f, -1, 2, "10", ""},
        {9.95f, 1, 2, "1.0", "1"},
        {9.95f, 2, 2, "1.0", "1"},
        {9.95f, -2, 2, "1.0", ""},
        {9.95f, 3, 2, "10", "0"},
        {-9.95f, 1, 2, "-1.0", "1"},
        {99.5f, 0, 2, "100", ""},
        {99.5f, -1, 2, "100", ""},
        {99.5f, 1, 2, "1.0", "2"},
        {99.5f, -2, 2, "1.0", ""},
        {99.5f, 3, 2, "100", "0"},
        {0.0995f, 0, 2, "0.10", ""},
        {0.0995f, -1, 2, "0", ""},
        {0.0995f, 1, 2, "1.0", "-1"},
        {0.0995f, -2, 2, "1.0", ""},
        {0.0995f, 3, 2, "100", "-3"},
        {999.5f, 0, 2, "1000", ""},
        {999.5f, 1, 2, "1.0", "3"},
        {999.5f, 3, 2, "1.0", "3"},
        {0.995f, 0, 2, "1.0", ""},
        {0.995f, -1, 2, "1", ""},
        {0.995f, 1, 2, "1.0", "0"},
        {0.995f, 3, 2, "1.0", "0"},
        // Just below the carry: 9.94 + 0.05 stays under 10.
        {9.94f, 1, 2, "9.9", "0"},
        {0.994f, 3, 2, "990", "-3"},
    };
    expectFormatted(cases);
}

TEST(FormatNumber, TextsNeverPassTheirBuffers)
{
    char mantissa[8];
    std::memset(mantissa, '#', sizeof mantissa);
    formatNumber(12345.0f, 0, 3, mantissa, 4);
    EXPECT_STREQ(mantissa, "123");
    EXPECT_EQ(mantissa[4], '#');

    // Many digits: cut to 63 characters.
    EXPECT_EQ(formatted(1.0f / 3.0f, 0, 200).size(), NUMBER_TEXT_SIZE - 1);
    EXPECT_EQ(formatted(1e-45f, 0, 30).size(), NUMBER_TEXT_SIZE - 1);

    // No exponent buffer, and an exponent form: the mantissa alone.
    formatNumber(12345.0f, 1, 3, mantissa, sizeof mantissa);
    EXPECT_STREQ(mantissa, "1.23");
}

TEST(FormatNumber, TinyPlainValuesEnd)
{
    // Denormal floats: the plain form must neither hang nor overrun, and the
    // first digit sits at its power of ten, -m - 1 zeros after "0.". The
    // smallest float is 1.4013e-45; 1e-40 is stored as 9.99995e-41 and
    // rounds up to 1.00 at 10^-40.
    const struct {
        float value;
        std::size_t zeros;
        const char* digits;
    } cases[] = {
        {1e-45f, 44, "140"},
        {1e-40f, 39, "100"},
        {1e-38f, 37, "100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(formatted(c.value, 0, 3), "0." + std::string(c.zeros, '0') + c.digits);
    }
}

TEST(FormatNumber, ReadsBackWhatItWrites)
{
    for (float v : {1.0f, 9.81f, 0.000123f, 6.67e-11f, 3.0e8f, -273.15f, 1.6e-19f}) {
        SCOPED_TRACE(v);
        std::string exponent;
        const std::string mantissa = formatted(v, 1, 6, &exponent);
        EXPECT_NEAR(readNumber(mantissa.c_str(), exponent.c_str()) / v, 1.0f, 1e-5f);
    }
}

}  // namespace

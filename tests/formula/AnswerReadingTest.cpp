/*
 * Tests how a typed answer, and the optional power of ten from a field beside it, become one
 * float. The tables list accepted spellings, rejected ones and the flags that tell which text held
 * a power. Text that can't be read in full gives errorValue. That is compared with EXPECT_EQ, so
 * it has to equal itself and cannot be a NaN.
 */
#include "formula/AnswerReading.h"

#include "data/Real.h"
#include "formula/NumberText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ReadingCase {
    const char* value;
    const char* power;  // the power field; null for a row without one
    // Stays at the error value unless a row says otherwise, so the garbage table can do without a
    // result.
    float expected = errorValue;
};

// The same forms, written with a decimal point or a comma and each minus.
TEST(ReadAnswer, PowersOfTenAsPeopleWriteThem)
{
    // The expected value comes from readNumber and not from a literal, because the rows are
    // compared exactly: both ways must round to the same float.
    const float v = readNumber("3.2e-5", nullptr);
    // A bare 10^-5 counts as 1e-5, while in 10·10^2 the first 10 is an ordinary factor, giving
    // 1000. A plain 10 is just ten.
    const ReadingCase cases[] = {
        {"3.2e-5", nullptr, v},
        {"3.2E-5", nullptr, v},
        {"3,2e-5", nullptr, v},
        {"3,2E-5", nullptr, v},
        {"3.2 e-5", nullptr, v},
        {"3.2 e - 5", nullptr, v},
        {"3.2e\u22125", nullptr, v},  // − U+2212
        {"3.2e\u20135", nullptr, v},  // – U+2013
        {"3.2*10^-5", nullptr, v},
        {"3,2*10^-5", nullptr, v},
        {"3.2·10^-5", nullptr, v},
        {"3,2·10^-5", nullptr, v},
        {"3,2⋅10^-5", nullptr, v},
        {"3.2×10^-5", nullptr, v},
        {"3.2x10^-5", nullptr, v},
        {"3.2X10^-5", nullptr, v},
        {"3.2·10^\u22125", nullptr, v},
        {"3,2·10^\u20135", nullptr, v},
        {"3.2·10⁻⁵", nullptr, v},
        {"3,2×10⁻⁵", nullptr, v},
        {"3.2 · 10 ^ -5", nullptr, v},
        {"  3,2 ×10^ - 5  ", nullptr, v},
        {"3.2 10^-5", nullptr, v},  // the times sign left out between blanks
        {"3.2\u00A0·\u00A010^-5", nullptr, v},
        {"0,000032", nullptr, readNumber("0.000032", nullptr)},
        {"10^-5", nullptr, readNumber("1e-5", nullptr)},
        {"10⁻⁵", nullptr, readNumber("1e-5", nullptr)},
        {"\u221210^-5", nullptr, -readNumber("1e-5", nullptr)},
        {"10^5", nullptr, 1e5f},
        {"10²", nullptr, 100.0f},
        {"2·10⁺³", nullptr, 2000.0f},
        {"10·10^2", nullptr, 1000.0f},
        {"10", nullptr, 10.0f},
        {"-3,2·10^-5", nullptr, -v},
        {"\u22123.2e-5", nullptr, -v},
        {"\u20133,2", nullptr, -3.2f},
        {"+3,2e+1", nullptr, 32.0f},
        {",5", nullptr, 0.5f},
        {"5,", nullptr, 5.0f},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(readAnswer(c.value, c.power).value, c.expected);
    }
}

TEST(ReadAnswer, ThePowerField)
{
    const float v = readNumber("3.2e-5", nullptr);
    // The two powers add up: 6,12e-3 with -3 in the field gives 6.12e-6, and 10^2 with 1 gives
    // 10^3. An empty or blank field counts as no power, so 3.2 stays 3.2.
    const ReadingCase cases[] = {
        {"3,2", "-5", v},
        {"3,2", "\u22125", v},
        {"3.2", "\u20135", v},
        {"3.2", "⁻⁵", v},
        {"3.2", " - 5 ", v},
        {"3.2", "+2", 320.0f},
        {"3.2", "", 3.2f},
        {"3.2", "   ", 3.2f},
        // "·10" alone is the label between the fields: the power is the field's.
        {"3,2·10", "-5", v},
        {"3,2 × 10", "⁻⁵", v},
        // Both powers apply when both are given (the field's caller decides whether both stand).
        {"6,12e-3", "-3", readNumber("6.12e-6", nullptr)},
        {"10^2", "1", 1000.0f},
    };
    for (const ReadingCase& c : cases) {
        // Joins c.power without a null check, so rows in this table need a power text, if only an
        // empty one.
        SCOPED_TRACE(std::string(c.value) + " / " + c.power);
        EXPECT_EQ(readAnswer(c.value, c.power).value, c.expected);
    }
}

// Garbage round a form is unreadable, never a wrong value.
TEST(ReadAnswer, GarbageAroundTheFormsIsUnreadable)
{
    // The field takes a whole number alone: 1.0 is refused as much as 10^-5. The last rows are
    // well formed but overflow: 4e40 is beyond a float's largest value of about 3.4e38, whether
    // the power is in the text or in the field.
    const ReadingCase cases[] = {
        {"3.2*10^", nullptr},
        {"3.2*10^-", nullptr},
        {"·10^-5x", nullptr},
        {"·10^-5", nullptr},
        {"10^^2", nullptr},
        {"3,2,1", nullptr},
        {"3.2,1", nullptr},
        {"3,,2", nullptr},
        {"3.2e", nullptr},
        {"3.2e-", nullptr},
        {"3.2ee5", nullptr},
        {"3.2e5.1", nullptr},
        {"3.2**10^-5", nullptr},
        {"3.2·10^-5·10^2", nullptr},
        {"3.2·10^-5x", nullptr},
        {"3.2·11^-5", nullptr},
        {"3.2·100^-5", nullptr},
        {"3.2·10^1,5", nullptr},
        {"3.2·10⁻5", nullptr},  // a superscript sign with plain digits
        {"3.2·10^−", nullptr},
        {"3.2·10", nullptr},  // the label form with no power in the field
        {"3.2 10", nullptr},
        {"3 6", nullptr},
        {"3.2x", nullptr},
        {"3.2 ·", nullptr},
        {"−", nullptr},
        {"-", nullptr},
        {".", nullptr},
        {",", nullptr},
        {"e5", nullptr},
        {"abc", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"3,6\n", nullptr},
        {"--3", nullptr},
        {"3.2", "x"},
        {"3.2", "-"},
        {"3.2", "1,0"},
        {"3.2", "1.0"},
        {"3.2", "⁻"},
        {"3.2", "10^-5"},
        {"3,2·10", ""},
        {"3.2", "4e40"},
        {"4e40", nullptr},
        {"4·10^40", nullptr},
        {"4", "40"},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + (c.power != nullptr ? c.power : "(none)"));
        EXPECT_EQ(readAnswer(c.value, c.power).value, errorValue);
    }
    EXPECT_EQ(readAnswer(nullptr, "1").value, errorValue);
}

TEST(ReadAnswer, TellsWhichTextHoldsAPower)
{
    // The 10 in 3,2·10 is only the label, so it does not count as the text's own power; blanks in
    // the field do not count either.
    const struct {
        const char* value;
        const char* power;
        bool ownPower;
        bool fieldPower;
    } cases[] = {
        {"3,2", "-5", false, true},      {"3,2e-5", "", true, false},   {"3,2e-5", "-3", true, true},
        {"10^-5", nullptr, true, false}, {"3,2·10", "-5", false, true}, {"3,2", "  ", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + (c.power != nullptr ? c.power : "(none)"));
        const AnswerReading reading = readAnswer(c.value, c.power);
        // An unreadable answer is expected to report no power of its own.
        EXPECT_EQ(reading.ownPower, c.ownPower && reading.value != errorValue);
        EXPECT_EQ(reading.fieldPower, c.fieldPower);
    }
}

}  // namespace

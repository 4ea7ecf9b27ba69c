/*
 * Checks how the graded-work switch and the series tolerance are read from the text after an
 * equals sign, and how a series name gets its graded-work mark. Both readers accept blanks and a
 * comment after the value, and report a null or malformed value apart from valid ones.
 */
#include "data/GradedWork.h"

#include <gtest/gtest.h>

namespace {

TEST(GradedWorkTest, OnlyZeroAndOneAreValues)
{
    // The value must be exactly one digit before blanks or a comment, so "01" and "1 0" are
    // INVALID, not OFF or ON.
    const struct {
        const char* value;  // as valueAfterEquals hands it over
        GradedWorkValue expected;
    } cases[] = {
        {"1", GradedWorkValue::ON},          {"0", GradedWorkValue::OFF},
        {"1  \t", GradedWorkValue::ON},      {"1 ; kontrolltöö", GradedWorkValue::ON},
        {"1;", GradedWorkValue::ON},         {"", GradedWorkValue::INVALID},
        {nullptr, GradedWorkValue::INVALID},  // the line had no '='
        {"2", GradedWorkValue::INVALID},     {"01", GradedWorkValue::INVALID},
        {"1 0", GradedWorkValue::INVALID},   {"jah", GradedWorkValue::INVALID},
        {"-1", GradedWorkValue::INVALID},    {"; 1", GradedWorkValue::INVALID},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(null)");
        EXPECT_EQ(readGradedWork(c.value), c.expected);
    }
}

TEST(GradedWorkTest, ASeriesToleranceIsAWholeNumberFromOneToFifty)
{
    const struct {
        const char* value;
        // No value means the text was refused. The whole text must be digits: "2,5" isn't read as
        // 2, though "020" still counts as 20.
        std::optional<int> expected;
    } cases[] = {
        {"20", 20},
        {" 1 ", 1},
        {"50 ; protsenti", 50},
        {"020", 20},
        {"0", std::nullopt},
        {"51", std::nullopt},
        {"-5", std::nullopt},
        {"2,5", std::nullopt},
        {"20%", std::nullopt},
        {"", std::nullopt},
        {nullptr, std::nullopt},
        {"99999999999999999999", std::nullopt},  // past the range, not wrapped into it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(null)");
        EXPECT_EQ(readSeriesTolerance(c.value), c.expected);
    }
}

TEST(GradedWorkTest, TheMarkFollowsTheEncodingOfTheText)
{
    EXPECT_EQ(withGradedWorkMark("Optika"), "Optika – Kontrolltöö");
    EXPECT_EQ(withGradedWorkMark("Õhk"), "Õhk – Kontrolltöö");
    // A Windows-1252 name ("Õhk") gets a Windows-1252 mark, so the whole stays one encoding.
    EXPECT_EQ(withGradedWorkMark("\xD5hk"), "\xD5hk \x96 Kontrollt\xF6\xF6");
    // An empty name gets the bare word, without the dash that otherwise joins the two.
    EXPECT_EQ(withGradedWorkMark(""), "Kontrolltöö");
}

}  // namespace

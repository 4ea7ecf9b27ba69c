#include "data/QuestionLine.h"

#include "data/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuestionLine, ReadsTheFieldsInOrder)
{
    MessageCapture capture;
    QuestionLine line;
    EXPECT_EQ(parseQuestionLine("m = 0, \"Keha mass, \\im\\n\", m, kg, -1, 4, #1 ; kommentaar", line), 0);
    EXPECT_TRUE(line.hasEquals);
    EXPECT_EQ(line.name, "m");
    EXPECT_EQ(line.number, 0);
    EXPECT_EQ(line.text, "Keha mass, \\im\\n");
    EXPECT_EQ(line.heading, "m");
    EXPECT_EQ(line.units, "kg");
    EXPECT_EQ(line.exponentForm, -1);
    EXPECT_EQ(line.digits, 4);
    EXPECT_EQ(line.expression, "#1");

    EXPECT_EQ(parseQuestionLine("E=3,Energia,E,J,1,0,m*9.81,extra,fields", line), 3);
    EXPECT_EQ(line.text, "3. Energia");
    EXPECT_EQ(line.expression, "m*9.81");
    EXPECT_TRUE(capture.messages.empty());
}

TEST(QuestionLine, NumberedTextWithoutTextKeepsThePrefix)
{
    QuestionLine line;
    EXPECT_EQ(parseQuestionLine("x=3,,pealkiri,,0,0,1", line), 3);
    EXPECT_EQ(line.text, "3. ");
    EXPECT_EQ(parseQuestionLine("x=0,,pealkiri,,0,0,1", line), 0);
    EXPECT_EQ(line.text, "");
    EXPECT_EQ(line.heading, "pealkiri");
}

TEST(QuestionLine, FaultyLinesShowTheMessage)
{
    struct {
        const char* line;
        std::int16_t result;
        bool hasEquals;
    } const cases[] = {
        {"no equals sign", QUESTION_NO_EQUALS, false},
        {"x=1,Tekst,x,m,0,0", QUESTION_NO_EXPRESSION, true},
        {"x=1,Tekst,x,m,0,0,", QUESTION_NO_EXPRESSION, true},
        {"x=1,Tekst,x,m,0,0,\"\"", QUESTION_NO_EXPRESSION, true},
        {"x=1,Tekst;x,m,0,0,a+b", QUESTION_NO_EXPRESSION, true},  // fields after ';' are empty
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MessageCapture capture;
        QuestionLine line;
        EXPECT_EQ(parseQuestionLine(c.line, line), c.result);
        EXPECT_EQ(line.hasEquals, c.hasEquals);
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].text, "Mingi viga on andmete reas:\n\n" + std::string(c.line));
        EXPECT_EQ(capture.messages[0].caption, "Andmed vigased");
    }
}

TEST(QuestionLine, ANegativeNumberIsReturnedWithoutAMessage)
{
    MessageCapture capture;
    QuestionLine line;
    EXPECT_EQ(parseQuestionLine("x=-1,,,,0,0,1", line), -1);
    EXPECT_TRUE(line.hasEquals);
    EXPECT_EQ(parseQuestionLine("x=-5,,,,0,0,1", line), -5);
    EXPECT_TRUE(capture.messages.empty());
}

TEST(QuestionLine, IntegerFieldsKeepTheirLow16Bits)
{
    struct {
        const char* text;
        std::int16_t value;
    } const cases[] = {
        {"12", 12},  {"-7", -7},      {"+3", 3},         {"12abc", 12}, {"abc", 0},
        {"", 0},     {"-", 0},        {" 5", 0},         {"65539", 3},  {"40000", -25536},
        {"-65537", -1}, {"99999999999", static_cast<std::int16_t>(99999999999LL & 0xFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFieldInteger(c.text), c.value);
    }
}

TEST(QuestionLine, LongFieldsAndMessagesAreCut)
{
    MessageCapture capture;
    QuestionLine line;
    const std::string longText(600, 't');
    EXPECT_EQ(parseQuestionLine(("x=0," + longText + ",,,0,0,1").c_str(), line), 0);
    EXPECT_EQ(line.text, std::string(511, 't'));

    EXPECT_EQ(parseQuestionLine(("x=7," + longText + ",,,0,0,1").c_str(), line), 7);
    EXPECT_EQ(line.text, "7. " + std::string(252, 't'));

    const std::string noEquals(2000, 'n');
    EXPECT_EQ(parseQuestionLine(noEquals.c_str(), line), QUESTION_NO_EQUALS);
    ASSERT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(capture.messages[0].text.size(), 767u);
}

}  // namespace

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
    const char* noEquals = "Mingi viga on andmete reas: real pole võrdusmärki `=`";
    const char* noExpression = "Mingi viga on andmete reas: valemi väli on tühi";
    struct {
        const char* line;
        std::int16_t result;
        bool hasEquals;
        const char* summary;
    } const cases[] = {
        {"no equals sign", QUESTION_NO_EQUALS, false, noEquals},
        {"x=1,Tekst,x,m,0,0", QUESTION_NO_EXPRESSION, true, noExpression},
        {"x=1,Tekst,x,m,0,0,", QUESTION_NO_EXPRESSION, true, noExpression},
        {"x=1,Tekst,x,m,0,0,\"\"", QUESTION_NO_EXPRESSION, true, noExpression},
        {"x=1,Tekst;x,m,0,0,a+b", QUESTION_NO_EXPRESSION, true, noExpression},  // fields after ';' are empty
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
        EXPECT_EQ(capture.messages[0].message.summary, c.summary);
        EXPECT_EQ(capture.messages[0].message.excerpt, c.line);
        EXPECT_EQ(capture.messages[0].message.column, 0) << "a line fault points at the whole line";
    }
}

// While the reader hands out line 7, the box names it.
TEST(QuestionLine, MessagesNameTheLineBeingRead)
{
    MessageCapture capture;
    QuestionLine line;
    {
        const SourceScope scope({7, 3, nullptr});
        parseQuestionLine("x 1", line);
        showNegativeNumber("x=-1,,,,0,0,1");
    }
    parseQuestionLine("y 2", line);
    ASSERT_EQ(capture.messages.size(), 3u);
    EXPECT_EQ(capture.messages[0].text, "Rida 7: Mingi viga on andmete reas:\n\nx 1");
    EXPECT_EQ(capture.messages[1].text, "Rida 7: Küsimuse number ei tohi olla negatiivne:\n\nx=-1,,,,0,0,1");
    EXPECT_EQ(capture.messages[1].message.summary, "Küsimuse number ei tohi olla negatiivne");
    EXPECT_EQ(capture.messages[1].caption, "Andmed vigased");
    EXPECT_EQ(capture.messages[2].text, "Mingi viga on andmete reas:\n\ny 2") << "the scope has ended";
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

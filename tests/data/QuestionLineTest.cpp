/*
 * Checks how one line of question data is split into a QuestionLine and what the user is told when
 * that fails. parseQuestionLine returns the question number for a good line and a QUESTION_ code
 * for a faulty one, after showing one message that quotes the line. A negative number is returned
 * without a message; showNegativeNumber is the separate call that shows one. A MessageCapture
 * stands in for the box, so silence can be checked as well as wording. The later tests fix the
 * byte limits: 511 for a field, 767 for a message.
 */
#include "data/QuestionLine.h"

#include "data/MessageCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(QuestionLine, ReadsTheFieldsInOrder)
{
    MessageCapture capture;
    QuestionLine line;
    // The number after '=' is both stored and returned. Quotes keep the comma inside the text from
    // ending the field, backslashes pass through undecoded, and everything from ';' on is dropped
    // together with the blank before it.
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

    // The same QuestionLine is filled again, so each parse has to replace the old fields. A number
    // other than 0 is put before the text as "3. ", and fields after the formula are ignored.
    EXPECT_EQ(parseQuestionLine("E=3,Energia,E,J,1,0,m*9.81,extra,fields", line), 3);
    EXPECT_EQ(line.text, "3. Energia");
    EXPECT_EQ(line.expression, "m*9.81");
    EXPECT_TRUE(capture.messages.empty());
}

TEST(QuestionLine, NumberedTextWithoutTextKeepsThePrefix)
{
    QuestionLine line;
    // The prefix depends on the number alone, not on whether there is a text: 3 gives "3. " with
    // nothing behind it, 0 gives an empty string.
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
    // Both faults show the same box text, so only the result, hasEquals and the summary tell them
    // apart. A formula that is left out, empty or just a pair of quotes counts as the same fault.
    // In the last case ';' ends the line after "Tekst", which leaves no formula although "a+b"
    // stands further on.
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
        // The scope has to be a named object: a temporary would end with its own statement, and
        // the messages below would lose their "Rida 7".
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
    // Here -1 is the question's own number, not a parse fault: hasEquals is set and the capture
    // stays empty. Telling the user is left to showNegativeNumber.
    EXPECT_EQ(parseQuestionLine("x=-1,,,,0,0,1", line), -1);
    EXPECT_TRUE(line.hasEquals);
    EXPECT_EQ(parseQuestionLine("x=-5,,,,0,0,1", line), -5);
    EXPECT_TRUE(capture.messages.empty());
}

TEST(QuestionLine, IntegerFieldsKeepTheirLow16Bits)
{
    // Reading stops at the first character that is not a digit, and a leading blank already stops
    // it, so " 5" is 0. Larger values wrap to 16 bits: 65539 - 65536 = 3, 40000 - 65536 = -25536,
    // and the low bits of 99999999999 are E7FF, which is -6145.
    struct {
        const char* text;
        std::int16_t value;
    } const cases[] = {
        {"12", 12},        {"-7", -7},     {"+3", 3},
        {"12abc", 12},     {"abc", 0},     {"", 0},
        {"-", 0},          {" 5", 0},      {"65539", 3},
        {"40000", -25536}, {"-65537", -1}, {"99999999999", static_cast<std::int16_t>(99999999999LL & 0xFFFF)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readFieldInteger(c.text), c.value);
    }
}

// Each field of the line may hold 511 bytes; one more makes the line faulty.
TEST(QuestionLine, AFieldPastItsLimitMakesTheLineFaulty)
{
    const std::string f511(511, 'f');
    const std::string f512(512, 'f');
    const std::string tooLong =
        "Mingi viga on andmete reas:\n\nVäli on liiga pikk: pikim lubatud on 511 baiti.\n\n";
    // The limit counts the bytes left after blanks at the end of a field are dropped, so 600
    // blanks before '=' or after the formula do no harm. Blanks inside a formula do count: a, 508
    // blanks and *2 make 511 and pass, while 510 blanks make 513 and fail. The number fields obey
    // the same limit even when they hold nothing but zeros. What follows the formula is not
    // measured.
    struct {
        const char* name;
        std::string line;
        std::int16_t result;
    } const cases[] = {
        {"name at 511", f511 + "=0,t,h,u,0,0,1", 0},
        {"name at 512", f512 + "=0,t,h,u,0,0,1", QUESTION_FIELD_TOO_LONG},
        {"name with blanks before '='", "x" + std::string(600, ' ') + "=0,t,h,u,0,0,1", 0},
        {"text at 511", "x=0," + f511 + ",h,u,0,0,1", 0},
        {"text at 512", "x=0," + f512 + ",h,u,0,0,1", QUESTION_FIELD_TOO_LONG},
        {"quoted text at 512", "x=2,\"" + f512 + "\",h,u,0,0,1", QUESTION_FIELD_TOO_LONG},
        {"heading at 512", "x=0,t," + f512 + ",u,0,0,1", QUESTION_FIELD_TOO_LONG},
        {"units at 512", "x=0,t,h," + f512 + ",0,0,1", QUESTION_FIELD_TOO_LONG},
        {"form at 512", "x=0,t,h,u," + std::string(512, '0') + ",0,1", QUESTION_FIELD_TOO_LONG},
        {"digits at 512", "x=0,t,h,u,0," + std::string(512, '0') + ",1", QUESTION_FIELD_TOO_LONG},
        {"formula at 511", "x=0,t,h,u,0,0,a" + std::string(508, ' ') + "*2", 0},
        {"formula of 513: a, 510 blanks, *2", "x=0,t,h,u,0,0,a" + std::string(510, ' ') + "*2",
         QUESTION_FIELD_TOO_LONG},
        {"formula with trailing blanks", "x=0,t,h,u,0,0,a*2" + std::string(600, ' '), 0},
        {"a field after the formula is not read", "x=0,t,h,u,0,0,1," + f512, 0},
        {"two-byte letters at 512",
         "x=0,t,h,u,0,0,\"" + std::string(2, 'a') +
             [] {
                 std::string s;
                 // 255 letters of two bytes and the two a's make 512 bytes in only 257 characters,
                 // so a limit counted in characters would let this field pass.
                 for (int i = 0; i < 255; ++i)
                     s += "\xC3\xA4";
                 return s;
             }() +
             "\"",
         QUESTION_FIELD_TOO_LONG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        QuestionLine line;
        EXPECT_EQ(parseQuestionLine(c.line.c_str(), line), c.result);
        // A result of 0 is a good line here, since the accepted cases all carry the question
        // number 0.
        if (c.result == 0) {
            EXPECT_TRUE(capture.messages.empty());
            continue;
        }
        ASSERT_EQ(capture.messages.size(), 1u);
        EXPECT_EQ(capture.messages[0].caption, "Andmed vigased");
        // The longest faulty line has 528 bytes and the words before it 79, together 607, so the
        // box quotes each of these lines whole.
        EXPECT_EQ(capture.messages[0].text, (tooLong + c.line).substr(0, 767));
    }

    // Whole, the formula keeps what follows the blanks.
    QuestionLine line;
    // The loop above checks only the result for this formula; this checks that the run of blanks
    // inside it is neither shortened nor taken for its end.
    ASSERT_EQ(parseQuestionLine(("x=0,t,h,u,0,0,a" + std::string(508, ' ') + "*2").c_str(), line), 0);
    EXPECT_EQ(line.expression, "a" + std::string(508, ' ') + "*2");
}

// "ä" is two bytes: C3 A4.
std::string letters(const char* letter, int count)
{
    std::string text;
    // The count is in characters, not bytes: 255 of the two-byte letter give 510 bytes, and 170 of
    // a three-byte sign give 510 as well.
    for (int i = 0; i < count; ++i)
        text += letter;
    return text;
}

// The field limit applies before the prefix is added: 511 bytes of text with "7. " in front come
// out as 514.
TEST(QuestionLine, TheNumberedTextIsKeptWhole)
{
    // Up to the field's own limit of 511 bytes, with nothing said: the number's prefix
    // takes nothing away from the text.
    struct {
        const char* name;
        std::string line;
        std::string text;
    } const cases[] = {
        {"short", "x=1," + std::string(252, 't') + ",,,0,0,1", "1. " + std::string(252, 't')},
        {"a whole field", "x=7," + std::string(511, 't') + ",,,0,0,1", "7. " + std::string(511, 't')},
        {"two-byte characters", "x=12," + letters("\xC3\xA4", 255) + ",,,0,0,1",
         "12. " + letters("\xC3\xA4", 255)},
        {"three-byte characters", "x=1,x" + letters("\xE2\x82\xAC", 170) + ",,,0,0,1",
         "1. x" + letters("\xE2\x82\xAC", 170)},
        {"given quantity: no prefix", "x=0," + std::string(400, 't') + ",,,0,0,1", std::string(400, 't')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageCapture capture;
        QuestionLine line;
        EXPECT_GE(parseQuestionLine(c.line.c_str(), line), 0);
        EXPECT_EQ(line.text, c.text);
        EXPECT_TRUE(capture.messages.empty());
    }
}

TEST(QuestionLine, TheMessageIsCutAt767BytesBetweenCharactersWithAnEllipsis)
{
    MessageCapture capture;
    QuestionLine line;
    EXPECT_EQ(parseQuestionLine(std::string(2000, 'n').c_str(), line), QUESTION_NO_EQUALS);
    // The header is 29 bytes; "x" and two-byte letters put a letter across byte 767.
    EXPECT_EQ(parseQuestionLine(("x" + letters("\xC3\xA4", 1000)).c_str(), line), QUESTION_NO_EQUALS);
    ASSERT_EQ(capture.messages.size(), 2u);
    // The ellipsis is counted in the limit: 29 bytes of header, 735 of the line and 3 for "…" make
    // 767.
    EXPECT_EQ(capture.messages[0].text, "Mingi viga on andmete reas:\n\n" + std::string(735, 'n') + "…");
    // Here 29 + 1 + 367 * 2 = 764, and the ellipsis fills the rest exactly. One more letter would
    // pass the limit, and half a letter would be invalid UTF-8.
    EXPECT_EQ(capture.messages[1].text, "Mingi viga on andmete reas:\n\nx" + letters("\xC3\xA4", 367) + "…");
    // A Windows-1252 line ends in that code page's "…", one byte.
    capture.messages.clear();
    EXPECT_EQ(parseQuestionLine(("x" + letters("\xE4", 1000)).c_str(), line), QUESTION_NO_EQUALS);
    ASSERT_EQ(capture.messages.size(), 1u);
    // With one byte for each letter and for the ellipsis, more of the line fits: 29 + 1 + 736 + 1
    // = 767. A three-byte "…" here would mix two encodings in one message.
    EXPECT_EQ(capture.messages[0].text, "Mingi viga on andmete reas:\n\nx" + letters("\xE4", 736) + "\x85");
}

}  // namespace

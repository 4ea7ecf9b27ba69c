/*
 * Checks how one question line is classified, then how a whole series is counted. The first test
 * passes the parser's code and the filled record to questionLineResult, which settles kind, number
 * and failure. The second runs lines through a SeriesReader into a SeriesBuilder subclass that
 * logs what it is told, and compares the builder's counters with the shared VariantTable.
 */
#include "data/SeriesBuilder.h"

#include "data/MessageCapture.h"
#include "data/VariantTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What a question line is comes apart from how it failed: a line is numbered,
// given or faulty, and a fault's code is never read as a number.
TEST(SeriesBuilder, AQuestionLineIsGivenNumberedOrFaulty)
{
    using Kind = QuestionLineResult::Kind;
    // For a negative number the failure is its magnitude, so -2 gives 2 and -1 gives 1. The code
    // therefore doesn't tell the fault by itself: 1 also stands for a missing equals sign, and the
    // message makes the difference.
    const struct {
        const char* line;
        Kind kind;
        int number;
        int failure;
        const char* shown;  // the summary of the one message, or none
    } cases[] = {
        {"m = 0, Mass, m, kg, 0, 0, #1", Kind::GIVEN, 0, 0, nullptr},
        {"v = 3, Kiirus, v, m/s, 0, 3, #1", Kind::NUMBERED, 3, 0, nullptr},
        {"ilma võrdusmärgita", Kind::FAULTY, 0, 1, "Mingi viga on andmete reas: real pole võrdusmärki `=`"},
        {"v = 3, Kiirus, v, m/s, 0, 3,", Kind::FAULTY, 0, 3,
         "Mingi viga on andmete reas: valemi väli on tühi"},
        // The parse says nothing of a number that is only negative: the rules do.
        {"v = -2, Kiirus, v, m/s, 0, 3, #1", Kind::FAULTY, 0, 2, "Küsimuse number ei tohi olla negatiivne"},
        {"v = -1, Peidetud, v, , 0, 3, 2", Kind::FAULTY, 0, 1, "Küsimuse number ei tohi olla negatiivne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MessageCapture capture;
        QuestionLine record;
        const std::int16_t parsed = parseQuestionLine(c.line, record);
        const QuestionLineResult result = questionLineResult(c.line, record, parsed);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.number, c.number);
        EXPECT_EQ(result.failure, c.failure);
        if (c.shown == nullptr) {
            EXPECT_TRUE(capture.messages.empty());
        } else {
            // Fatal on purpose: messages[0] on the next line needs an element to exist.
            ASSERT_EQ(capture.messages.size(), 1u);
            EXPECT_EQ(capture.messages[0].message.summary, c.shown);
        }
    }
}

// A client that keeps what the rules told it, as the loader and the checker do.
class Recorder final : public SeriesBuilder {
public:
    using SeriesBuilder::SeriesBuilder;
    std::vector<std::string> events;

private:
    std::int16_t readQuestion(const char* line, QuestionLine& record) override
    {
        return parseQuestionLine(line, record);
    }
    void questionRead(const char* /*line*/, const QuestionLine& record,
                      const QuestionLineResult& result) override
    {
        // A faulty result is reported as such before its number is looked at.
        events.push_back(record.name + (result.faulty()     ? " faulty"
                                        : result.numbered() ? " numbered"
                                                            : " given"));
    }
    void dataLineSeen(const char* line) override { events.push_back(std::string("data ") + line); }
};

TEST(SeriesBuilder, CountsLinesAndKeepsTheLastFailure)
{
    MessageCapture capture;
    VariantTable table;
    // The builder gets a pointer to the table, so the table is declared first and destroyed last.
    Recorder builder(&table);
    SeriesReader reader(builder);
    std::vector<std::string> lines = {"[Kysimused]", "m = 0, M, m, kg, 0, 0, #1", "v = 1, V, v, , 0, 3, m",
                                      "w = -5, W, w, , 0, 3, m", "[Andmed]"};
    for (int i = 1; i <= 66; ++i)
        lines.push_back(std::to_string(i));
    for (const std::string& line : lines)
        reader.readLine(line.c_str());
    EXPECT_EQ(builder.questionLines(), 3);
    // The line with number 0 and the faulty one are left out, though both count as question lines.
    EXPECT_EQ(builder.numberedQuestions(), 1);
    EXPECT_EQ(builder.failure(), 5u) << "the negative number's code";
    EXPECT_EQ(builder.dataLines(), 66);
    EXPECT_EQ(builder.droppedLines(), 2);
    EXPECT_EQ(builder.firstDroppedLine(), 5 + 65);
    EXPECT_EQ(table.count(), VariantTable::MAX_ROWS);
    ASSERT_GE(builder.events.size(), 4u);
    EXPECT_EQ((std::vector<std::string>(builder.events.begin(), builder.events.begin() + 4)),
              (std::vector<std::string>{"m given", "v numbered", "w faulty", "data 1"}));
    // A later failure replaces the earlier one: the 5 from the negative number gives way to this
    // code.
    builder.addFaultyLines(1);
    EXPECT_EQ(builder.failure(), LOAD_FAULTY_LINE);
}

}  // namespace

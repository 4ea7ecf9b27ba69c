/*
 * Turns question and data lines into counts, a failure code and hook calls. A question line is
 * read by the client's readQuestion, judged by questionLineResult, then passed to questionRead. A
 * data line passes dataLineSeen on its way to the table. Good lines leave an earlier failure code
 * standing.
 */
#include "data/SeriesBuilder.h"

#include "data/MessageSink.h"
#include "data/VariantTable.h"

QuestionLineResult questionLineResult(const char* line, const QuestionLine& record, std::int16_t parsed)
{
    QuestionLineResult result;
    if (parsed == 0)
        return result;
    if (parsed > 0) {
        result.kind = QuestionLineResult::Kind::NUMBERED;
        result.number = parsed;
        return result;
    }
    result.kind = QuestionLineResult::Kind::FAULTY;
    // A parse result of -3 becomes code 3; even -32768 fits once negated.
    result.failure = static_cast<std::uint16_t>(-parsed);
    // A line with its formula failed for its number alone, which the parse
    // does not report; any other fault (a field too long among them) has
    // shown its own message.
    if (parsed == record.number && record.hasEquals && !record.expression.empty())
        showNegativeNumber(line);
    return result;
}

void SeriesBuilder::onQuestionLine(const char* line)
{
    QuestionLine record;
    const std::int16_t parsed = readQuestion(line, record);
    ++questionLines_;
    const QuestionLineResult result = questionLineResult(line, record, parsed);
    if (result.numbered())
        ++numberedQuestions_;
    if (result.faulty())
        failure_ = result.failure;
    questionRead(line, record, result);
}

void SeriesBuilder::onDataLine(const char* line)
{
    ++dataLines_;
    dataLineSeen(line);
    // With no table set, every data line counts as faulty.
    const int result = variants_ != nullptr ? variants_->addLine(line) : VARIANT_LINE_FAULTY;
    // A full table sets no failure code; the count is tested before it grows, so only the first
    // dropped line records its number.
    if (result == VARIANT_TABLE_FULL && droppedLines_++ == 0)
        firstDroppedLine_ = SourceScope::current().line;
    if (result == VARIANT_LINE_FAULTY)
        failure_ = LOAD_FAULTY_LINE;
}

void SeriesBuilder::addFaultyLines(int count)
{
    // A count of zero must not disturb the code already held.
    if (count > 0)
        failure_ = LOAD_FAULTY_LINE;
}

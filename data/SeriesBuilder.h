// The rules for the lines of a series that the program's loader and the
// series checker both obey, in one place: what a question line's parse
// result means (a given quantity, a numbered question, or a fault with its
// failure code, a negative number refused with its own message), and what
// a data line does to the variant table. Each client builds its own things
// from the lines through the hooks.
#pragma once

#include "data/QuestionLine.h"
#include "data/SeriesReader.h"

#include <cstdint>

class VariantTable;

// The load's failure code for a faulty data line or a line too long to read;
// a faulty question line gives its own code.
inline constexpr std::uint16_t LOAD_FAULTY_LINE = 4;

// What one question line is.
struct QuestionLineResult {
    enum class Kind : std::uint8_t {
        GIVEN,
        NUMBERED,
        FAULTY
    };
    Kind kind = Kind::GIVEN;
    std::int16_t number = 0;    // NUMBERED: the question's number, from 1
    std::uint16_t failure = 0;  // FAULTY: the load's failure code, nonzero

    bool faulty() const { return kind == Kind::FAULTY; }
    bool numbered() const { return kind == Kind::NUMBERED; }
};

// parsed: what parseQuestionLine returned for line and record. A line whose
// number alone is negative has shown no message yet: it is shown here.
QuestionLineResult questionLineResult(const char* line, const QuestionLine& record, std::int16_t parsed);

class SeriesBuilder : public SeriesVisitor {
public:
    // The lines go into variants (may be set later, before the first line).
    explicit SeriesBuilder(VariantTable* variants = nullptr) : variants_(variants) {}
    void buildInto(VariantTable* variants) { variants_ = variants; }

    void onQuestionLine(const char* line) final;
    void onDataLine(const char* line) final;
    void onSeriesName(const char* /*value*/) override {}

    // Lines too long to read, already shown.
    void addFaultyLines(int count);

    // 0 while every line was good; else the code of the last faulty line.
    std::uint16_t failure() const { return failure_; }
    int questionLines() const { return questionLines_; }
    int numberedQuestions() const { return numberedQuestions_; }
    int dataLines() const { return dataLines_; }
    // Data lines beyond the table's 64 rows, and the first of them.
    int droppedLines() const { return droppedLines_; }
    int firstDroppedLine() const { return firstDroppedLine_; }

protected:
    ~SeriesBuilder() = default;
    // Reads line into the client's own things and record; returns what
    // parseQuestionLine returned (a client may add its own refusals).
    virtual std::int16_t readQuestion(const char* line, QuestionLine& record) = 0;
    // After the rules have judged the line.
    virtual void questionRead(const char* /*line*/, const QuestionLine& /*record*/,
                              const QuestionLineResult& /*result*/)
    {}
    // Before the data line goes into the table.
    virtual void dataLineSeen(const char* /*line*/) {}

private:
    VariantTable* variants_;
    std::uint16_t failure_ = 0;
    int questionLines_ = 0;
    int numberedQuestions_ = 0;
    int dataLines_ = 0;
    int droppedLines_ = 0;
    int firstDroppedLine_ = 0;
};

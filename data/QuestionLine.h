// One question line taken apart into its fields. The question item and the
// checker both read lines through parseQuestionLine.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::size_t QUESTION_FIELD_SIZE = 512;  // a field: 511 bytes

inline constexpr std::int16_t QUESTION_NO_EQUALS = -1;
inline constexpr std::int16_t QUESTION_NO_EXPRESSION = -3;
inline constexpr std::int16_t QUESTION_FIELD_TOO_LONG = -4;

struct QuestionLine {
    bool hasEquals = false;  // without it no formula is made
    std::string name;
    std::int16_t number = 0;
    std::string text;  // for number > 0 already "%u. %s"
    std::string heading;
    std::string units;
    std::int16_t exponentForm = 0;
    std::int16_t digits = 0;
    std::string expression;
};

// Fills record from line (leading blanks already skipped). Returns number,
// QUESTION_NO_EQUALS, QUESTION_FIELD_TOO_LONG (a field of the line passes 511
// bytes; the record then holds it cut) or QUESTION_NO_EXPRESSION; for those it
// has shown the faulty-line message (data/FaultyLine.h), which names an
// unclosed quote at the quote when one swallowed the later fields. A numbered text
// starts with its number, a full stop and a blank.
std::int16_t parseQuestionLine(const char* line, QuestionLine& record);

// The byte offset in line of a quote that opens a field and is never
// closed, so that the field runs to the end of the line; -1 for none.
int unclosedQuoteOffset(const char* line);

// Shows "Küsimuse number ei tohi olla negatiivne:" with the line, caption
// "Andmed vigased": the program and the checker refuse such a line alike. A
// number written without a minus that reads negative (32768 to 65535 in 16
// bits) is told as too large instead.
void showNegativeNumber(const char* line);

// Fields after the '=' of a question line, from 1: number, text, heading,
// units, exponent form, digits, formula.
inline constexpr int QUESTION_FIELD_NUMBER = 1;
inline constexpr int QUESTION_FIELD_EXPONENT_FORM = 5;
inline constexpr int QUESTION_FIELD_DIGITS = 6;
// The guide's name of that field ("astmevorm"); empty beyond the seven.
const char* questionFieldName(int field);

// A blank inside a whole-number field (number, exponent form, digits), as
// in "0 3" where a comma was left out: its byte offset in line, the field
// and (when asked) its text, of the last such field; -1 for none.
int blankInNumberField(const char* line, int& field, std::string* text = nullptr);

// A field read as an optional sign and digits, kept in its low 16 bits.
std::int16_t readFieldInteger(const char* text);

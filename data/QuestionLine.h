// One question line taken apart into its fields. The question item and the
// checker both read lines through parseQuestionLine.
#pragma once

#include <cstdint>
#include <string>

inline constexpr std::size_t QUESTION_FIELD_SIZE = 512;    // a field: 511 characters
inline constexpr std::size_t QUESTION_TEXT_SIZE = 256;     // numbered text with prefix: 255
inline constexpr std::size_t QUESTION_MESSAGE_SIZE = 768;  // the message: 767

inline constexpr std::int16_t QUESTION_NO_EQUALS = -1;
inline constexpr std::int16_t QUESTION_NO_EXPRESSION = -3;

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
// QUESTION_NO_EQUALS or QUESTION_NO_EXPRESSION; for those two it has shown
// "Mingi viga on andmete reas:" with the line, caption "Andmed vigased".
std::int16_t parseQuestionLine(const char* line, QuestionLine& record);

// Shows "Küsimuse number ei tohi olla negatiivne:" with the line, caption
// "Andmed vigased": the program and the checker refuse such a line alike.
void showNegativeNumber(const char* line);

// A field read as an optional sign and digits, kept in its low 16 bits.
std::int16_t readFieldInteger(const char* text);

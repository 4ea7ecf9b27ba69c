// A formula's answer as the answers table shows it for a question line.
#pragma once

#include "formula/NumberText.h"

#include <cstdint>

class Formula;

struct AnswerText {
    char mantissa[NUMBER_TEXT_SIZE] = "";
    char exponent[NUMBER_TEXT_SIZE] = "";
    bool hasExponent = false;  // the line has an exponent edit (exponent may still be empty)
};

// Empty when digits or number is negative or formula is null; otherwise the
// value in force formatted for the line's digits and exponentForm.
AnswerText answerText(const Formula* formula, std::int16_t number, std::int16_t exponentForm,
                      std::int16_t digits);

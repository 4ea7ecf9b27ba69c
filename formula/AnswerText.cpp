#include "formula/AnswerText.h"

#include "formula/Formula.h"

AnswerText answerText(const Formula* formula, std::int16_t number, std::int16_t exponentForm,
                      std::int16_t digits)
{
    AnswerText answer;
    // Negative digits (−1 wide edit, −2 no edits) and negative numbers show nothing;
    // otherwise the line has a value edit, and an exponent edit when exponentForm > 0.
    if (formula == nullptr || digits < 0 || number < 0)
        return answer;
    answer.hasExponent = exponentForm > 0;
    formula->formatValue(answer.mantissa, sizeof answer.mantissa,
                         answer.hasExponent ? answer.exponent : nullptr, sizeof answer.exponent, digits,
                         exponentForm);
    return answer;
}

#include "data/QuestionLine.h"

#include "data/Fields.h"
#include "data/MessageSink.h"

#include <cstdio>

std::int16_t readFieldInteger(const char* text)
{
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    std::uint16_t value = 0;  // wraps: only the low 16 bits are kept
    for (; isDigit(*text); ++text)
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(*text - '0'));
    if (negative)
        value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

std::int16_t parseQuestionLine(const char* line, QuestionLine& record)
{
    record = QuestionLine{};
    char field[QUESTION_FIELD_SIZE];
    record.hasEquals = keyBeforeEquals(line, field, sizeof field) != nullptr;
    record.name = field;
    // Without '=' the cursor is cleared, so every later field reads as empty.
    const auto next = [&field]() -> const char* {
        nextField(nullptr, field, sizeof field);
        return field;
    };
    record.number = readFieldInteger(next());
    if (record.number > 0) {
        char numbered[QUESTION_TEXT_SIZE];
        std::snprintf(numbered, sizeof numbered, "%u. %s", static_cast<unsigned>(record.number), next());
        record.text = numbered;
    } else {
        record.text = next();
    }
    record.heading = next();
    record.units = next();
    record.exponentForm = readFieldInteger(next());
    record.digits = readFieldInteger(next());
    record.expression = next();

    std::int16_t failure = 0;
    if (!record.hasEquals)
        failure = QUESTION_NO_EQUALS;
    else if (record.expression.empty())
        failure = QUESTION_NO_EXPRESSION;
    if (failure == 0)
        return record.number;
    char message[QUESTION_MESSAGE_SIZE];
    std::snprintf(message, sizeof message, "Mingi viga on andmete reas:\n\n%s", line != nullptr ? line : "");
    showMessage(message, "Andmed vigased");
    return failure;
}

#include "data/QuestionLine.h"

#include "data/FaultyLine.h"
#include "data/Fields.h"

#include <cstring>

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
    bool tooLong = false;
    record.hasEquals = keyBeforeEquals(line, field, sizeof field, &tooLong) != nullptr;
    record.name = field;
    // Without '=' the cursor is cleared, so every later field reads as empty.
    const auto next = [&field, &tooLong]() -> const char* {
        bool cut = false;
        nextField(nullptr, field, sizeof field, &cut);
        tooLong = tooLong || cut;
        return field;
    };
    record.number = readFieldInteger(next());
    record.text = next();
    // Whole, however long its field: the label wraps it, and a cut would drop
    // the end of a question without a word.
    if (record.number > 0)
        record.text = std::to_string(record.number) + ". " + record.text;
    record.heading = next();
    record.units = next();
    record.exponentForm = readFieldInteger(next());
    record.digits = readFieldInteger(next());
    record.expression = next();

    std::string reason;
    std::int16_t failure = 0;
    if (!record.hasEquals) {
        failure = QUESTION_NO_EQUALS;
    } else if (tooLong) {
        failure = QUESTION_FIELD_TOO_LONG;
        reason = fieldTooLongReason(QUESTION_FIELD_SIZE - 1);
    } else if (record.expression.empty()) {
        failure = QUESTION_NO_EXPRESSION;
    }
    if (failure == 0)
        return record.number;
    const int quote = failure == QUESTION_NO_EXPRESSION ? unclosedQuoteOffset(line) : -1;
    if (quote >= 0) {
        // The quote took every later field with it: the empty formula is only what follows.
        showFaultyLineAt(line, static_cast<std::size_t>(quote), {}, "jutumärk jääb sulgemata");
        return failure;
    }
    showFaultyLine(line, reason,
                   failure == QUESTION_NO_EQUALS ? "real pole võrdusmärki `=`" : "valemi väli on tühi");
    return failure;
}

int unclosedQuoteOffset(const char* line)
{
    char field[QUESTION_FIELD_SIZE];
    if (line == nullptr || keyBeforeEquals(line, field, sizeof field) == nullptr)
        return -1;
    for (const char* from = fieldCursor; from != nullptr; from = fieldCursor) {
        const char* start = skipBlanks(from);
        if (nextField(from, field, sizeof field) == nullptr)
            break;
        if (*start == '"' && std::strchr(start + 1, '"') == nullptr)
            return static_cast<int>(start - line);
    }
    return -1;
}

void showNegativeNumber(const char* line)
{
    showFaultyLine(line, {}, nullptr, "Küsimuse number ei tohi olla negatiivne:");
}

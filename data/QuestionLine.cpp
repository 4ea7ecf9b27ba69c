#include "data/QuestionLine.h"

#include "data/Fields.h"
#include "data/MessageSink.h"

#include <cstdio>

namespace {

// The box shows the heading and the line; the one-line summary adds the detail.
void showLineFault(const char* line, const char* heading, const char* detail)
{
    if (line == nullptr)
        line = "";
    char text[QUESTION_MESSAGE_SIZE];
    std::snprintf(text, sizeof text, "%s\n\n%s", heading, line);
    Message message;
    message.caption = "Andmed vigased";
    message.text = text;
    message.summary = heading;
    if (detail != nullptr)
        message.summary = message.summary + " " + detail;
    else
        message.summary.pop_back();  // the colon that introduced the line
    message.excerpt = line;
    showMessage(std::move(message));
}

}  // namespace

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
    showLineFault(line, "Mingi viga on andmete reas:",
                  failure == QUESTION_NO_EQUALS ? "real pole võrdusmärki `=`" : "valemi väli on tühi");
    return failure;
}

void showNegativeNumber(const char* line)
{
    showLineFault(line, "Küsimuse number ei tohi olla negatiivne:", nullptr);
}

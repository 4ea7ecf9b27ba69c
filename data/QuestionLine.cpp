/*
 * Splits a question line into a record and, when that fails, finds the most telling cause to show.
 * Fields are taken one after another through the cursor of data/Fields.h, which all the functions
 * here that split a line share. parseQuestionLine first fills the whole record, and only for an
 * empty formula do unclosedQuoteOffset and blankInNumberField walk the line again to find what
 * swallowed or joined the fields.
 */
#include "data/QuestionLine.h"

#include "data/FaultyLine.h"
#include "data/Fields.h"

#include <cstring>
#include <string>
#include <vector>

// Reading stops at the first character that is no digit, and no digits at all give 0, so "0 3"
// reads as 0. Larger numbers wrap: 40000 comes out as -25536, which showNegativeNumber later has
// to tell from a written minus.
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
        // The flag gathers over all fields, the name included, so one cut field is enough to
        // refuse the line.
        tooLong = tooLong || cut;
        return field;
    };
    // The calls must stay in the order of the fields in the line. Each one overwrites the same
    // buffer, so a field is converted or copied before the next is asked for.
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
    // The order decides which cause is told: without '=' every field is empty, so that comes
    // before the empty formula, and a cut field is told before it as well.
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
    // Both searches split the line afresh and move the shared cursor, so they must come after the
    // last call of next.
    const int quote = failure == QUESTION_NO_EXPRESSION ? unclosedQuoteOffset(line) : -1;
    if (quote >= 0) {
        // The quote took every later field with it: the empty formula is only what follows.
        showFaultyLineAt(line, static_cast<std::size_t>(quote), {}, "jutumärk jääb sulgemata");
        return failure;
    }
    int joined = 0;
    std::string joinedText;
    const int blank = failure == QUESTION_NO_EXPRESSION ? blankInNumberField(line, joined, &joinedText) : -1;
    if (blank >= 0) {
        // A left-out comma joined two fields, so the formula's field came out empty.
        showFaultyLineAt(line, static_cast<std::size_t>(blank),
                         "Väli " + std::to_string(joined) + " (" + questionFieldName(joined) + ") on `" +
                             joinedText + "` — puudub koma? Valemi väli jäi tühjaks.",
                         nullptr, "Mingi viga on küsimuse reas:");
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
    // The cursor's position is taken before nextField moves it on, since only then is the field's
    // start known. In `v=1,"abc` the second field starts at the quote, no other quote follows, and
    // the result is 4.
    for (const char* from = fieldCursor; from != nullptr; from = fieldCursor) {
        const char* start = skipBlanks(from);
        if (nextField(from, field, sizeof field) == nullptr)
            break;
        if (*start == '"' && std::strchr(start + 1, '"') == nullptr)
            return static_cast<int>(start - line);
    }
    return -1;
}

namespace {

// The field's text as nextField gives it, and where it starts in line.
struct RawField {
    std::string text;
    // Of the field's first byte after its leading blanks; for a quoted field that is the quote
    // itself.
    int offset;
    bool quoted;
};

// Empty for a null line or one without '='. It restarts the shared cursor, so it cannot be called
// while another walk over a line is under way.
std::vector<RawField> fieldsAfterEquals(const char* line)
{
    std::vector<RawField> fields;
    char field[QUESTION_FIELD_SIZE];
    if (line == nullptr || keyBeforeEquals(line, field, sizeof field) == nullptr)
        return fields;
    for (const char* from = fieldCursor; from != nullptr; from = fieldCursor) {
        const char* start = skipBlanks(from);
        if (nextField(from, field, sizeof field) == nullptr)
            break;
        fields.push_back({field, static_cast<int>(start - line), *start == '"'});
    }
    return fields;
}

}  // namespace

void showNegativeNumber(const char* line)
{
    const std::vector<RawField> fields = fieldsAfterEquals(line);
    // The caller has already found the number negative; here only the wording is chosen. An
    // unquoted 40000 has no minus and is told as too large, while -5 or a quoted number gets the
    // other message.
    if (!fields.empty() && !fields[0].quoted && fields[0].text[0] != '-') {
        showFaultyLine(line, {}, nullptr,
                       ("Küsimuse number " + fields[0].text + " on liiga suur: suurim on 32767:").c_str());
        return;
    }
    showFaultyLine(line, {}, nullptr, "Küsimuse number ei tohi olla negatiivne:");
}

const char* questionFieldName(int field)
{
    constexpr const char* NAMES[] = {"number",    "tekst",    "pealkiri", "ühikud",
                                     "astmevorm", "numbreid", "valem"};
    return field >= 1 && field <= 7 ? NAMES[field - 1] : "";
}

int blankInNumberField(const char* line, int& field, std::string* text)
{
    const std::vector<RawField> fields = fieldsAfterEquals(line);
    int offset = -1;
    for (int f : {QUESTION_FIELD_NUMBER, QUESTION_FIELD_EXPONENT_FORM, QUESTION_FIELD_DIGITS}) {
        // The three field numbers rise, so once one is beyond the line's fields the later ones are
        // too.
        if (static_cast<std::size_t>(f) > fields.size())
            break;
        const RawField& raw = fields[static_cast<std::size_t>(f - 1)];
        const std::size_t blank = raw.text.find_first_of(" \t");
        if (raw.quoted || blank == std::string::npos)
            continue;
        // No break here: a later match replaces an earlier one. In `v=1,tekst,p,m,0 3,x*2` field 5
        // starts at 14 and its blank is at 1 in it, which gives 15. Without a match, field and
        // text stay untouched.
        offset = raw.offset + static_cast<int>(blank);
        field = f;
        if (text != nullptr)
            *text = raw.text;
    }
    return offset;
}

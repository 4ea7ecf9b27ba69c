/*
 * Cuts a line with the program's own field reader and records where each field began. Both public
 * readers end in spansOf, which follows the shared fieldCursor from field to field, so nothing
 * else may read fields while it runs.
 */
#include "tools/check/FieldSpans.h"

#include "data/Fields.h"
#include "data/QuestionLine.h"
#include "data/VariantTable.h"

namespace {

std::vector<FieldSpan> spansOf(const char* line, const char* list, std::size_t fieldSize)
{
    std::vector<FieldSpan> spans;
    std::vector<char> field(fieldSize);
    // nextField moves fieldCursor on to the next field; a null cursor means the line is used up.
    for (const char* from = list; from != nullptr; from = fieldCursor) {
        const char* start = skipBlanks(from);
        if (nextField(from, field.data(), field.size()) == nullptr)
            break;
        const bool quoted = *start == '"';
        spans.push_back({field.data(), static_cast<std::size_t>(start - line) + (quoted ? 1 : 0), quoted});
    }
    return spans;
}

}  // namespace

std::vector<FieldSpan> questionFields(const char* line)
{
    char key[QUESTION_FIELD_SIZE];
    if (line == nullptr || keyBeforeEquals(line, key, sizeof key) == nullptr)
        return {};
    // keyBeforeEquals has left fieldCursor just after the '='.
    return spansOf(line, fieldCursor, QUESTION_FIELD_SIZE);
}

std::vector<FieldSpan> dataFields(const char* line)
{
    if (line == nullptr)
        return {};
    return spansOf(line, line, VariantTable::FIELD_SIZE);
}

bool joinedByDecimalComma(const char* line, const std::vector<FieldSpan>& fields, std::size_t i)
{
    if (i + 1 >= fields.size())
        return false;
    const FieldSpan& left = fields[i];
    const FieldSpan& right = fields[i + 1];
    if (left.quoted || right.quoted || left.text.empty() || right.text.empty())
        return false;
    // In "22,4" the left field starts at 0 and has two characters, so the comma is at 2 and the
    // right field must start at 3. In "22, 4" it starts at 4, and the fields count as separate.
    const std::size_t comma = left.offset + left.text.size();
    return isDigit(left.text.back()) && isDigit(right.text.front()) && line[comma] == ',' &&
           right.offset == comma + 1;
}

/*
 * Reads the values of two settings and adds the graded-work mark to a text. Both readers cut the
 * value down with trimmedValue and then accept only exact forms; a null or malformed value comes
 * back as INVALID or as no number, so callers can pass on whatever they found after the key.
 */
#include "data/GradedWork.h"

#include "data/Fields.h"

#include <cstring>

bool gradedWorkForEverySeries = false;

std::string withGradedWorkMark(const std::string& text)
{
    const bool utf8 = isUtf8(text.c_str(), text.size());
    const std::string mark = utf8 ? "Kontrollt\xC3\xB6\xC3\xB6" : "Kontrollt\xF6\xF6";
    if (text.empty())
        return mark;
    return text + (utf8 ? " \xE2\x80\x93 " : " \x96 ") + mark;
}

namespace {

// The value between the blanks, before any ';' remark.
std::string trimmedValue(const char* value)
{
    // " 1 ; remark" leaves "1"; a value that is only blanks or a remark leaves an empty text.
    const char* start = skipBlanks(value);
    const char* end = std::strchr(start, ';');
    if (end == nullptr)
        end = start + std::strlen(start);
    while (end > start && isBlank(end[-1]))
        --end;
    return std::string(start, end);
}

}  // namespace

GradedWorkValue readGradedWork(const char* value)
{
    if (value == nullptr)
        return GradedWorkValue::INVALID;
    const std::string text = trimmedValue(value);
    const char* start = text.c_str();
    // Rules out "01" and "10" as well as an empty value.
    if (text.size() != 1)
        return GradedWorkValue::INVALID;
    if (*start == '0')
        return GradedWorkValue::OFF;
    if (*start == '1')
        return GradedWorkValue::ON;
    return GradedWorkValue::INVALID;
}

std::optional<int> readSeriesTolerance(const char* value)
{
    if (value == nullptr)
        return std::nullopt;
    const std::string text = trimmedValue(value);
    if (text.empty())
        return std::nullopt;
    int number = 0;
    for (char c : text) {
        if (!isDigit(c))
            return std::nullopt;
        // Past the range it stays past it, however many digits follow.
        if (number <= SERIES_TOLERANCE_MAX)
            number = number * 10 + (c - '0');
    }
    // Leading zeros pass: "007" is 7. "999" stops growing at 99 and is turned down here, as is
    // "0".
    if (number < SERIES_TOLERANCE_MIN || number > SERIES_TOLERANCE_MAX)
        return std::nullopt;
    return number;
}

/*
 * Appends the graded-work mark in the encoding of the text it joins, and reads the switch value by
 * trimming it to a single character.
 */
#include "data/GradedWork.h"

#include "data/Fields.h"

#include <cstring>

bool gradedWorkForEverySeries = false;

std::string withGradedWorkMark(const std::string& text)
{
    // Plain ASCII and empty text count as UTF-8, so they get the UTF-8 mark.
    const bool utf8 = isUtf8(text.c_str(), text.size());
    const std::string mark = utf8 ? "Kontrollt\xC3\xB6\xC3\xB6" : "Kontrollt\xF6\xF6";
    if (text.empty())
        return mark;
    return text + (utf8 ? " \xE2\x80\x93 " : " \x96 ") + mark;
}

GradedWorkValue readGradedWork(const char* value)
{
    if (value == nullptr)
        return GradedWorkValue::INVALID;
    const char* start = skipBlanks(value);
    const char* end = std::strchr(start, ';');
    if (end == nullptr)
        end = start + std::strlen(start);
    while (end > start && isBlank(end[-1]))
        --end;
    // Exactly one character must remain: "1 ; x" trims to "1", while "10" and an empty value fail.
    if (end - start != 1)
        return GradedWorkValue::INVALID;
    if (*start == '0')
        return GradedWorkValue::OFF;
    if (*start == '1')
        return GradedWorkValue::ON;
    return GradedWorkValue::INVALID;
}

#include "data/Real.h"

#include "data/Fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

const char* skipDigits(const char* p)
{
    while (isDigit(*p))
        ++p;
    return p;
}

// Whether the digits in [begin, end) (point and exponent included) stand for a
// huge rather than a tiny number, for a reading beyond the double range.
bool isHuge(const char* begin, const char* end)
{
    const char* p = begin;
    while (p < end && (*p == '0' || *p == '.'))
        ++p;
    const char* point = std::find(begin, end, '.');
    const char* mantissaEnd = begin;
    while (mantissaEnd < end && *mantissaEnd != 'e' && *mantissaEnd != 'E')
        ++mantissaEnd;
    if (point > mantissaEnd)
        point = mantissaEnd;
    long order = p < point ? static_cast<long>(point - p) : -static_cast<long>(p - point);
    // strtol saturates at the ends of long, and adding to that overflows; an
    // exponent clamped far beyond the double range still says huge or tiny.
    constexpr long EXPONENT_BOUND = 1000000;
    if (mantissaEnd < end)
        order += std::clamp(std::strtol(mantissaEnd + 1, nullptr, 10), -EXPONENT_BOUND, EXPONENT_BOUND);
    return order > 0;
}

}  // namespace

double readDecimalPrefix(const char* text, const char** stop)
{
    if (stop != nullptr)
        *stop = text;
    if (text == nullptr)
        return 0.0;
    const char* p = skipBlanks(text);
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    const char* begin = p;
    const char* end = skipDigits(p);
    bool anyDigit = end > begin;
    if (*end == '.') {
        const char* fraction = skipDigits(end + 1);
        anyDigit = anyDigit || fraction > end + 1;
        end = fraction;
    }
    if (!anyDigit)
        return 0.0;
    if (*end == 'e' || *end == 'E') {
        const char* q = end + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (isDigit(*q))
            end = skipDigits(q);
    }
    if (stop != nullptr)
        *stop = end;
    double value = 0.0;
    // from_chars does not depend on the locale (the program's may use a decimal comma).
    const std::from_chars_result r = std::from_chars(begin, end, value, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        value = isHuge(begin, end) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

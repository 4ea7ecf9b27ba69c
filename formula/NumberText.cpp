#include "formula/NumberText.h"

#include "data/Fields.h"
#include "data/Real.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr int EXPONENT_LIMIT = 32767;  // enough to over- or underflow any float

// An optional sign and digits; the magnitude saturates instead of wrapping.
const char* readExponent(const char* p, bool& negative, int& exponent)
{
    negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    exponent = 0;
    for (; isDigit(*p); ++p)
        exponent = std::min(exponent * 10 + (*p - '0'), EXPONENT_LIMIT);
    return p;
}

// v times ten to the exponent, one step at a time; false once a step has
// rounded past the largest float. Values up to it are values, errorValue's
// neighbours included.
bool applyExponent(float& v, bool negative, int exponent)
{
    for (int i = 0; i < exponent && v != 0.0f; ++i) {
        if (negative) {
            v = v / 10.0f;
            continue;
        }
        v = v * 10.0f;
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Appends to a caller's buffer, never past its end; the text stays terminated.
class TextWriter {
public:
    TextWriter(char* buffer, std::size_t size) : buffer_(size > 0 ? buffer : nullptr), size_(size)
    {
        reset();
    }

    void reset()
    {
        used_ = 0;
        if (buffer_ != nullptr)
            buffer_[0] = '\0';
    }
    void put(char c)
    {
        if (buffer_ == nullptr || used_ + 1 >= size_)
            return;
        buffer_[used_++] = c;
        buffer_[used_] = '\0';
    }
    void put(const char* text)
    {
        while (*text != '\0')
            put(*text++);
    }

private:
    char* buffer_;
    std::size_t size_;
    std::size_t used_ = 0;
};

}  // namespace

float readNumber(const char* valueText, const char* exponentText)
{
    if (valueText == nullptr)
        return errorValue;
    const char* p = skipBlanks(valueText);
    if (*p == '\0')
        return errorValue;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    float v = 0.0f;
    for (; isDigit(*p); ++p)
        v = v * 10.0f + static_cast<float>(*p - '0');
    if (*p == '.') {
        float s = 1.0f;
        for (++p; isDigit(*p); ++p) {
            s = s / 10.0f;
            v = v + static_cast<float>(*p - '0') * s;
        }
    }
    bool exponentNegative = false;
    int exponent = 0;
    if (*p == 'E' || *p == 'e') {
        p = readExponent(p + 1, exponentNegative, exponent);
        if (!applyExponent(v, exponentNegative, exponent))
            return errorValue;
    }
    if (*skipBlanks(p) != '\0')
        return errorValue;
    const char* q = exponentText != nullptr ? skipBlanks(exponentText) : "";
    if (*q != '\0') {
        q = readExponent(q, exponentNegative, exponent);
        if (!applyExponent(v, exponentNegative, exponent))
            return errorValue;
        if (*skipBlanks(q) != '\0')
            return errorValue;
    }
    // A whole part too long for a float.
    if (!std::isfinite(v))
        return errorValue;
    return negative ? -v : v;
}

void formatNumber(float value, std::int16_t exponentForm, std::int16_t digits, char* mantissaText,
                  std::size_t mantissaSize, char* exponentText, std::size_t exponentSize)
{
    TextWriter out(mantissaText, mantissaSize);
    TextWriter exponentOut(exponentText, exponentSize);
    if (value == 0.0f) {
        out.put('0');
        return;
    }
    if (value == errorValue || !std::isfinite(value)) {
        out.put("VIGA!");
        return;
    }
    const int count = digits < 1 ? 3 : digits;
    float x = value;
    if (x < 0.0f) {
        out.put('-');
        x = -x;
    }

    // Normalise to 1 <= x < 10, x times ten to n.
    int n = 0;
    while (x >= 10.0f) {
        x = x / 10.0f;
        ++n;
    }
    while (x < 1.0f) {
        x = x * 10.0f;
        --n;
    }

    // Half a unit of the last digit, rounding half up.
    float half = 5.0f;
    for (int i = 0; i < count && half != 0.0f; ++i)
        half = half / 10.0f;
    x = x + half;
    if (x >= 10.0f) {
        x = x / 10.0f;
        ++n;
    }

    // The power of ten of the written form; m: that of the first digit written.
    int m = 0;
    bool placed = false;
    if (exponentForm == 0 || exponentForm == -1) {
        float plain = x;
        for (int k = n; k > 0; --k)
            plain = plain * 10.0f;
        for (int k = n; k < 0; ++k)
            plain = plain / 10.0f;
        // At the ends of the float range the plain value overflows or loses its
        // digits to underflow: the normalised x is written with its point moved.
        if (!std::isfinite(plain) || (exponentForm == 0 && plain < std::numeric_limits<float>::min())) {
            m = n;
            placed = true;
        } else {
            x = plain;
        }
        n = 0;
    } else if (exponentForm == 3) {
        for (; n % 3 != 0; --n)
            x = x * 10.0f;
    }
    if (!placed) {
        // The whole part of a tiny value.
        if (x == 0.0f) {
            out.reset();
            out.put('0');
            return;
        }
        while (x >= 10.0f) {
            x = x / 10.0f;
            ++m;
        }
        if (exponentForm != -1) {
            while (x < 1.0f) {
                x = x * 10.0f;
                --m;
            }
        }
    }
    if (m < 0) {
        out.put("0.");
        for (int i = 0; i < -m - 1; ++i)
            out.put('0');
    }
    for (int i = 0; i < count; ++i) {
        const int d = std::min(static_cast<int>(x), 9);
        out.put(static_cast<char>('0' + d));
        x = (x - static_cast<float>(d)) * 10.0f;
        --m;
        if (m < 0 && exponentForm == -1)
            break;
        if (m == -1 && i < count - 1)
            out.put('.');
    }
    for (; m >= 0; --m)
        out.put('0');

    if (exponentForm > 0) {
        char text[8] = {};
        std::to_chars(text, text + sizeof text - 1, n);
        exponentOut.put(text);
    }
}

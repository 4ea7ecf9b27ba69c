#include "formula/AnswerReading.h"

#include "data/Fields.h"
#include "data/Real.h"
#include "formula/NumberText.h"

#include <cstring>
#include <string>

namespace {

// Blanks as pasted text brings them too: the no-break and narrow no-break spaces.
constexpr const char* WIDE_BLANKS[] = {"\u00A0", "\u202F"};
constexpr const char* MINUS_SIGNS[] = {"-", "\u2212", "\u2013"};
constexpr const char* TIMES_SIGNS[] = {"*", "\u00B7", "\u22C5", "\u00D7", "x", "X"};
constexpr const char* SUPERSCRIPT_DIGITS[] = {"\u2070", "\u00B9", "\u00B2", "\u00B3", "\u2074",
                                              "\u2075", "\u2076", "\u2077", "\u2078", "\u2079"};
constexpr const char* SUPERSCRIPT_MINUS = "\u207B";
constexpr const char* SUPERSCRIPT_PLUS = "\u207A";

// Walks a text, taking the words of the forms one at a time.
class Scanner {
public:
    explicit Scanner(const char* text) : p_(text) {}

    bool atEnd() const { return *p_ == '\0'; }
    bool take(const char* word)
    {
        const std::size_t length = std::strlen(word);
        if (std::strncmp(p_, word, length) != 0)
            return false;
        p_ += length;
        return true;
    }
    template <std::size_t N>
    int takeOneOf(const char* const (&words)[N])
    {
        for (std::size_t i = 0; i < N; ++i) {
            if (take(words[i]))
                return static_cast<int>(i);
        }
        return -1;
    }
    void skipBlanks()
    {
        for (;;) {
            if (isBlank(*p_))
                ++p_;
            else if (takeOneOf(WIDE_BLANKS) < 0)
                return;
        }
    }
    // '+' or any minus, into sign ("" or "-"); false for none.
    bool takeSign(std::string& sign)
    {
        if (take("+")) {
            sign.clear();
            return true;
        }
        if (takeOneOf(MINUS_SIGNS) >= 0) {
            sign = "-";
            return true;
        }
        return false;
    }
    // ASCII digits appended to out; how many.
    int takeDigits(std::string& out)
    {
        int count = 0;
        for (; isDigit(*p_); ++p_, ++count)
            out += *p_;
        return count;
    }
    int takeSuperscriptDigits(std::string& out)
    {
        int count = 0;
        for (int d; (d = takeOneOf(SUPERSCRIPT_DIGITS)) >= 0; ++count)
            out += static_cast<char>('0' + d);
        return count;
    }
    bool startsSuperscript() const
    {
        Scanner probe(p_);
        std::string ignored;
        return probe.take(SUPERSCRIPT_MINUS) || probe.take(SUPERSCRIPT_PLUS) ||
               probe.takeSuperscriptDigits(ignored) > 0;
    }
    const char* position() const { return p_; }
    void moveTo(const char* p) { p_ = p; }

private:
    const char* p_;
};

// A whole power: "-5", "− 5", "⁻⁵" (superscript sign and digits together),
// into "-5" or "5"; false when there is none.
bool readPower(Scanner& s, std::string& power)
{
    power.clear();
    if (s.startsSuperscript()) {
        if (s.take(SUPERSCRIPT_MINUS))
            power = "-";
        else
            s.take(SUPERSCRIPT_PLUS);
        return s.takeSuperscriptDigits(power) > 0;
    }
    std::string sign;
    if (s.takeSign(sign))
        s.skipBlanks();
    power = sign;
    return s.takeDigits(power) > 0;
}

// After "10": "^-5", "^ −5", "⁻⁵"; false for anything else.
bool readPowerOfTen(Scanner& s, std::string& power)
{
    s.skipBlanks();
    if (s.take("^")) {
        s.skipBlanks();
        return readPower(s, power);
    }
    return s.startsSuperscript() && readPower(s, power);
}

enum class PowerPart {
    NONE,   // no power in the value text
    OWN,    // its own: e-5, ·10^-5
    LABEL,  // "·10" alone, as the label between the fields
};

// The value text as readNumber's form ("-3.2e-5"); false when it is no number.
bool normalValue(const char* text, std::string& normal, PowerPart& part)
{
    part = PowerPart::NONE;
    Scanner s(text);
    s.skipBlanks();
    std::string sign;
    if (s.takeSign(sign))
        s.skipBlanks();
    std::string mantissa;
    int digits = s.takeDigits(mantissa);
    const bool decimal = s.take(".") || s.take(",");
    if (decimal) {
        mantissa += '.';
        digits += s.takeDigits(mantissa);
    }
    if (digits == 0)
        return false;
    std::string power;
    // "10^-5" alone: the 10 is the power's base, not a mantissa.
    if (!decimal && mantissa == "10") {
        const char* after = s.position();
        if (readPowerOfTen(s, power)) {
            s.skipBlanks();
            normal = sign + "1e" + power;
            part = PowerPart::OWN;
            return s.atEnd();
        }
        s.moveTo(after);
    }
    const char* afterMantissa = s.position();
    s.skipBlanks();
    const bool blanks = s.position() != afterMantissa;
    if (s.atEnd()) {
        normal = sign + mantissa;
        return true;
    }
    if (s.take("e") || s.take("E")) {
        s.skipBlanks();
        if (!readPower(s, power))
            return false;
    } else {
        // The times sign may be left out between blanks: "3,2 10^-5".
        const bool times = s.takeOneOf(TIMES_SIGNS) >= 0;
        if (!times && !blanks)
            return false;
        s.skipBlanks();
        if (!s.take("10"))
            return false;
        const char* afterTen = s.position();
        s.skipBlanks();
        if (s.atEnd()) {
            if (!times)
                return false;
            normal = sign + mantissa;
            part = PowerPart::LABEL;
            return true;
        }
        s.moveTo(afterTen);
        if (!readPowerOfTen(s, power))
            return false;
    }
    s.skipBlanks();
    if (!s.atEnd())
        return false;
    normal = sign + mantissa + "e" + power;
    part = PowerPart::OWN;
    return true;
}

// The power field's text as "-5" or "5"; empty for blanks; false for no power.
bool normalPower(const char* text, std::string& power)
{
    power.clear();
    if (text == nullptr)
        return true;
    Scanner s(text);
    s.skipBlanks();
    if (s.atEnd())
        return true;
    if (!readPower(s, power))
        return false;
    s.skipBlanks();
    return s.atEnd();
}

}  // namespace

AnswerReading readAnswer(const char* valueText, const char* powerText)
{
    AnswerReading reading{errorValue, false, false};
    std::string value;
    std::string power;
    PowerPart part = PowerPart::NONE;
    if (valueText == nullptr || !normalValue(valueText, value, part) || !normalPower(powerText, power))
        return reading;
    reading.ownPower = part == PowerPart::OWN;
    reading.fieldPower = !power.empty();
    if (part == PowerPart::LABEL && power.empty())
        return reading;
    reading.value = readNumber(value.c_str(), power.c_str());
    return reading;
}

const char* unreadableAnswerHint()
{
    return "kirjutage näiteks 3,2e-5 või 3,2·10^-5";
}

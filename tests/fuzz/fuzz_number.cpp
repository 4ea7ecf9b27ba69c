// Reading typed numbers, and writing a float in every form and digit count
// into buffers of exactly the size the text needs, and smaller: nothing is
// written past a buffer, a cut text is the start of the whole one, and a
// finite value's text reads back as a number.
#include "FuzzSupport.h"

#include "data/Real.h"
#include "formula/AnswerReading.h"
#include "formula/NumberText.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr std::int16_t FORMS[] = {-32768, -2, -1, 0, 1, 2, 3, 4, 32767};
// Far more digits than a text holds cost time without reaching new code.
constexpr std::int16_t DIGIT_COUNTS[] = {-32768, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 70};

struct Texts {
    std::string mantissa;
    std::string exponent;
};

// Buffers on the heap of exactly these sizes, so that the sanitizer sees a byte past them.
Texts formatInto(float value, std::int16_t form, std::int16_t digits, std::size_t mantissaSize,
                 std::size_t exponentSize)
{
    auto mantissa = std::make_unique<char[]>(mantissaSize == 0 ? 1 : mantissaSize);
    auto exponent = std::make_unique<char[]>(exponentSize == 0 ? 1 : exponentSize);
    formatNumber(value, form, digits, mantissaSize == 0 ? nullptr : mantissa.get(), mantissaSize,
                 exponentSize == 0 ? nullptr : exponent.get(), exponentSize);
    Texts texts;
    if (mantissaSize > 0)
        texts.mantissa = mantissa.get();
    if (exponentSize > 0)
        texts.exponent = exponent.get();
    return texts;
}

std::string describe(float value, std::int16_t form, std::int16_t digits)
{
    char text[80];
    std::snprintf(text, sizeof text, "%a (bits %08x) form %d digits %d", static_cast<double>(value),
                  std::bit_cast<std::uint32_t>(value), form, digits);
    return text;
}

void checkFormatting(float value)
{
    for (std::int16_t form : FORMS) {
        for (std::int16_t digits : DIGIT_COUNTS) {
            const Texts whole = formatInto(value, form, digits, NUMBER_TEXT_SIZE, NUMBER_TEXT_SIZE);
            const std::string what = describe(value, form, digits);
            if (whole.mantissa.empty())
                fuzz::fail("no text for " + what);
            if (form <= 0 && !whole.exponent.empty())
                fuzz::fail("an exponent without its form for " + what);
            const Texts exact =
                formatInto(value, form, digits, whole.mantissa.size() + 1, whole.exponent.size() + 1);
            if (exact.mantissa != whole.mantissa || exact.exponent != whole.exponent)
                fuzz::fail("exact-size buffers changed the text of " + what);
            for (std::size_t size : {whole.mantissa.size(), std::size_t{1}, std::size_t{0}}) {
                const Texts cut = formatInto(value, form, digits, size, size);
                if (whole.mantissa.compare(0, cut.mantissa.size(), cut.mantissa) != 0 ||
                    cut.mantissa.size() + 1 > (size == 0 ? 1 : size))
                    fuzz::fail("a cut text is not the start of the whole for " + what);
            }
            const bool readable = std::isfinite(value) && std::fabs(value) < 1e38f;
            if (readable && readNumber(whole.mantissa.c_str(), whole.exponent.c_str()) == errorValue)
                fuzz::fail("text '" + whole.mantissa + "' e '" + whole.exponent +
                           "' does not read back for " + what);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first four bytes are a float's bits; the rest, split at the first
    // NUL, a typed value and its power of ten.
    if (size >= 4) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data, 4);
        checkFormatting(std::bit_cast<float>(bits));
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = text.find('\0');
    const std::string valueText = text.substr(0, nul);
    const std::string exponentText = nul == std::string::npos ? "" : text.substr(nul + 1);
    const float typed = readNumber(valueText.c_str(), exponentText.c_str());
    const float alone = readNumber(valueText.c_str(), nullptr);
    if (typed != errorValue && !std::isfinite(typed))
        fuzz::fail("readNumber gave a value that is not finite for '" + valueText + "'");
    if (alone != errorValue)
        checkFormatting(alone);
    // The student's forms read what the plain reading reads, and more, never something else.
    const AnswerReading answer = readAnswer(valueText.c_str(), exponentText.c_str());
    if (answer.value != errorValue && !std::isfinite(answer.value))
        fuzz::fail("readAnswer gave a value that is not finite for '" + valueText + "'");
    if (answer.value != errorValue && typed != errorValue && answer.value != typed)
        fuzz::fail("readAnswer and readNumber differ for '" + valueText + "' / '" + exponentText + "'");
    return 0;
}

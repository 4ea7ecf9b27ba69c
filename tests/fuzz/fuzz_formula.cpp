// One formula compiled against a loaded series and run for its first variant:
// a form the compiler accepts must be well formed and never run as malformed.
// The same bytes taken as typed answers are judged, and taken as a compiled
// form are run and dumped safely.
#include "FuzzSupport.h"

#include "data/Real.h"
#include "data/Settings.h"
#include "formula/AnswerReading.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"
#include "formula/NumberText.h"
#include "formula/Operations.h"
#include "tools/check/SeriesCheck.h"

#include <cstring>
#include <string>

namespace {

// Quantities before and after the one fuzzed, constants and five columns.
constexpr char SERIES[] = "[Ruvask]\nRuvaskNimi = fuzz\n"
                          "[Kysimused]\n"
                          "m = 0, m, m, kg, 0, 0, #1\n"
                          "v = 0, v, v, m/s, 0, 0, #2\n"
                          "t = 0, t, t, s, 0, 0, #3\n"
                          "E = 1, E, E, J, 3, 3, m*v^2/2\n"
                          "x = 2, x, x, m, 1, 4, v*t + 1.5e3 - sqrt(t)\n"
                          "neg = 3, n, n, -, 0, 2, -x^2\n"
                          "[Andmed]\n"
                          "1200, 5, 2, -3.5e-2, 0\n"
                          "1, 0, 1e30, abc, 7\n";

const std::string& seriesPath()
{
    static const std::string path =
        fuzz::writeScratch("formula.rvk", reinterpret_cast<const std::uint8_t*>(SERIES), sizeof SERIES - 1);
    return path;
}

bool isOperand(unsigned kind)
{
    return kind == ENTRY_QUANTITY || kind == ENTRY_CONSTANT || kind == ENTRY_COLUMN;
}

// Entries of two nonzero bytes, known kinds, and a stack that never runs dry
// or over and ends with one value.
void expectWellFormed(const char (&form)[COMPILED_FORM_SIZE], const std::string& expression)
{
    std::size_t length = std::strlen(form);
    if (length % 2 != 0 || length >= COMPILED_FORM_SIZE)
        fuzz::fail("form of odd or excess length for: " + expression);
    int depth = 0;
    for (std::size_t i = 0; i < length; i += 2) {
        auto kind = static_cast<unsigned char>(form[i]);
        auto value = static_cast<unsigned char>(form[i + 1]);
        if (isOperand(kind)) {
            ++depth;
        } else if (const Operation* operation = kind == ENTRY_OPERATION ? operationFor(value) : nullptr) {
            // Every operation of the table, however many there are: n operands leave one result.
            depth -= operation->operands - 1;
        } else {
            fuzz::fail("unknown entry in the form of: " + expression);
        }
        if (depth < 1 || depth > EVALUATION_STACK_SIZE)
            fuzz::fail("stack out of bounds in the form of: " + expression);
    }
    if (depth != 1 && length > 0)
        fuzz::fail("form leaves " + std::to_string(depth) + " values for: " + expression);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    SeriesCheck check;
    if (!check.load(seriesPath().c_str()))
        fuzz::fail("the fixed series does not load");
    check.handleMessage(UM_SELECTVARIANT, 1, 0);
    FormulaPool* pool = check.formulaPool();

    const std::string expression(reinterpret_cast<const char*>(data), size);
    char form[COMPILED_FORM_SIZE] = {};
    if (compile(expression.c_str(), pool, form) == 0) {
        expectWellFormed(form, expression);
        bool malformed = false;
        runCompiledForm(form, pool, check.variantTable(), malformed);
        if (malformed)
            fuzz::fail("an accepted form ran as malformed: " + expression);
        if (form[0] != '\0' && dump(form, pool).empty())
            fuzz::fail("an accepted form dumps as nothing: " + expression);
    }

    // The bytes as typed answers (a value, and after a NUL its power of ten)
    // to every quantity in turn, judged with a tolerance of any sign; the
    // later quantities are recomputed from what was typed.
    const std::size_t nul = expression.find('\0');
    const std::string valueText = expression.substr(0, nul);
    const std::string exponentText = nul == std::string::npos ? "" : expression.substr(nul + 1);
    tolerancePercent = static_cast<std::int16_t>(size > 0 ? static_cast<std::int8_t>(data[0]) * 3 : 10);
    const float typed = readAnswer(valueText.c_str(), exponentText.c_str()).value;
    for (int i = 0; i < pool->formulaCount(); ++i) {
        Formula* formula = pool->formulaAt(i);
        const std::int16_t result = formula->checkAnswer(valueText.c_str(), exponentText.c_str());
        if ((result == 0) != (typed != errorValue))
            fuzz::fail("checkAnswer and readAnswer disagree on: " + valueText);
        if (result == 0 && formula->valueInForce() != typed)
            fuzz::fail("a typed answer that was read does not stand: " + valueText);
        char mantissa[NUMBER_TEXT_SIZE];
        char exponent[NUMBER_TEXT_SIZE];
        formula->formatValue(mantissa, sizeof mantissa, exponent, sizeof exponent, 0, 3);
        formula->setTypedValueStands(i % 2);
    }
    check.handleMessage(UM_SELECTVARIANT, 2, 0);
    for (int i = 0; i < pool->formulaCount(); ++i) {
        if ((pool->formulaAt(i)->flags() & FORMULA_TYPED_PRESENT) != 0)
            fuzz::fail("choosing a variant left a typed value in place");
    }
    tolerancePercent = DEFAULT_TOLERANCE_PERCENT;

    // The raw bytes as a form, cut and ended as a stored form would be.
    char raw[COMPILED_FORM_SIZE] = {};
    std::memcpy(raw, data, size < COMPILED_FORM_SIZE - 1 ? size : COMPILED_FORM_SIZE - 1);
    bool malformed = false;
    runCompiledForm(raw, pool, check.variantTable(), malformed);
    dump(raw, pool);
    dump(raw, nullptr);
    return 0;
}

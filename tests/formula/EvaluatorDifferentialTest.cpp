// The evaluator against a plain reading of the compiled form on generated
// series: every value must agree to the bit.
#include "formula/Evaluator.h"

#include "data/MessageCapture.h"
#include "data/Real.h"
#include "formula/Compiler.h"
#include "formula/TestSeries.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The range is tested before the cast, because converting a double too large for float is
// undefined. Infinity, NaN and values such as 1e39 all become errorValue.
float rounded(double value)
{
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()
               ? static_cast<float>(value)
               : errorValue;
}

float referenceOperation(std::uint8_t code, const std::vector<float>& operands)
{
    // An error in either operand decides the result before any operation is tried, so it passes
    // through even a multiplication by zero.
    for (float x : operands) {
        if (x == errorValue)
            return errorValue;
    }
    // The right operand was pushed last and is at the back. With one operand, front and back are
    // the same element.
    const double x = operands.back();
    const double l = operands.front();
    switch (code) {
    case OP_ADD:
        return rounded(l + x);
    case OP_SUBTRACT:
        return rounded(l - x);
    case OP_MULTIPLY:
        return rounded(l * x);
    case OP_DIVIDE:
        return x == 0.0 ? errorValue : rounded(l / x);
    case OP_POWER:
        // No check is needed first: a root of a negative number, such as (-2)^0.5, gives NaN,
        // which rounded turns into errorValue.
        return rounded(std::pow(l, x));
    case OP_NEGATE:
        return rounded(-x);
    case OP_SQRT:
        return x < 0.0 ? errorValue : rounded(std::sqrt(x));
    case OP_SQR:
        return rounded(x * x);
    case OP_SIN:
        return rounded(std::sin(x));
    case OP_COS:
        return rounded(std::cos(x));
    case OP_TAN:
        return rounded(std::tan(x));
    case OP_ASIN:
        return x < -1.0 || x > 1.0 ? errorValue : rounded(std::asin(x));
    case OP_ACOS:
        return x < -1.0 || x > 1.0 ? errorValue : rounded(std::acos(x));
    case OP_ATAN:
        return rounded(std::atan(x));
    case OP_LN:
        return x <= 0.0 ? errorValue : rounded(std::log(x));
    case OP_EXP:
        return rounded(std::exp(x));
    // Takes lg, the one function not listed above.
    default:
        return x <= 0.0 ? errorValue : rounded(std::log10(x));
    }
}

// Entry by entry, every operand looked up as it comes: quantities by walking
// the pool, columns read from the data line's text.
float referenceRun(const char* form, const FormulaPool& pool, const VariantTable& table)
{
    std::vector<float> stack;
    // Steps over whole entries and stops at a kind of 0. The second byte is a position plus one,
    // except in an operation, where it is used as the code itself.
    for (const auto* p = reinterpret_cast<const unsigned char*>(form); p[0] != 0; p += 2) {
        const int index = p[1] - 1;
        switch (p[0]) {
        case ENTRY_QUANTITY: {
            const Formula* f = pool.formulaAt(index);
            // A typed value takes the place of the computed one for the lines that refer to this
            // quantity.
            stack.push_back((f->flags() & FORMULA_TYPED_STANDS) != 0 ? f->typedValue() : f->computedValue());
            break;
        }
        case ENTRY_CONSTANT:
            stack.push_back(pool.constant(index));
            break;
        case ENTRY_COLUMN: {
            const char* text = table.columnText(index);
            // A column with no text counts as 0, not as an error, while a number too large for
            // float becomes errorValue.
            stack.push_back(text != nullptr ? rounded(readDecimalPrefix(text)) : 0.0f);
            break;
        }
        default: {
            // The codes up to OP_POWER are the operations with two operands; the functions and
            // negation take one.
            const std::size_t count = p[1] <= OP_POWER ? 2 : 1;
            // Copied before the stack shrinks, in the order pushed, so the left operand comes
            // first.
            std::vector<float> operands(stack.end() - static_cast<std::ptrdiff_t>(count), stack.end());
            stack.resize(stack.size() - count);
            stack.push_back(referenceOperation(p[1], operands));
        }
        }
    }
    // A complete form leaves one value here. An empty form would leave none, and front() must not
    // be called then.
    return stack.front();
}

// Expressions of the kind authors write, with the awkward cases mixed in:
// squares and other powers, every function, columns beyond the line, later lines.
class Generator {
public:
    // The seed alone drives the choices, so on the same build a seed shown in a failure's trace
    // brings back the same series.
    explicit Generator(unsigned seed) : random_(seed) {}

    // lines is how many quantities may be named: with 5 the names run from q0 to q4, and with 0 a
    // constant is used instead.
    std::string expression(int lines, int depth = 0)
    {
        // Below depth 3 only the first three choices are left. They are single operands, so the
        // recursion ends at depth 4.
        const int choice = pick(depth > 3 ? 3 : 12);
        switch (choice) {
        case 0:
        case 1:
            return lines > 0 ? "q" + std::to_string(pick(lines)) : operand();
        case 2:
            // Runs from #1 to #8 while a data line has six fields, so #7 and #8 lie beyond its
            // end.
            return "#" + std::to_string(1 + pick(COLUMNS + 2));
        case 3:
            return operand();
        case 4:
            return std::string(FUNCTIONS[pick(std::size(FUNCTIONS))]) + "(" + expression(lines, depth + 1) +
                   ")";
        case 5:
            return "(" + expression(lines, depth + 1) + ")^" + POWERS[pick(std::size(POWERS))];
        case 6:
            return operandOrLine(lines) + "^2";
        case 7:
            return "-" + expression(lines, depth + 1);
        default:
            // Picks one character of the operator string. Only choice 8 can reach the ^ at its
            // end, which keeps powers with a computed exponent rare.
            return "(" + expression(lines, depth + 1) + "+-*/^"[pick(choice == 8 ? 5 : 4)] +
                   expression(lines, depth + 1) + ")";
        }
    }

    std::string dataLine()
    {
        std::string line;
        for (int c = 0; c < COLUMNS; ++c) {
            if (c > 0)
                line += ", ";
            // About three fields in ten come from the awkward list; the others are plain numbers
            // between −50 and 50.
            const int kind = pick(10);
            if (kind < 3)
                line += FIELDS[pick(std::size(FIELDS))];
            else
                line += std::to_string(std::uniform_real_distribution<double>(-50.0, 50.0)(random_));
        }
        return line;
    }

    int pick(std::size_t count)
    {
        // The distribution includes both ends, hence the − 1. count must be at least 1, or the
        // range would be upside down.
        return std::uniform_int_distribution<int>(0, static_cast<int>(count) - 1)(random_);
    }

    static constexpr int COLUMNS = 6;

private:
    static constexpr const char* FUNCTIONS[] = {"sqrt", "sqr",  "sin", "cos", "tan", "asin",
                                                "acos", "atan", "ln",  "exp", "lg"};
    // 2 stands twice to make squares more frequent.
    static constexpr const char* POWERS[] = {"2", "2", "3", "0.5", "-1", "0", "2.5"};
    // The large and small values push results past the float range: 3e38 times 2 already
    // overflows.
    static constexpr const char* CONSTANTS[] = {"2",    "3",    "0.5",  "0",     "1",
                                                "9.81", "1e30", "3e38", "1e-30", "0.1"};
    // Values at the edges of float, text that is no number, and 1e39, which is too large. 1.8e19
    // squared is 3.24e38, just under the largest float.
    static constexpr const char* FIELDS[] = {"0",      "-0",  "1e-45", "3.4e38", "1.8e19",
                                             "-1e-20", "abc", "1e39",  "0.1"};

    std::string operand() { return CONSTANTS[pick(std::size(CONSTANTS))]; }
    std::string operandOrLine(int lines)
    {
        if (pick(2) == 0)
            return "#" + std::to_string(1 + pick(COLUMNS));
        return lines > 0 ? "q" + std::to_string(pick(lines)) : operand();
    }

    std::mt19937 random_;
};

// Runs step on f, having taken the reference just before, as the other lines then stood.
template <typename Step>
void expectSameBits(Formula& f, const TestSeries& series, const char* when, Step step)
{
    // Copied before step runs, so the reference and the failure text use the same form.
    const std::string form = f.expression();
    const float expected = referenceRun(form.c_str(), *series.pool, *series.table);
    step(f);
    // Comparing bits tells 0 from −0, which == would not. A failure returns from this helper only,
    // and the caller's loops go on.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(f.computedValue()), std::bit_cast<std::uint32_t>(expected))
        << when << ": " << f.name() << " = " << dump(form.c_str(), series.pool) << ", run as "
        << f.boundForm() << ": " << f.computedValue() << " against " << expected;
}

TEST(EvaluatorDifferential, AgreesToTheBitWithAPlainReadingOfTheForm)
{
    constexpr int LINES = 60;
    constexpr int VARIANTS = 12;
    // Counts the first pass of each variant only. With 20 seeds the most it can reach is 20 * 12 *
    // 60 = 14400, and the check at the end asks for more than 10800, so its 20 must follow the
    // seed loop.
    int compared = 0;
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        MessageCapture capture;
        TestSeries series;
        Generator generate(seed);
        for (int v = 0; v < VARIANTS; ++v)
            series.addRow(generate.dataLine().c_str());
        std::vector<Formula*> lines;
        for (int i = 0; i < LINES; ++i) {
            // Mostly earlier lines, now and then any line, the later ones included.
            const int named = generate.pick(10) == 0 ? LINES : i;
            lines.push_back(
                series.add(("q" + std::to_string(i)).c_str(), generate.expression(named).c_str()));
        }
        // Runs only after every line has been added, so that a reference to a later name can be
        // resolved.
        for (Formula* f : lines)
            f->create();

        for (int variant = 1; variant <= VARIANTS; ++variant) {
            // As the pool's broadcast does it, with the reference taken just before each line.
            series.table->handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
            // The table has already moved to the new variant, so columns come from the new data
            // line. A line then sees new values from the lines before it and old ones from itself
            // and those after it.
            for (Formula* f : lines) {
                if ((f->flags() & FORMULA_INVALID) != 0)
                    continue;
                expectSameBits(*f, series, "choosing a variant", [variant](Formula& line) {
                    line.handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
                });
                ++compared;
            }
            // Typed values standing for some lines, then every line again.
            for (int typed = 0; typed < 3; ++typed)
                lines[static_cast<std::size_t>(generate.pick(LINES))]->checkAnswer("1.5", "2");
            // Lines that name one with a typed value standing now read that value, but the
            // comparison is still of computed values.
            for (Formula* f : lines) {
                if ((f->flags() & FORMULA_INVALID) == 0)
                    expectSameBits(*f, series, "typed values standing",
                                   [](Formula& line) { line.evaluate(); });
            }
        }
    }
    // Most lines compile: the comparison covers a real mix.
    EXPECT_GT(compared, 20 * VARIANTS * LINES * 3 / 4);
}

}  // namespace

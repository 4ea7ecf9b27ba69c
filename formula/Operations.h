// The operations of formulas in one table: the sign or name the compiler
// reads, the code a compiled form carries, the operands taken, and the value
// given for them. The compiler's names, the evaluator's work, dump's names and
// the range of codes all come from it, so a new function of one operand is one
// row: {"name", the next code, 1, its function}.
#pragma once

#include "data/Real.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

namespace arithmetic {

// The same as x == errorValue (which is neither zero nor a NaN), in integer
// compares that need no branch of their own.
inline bool isError(float x)
{
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(errorValue);
}

// A float result as toReal would give it: errorValue when it is not finite.
inline float finite(float x)
{
    return std::fabs(x) <= std::numeric_limits<float>::max() ? x : errorValue;
}

}  // namespace arithmetic

// Each gives what running it in double on its float operands and rounding
// back gives (toReal), or errorValue when it cannot be carried out; an operand
// that is errorValue never reaches it (the evaluator gives errorValue first).
// For + − × ÷, the square and the square root float arithmetic gives those very
// bits (a double holds more than twice a float's digits, so rounding twice is
// rounding once) in a fraction of the time.
struct Operation {
    const char* name;  // an operator's sign, a function's name; "-" of one operand is negation
    std::uint8_t code;
    int operands;                // 2: written between them; 1: before its one
    float (*one)(float);         // for one operand
    float (*two)(float, float);  // for two
};

inline constexpr Operation OPERATIONS[] = {
    // Operators, whose codes are also their priorities.
    {"+", 1, 2, nullptr, [](float l, float r) { return arithmetic::finite(l + r); }},
    {"-", 2, 2, nullptr, [](float l, float r) { return arithmetic::finite(l - r); }},
    {"*", 3, 2, nullptr, [](float l, float r) { return arithmetic::finite(l * r); }},
    {"/", 4, 2, nullptr, [](float l, float r) { return r == 0.0f ? errorValue : arithmetic::finite(l / r); }},
    {"^", 5, 2, nullptr,
     [](float l, float r) { return toReal(std::pow(static_cast<double>(l), static_cast<double>(r))); }},
    // Reached only through a '-' where an operand is expected.
    {"-", 7, 1, [](float x) { return -x; }, nullptr},
    // Functions, written name(operand).
    {"sqrt", 8, 1, [](float x) { return x < 0.0f ? errorValue : std::sqrt(x); }, nullptr},
    {"sqr", 9, 1, [](float x) { return arithmetic::finite(x * x); }, nullptr},  // as pow(x, 2) gives it
    {"sin", 10, 1, [](float x) { return toReal(std::sin(static_cast<double>(x))); }, nullptr},
    {"cos", 11, 1, [](float x) { return toReal(std::cos(static_cast<double>(x))); }, nullptr},
    {"tan", 12, 1, [](float x) { return toReal(std::tan(static_cast<double>(x))); }, nullptr},
    {"asin", 13, 1,
     [](float x) { return x < -1.0f || x > 1.0f ? errorValue : toReal(std::asin(static_cast<double>(x))); },
     nullptr},
    {"acos", 14, 1,
     [](float x) { return x < -1.0f || x > 1.0f ? errorValue : toReal(std::acos(static_cast<double>(x))); },
     nullptr},
    {"atan", 15, 1, [](float x) { return toReal(std::atan(static_cast<double>(x))); }, nullptr},
    {"ln", 16, 1, [](float x) { return x <= 0.0f ? errorValue : toReal(std::log(static_cast<double>(x))); },
     nullptr},
    {"exp", 17, 1, [](float x) { return toReal(std::exp(static_cast<double>(x))); }, nullptr},
    {"lg", 18, 1, [](float x) { return x <= 0.0f ? errorValue : toReal(std::log10(static_cast<double>(x))); },
     nullptr},
};

// The code of the operation with name and that many operands; 0 for none.
constexpr std::uint8_t operationCode(std::string_view name, int operands)
{
    for (const Operation& o : OPERATIONS) {
        if (std::string_view(o.name) == name && o.operands == operands)
            return o.code;
    }
    return 0;
}

// The highest code a compiled form's operation may carry.
inline constexpr std::uint8_t LAST_OPERATION_CODE = [] {
    std::uint8_t last = 0;
    for (const Operation& o : OPERATIONS)
        last = o.code > last ? o.code : last;
    return last;
}();

// Each code's row (index into OPERATIONS), -1 for a code no row has.
inline constexpr auto OPERATION_ROWS = [] {
    struct Rows {
        int row[LAST_OPERATION_CODE + 1];
    } rows{};
    for (int& r : rows.row)
        r = -1;
    for (std::size_t i = 0; i < std::size(OPERATIONS); ++i)
        rows.row[OPERATIONS[i].code] = static_cast<int>(i);
    return rows;
}();

// The row of code; null for an entry value no operation has.
constexpr const Operation* operationFor(std::uint8_t code)
{
    return code <= LAST_OPERATION_CODE && OPERATION_ROWS.row[code] >= 0
               ? &OPERATIONS[OPERATION_ROWS.row[code]]
               : nullptr;
}

// Operands operation code takes; 0 for a code no operation has.
constexpr int operandCount(std::uint8_t code)
{
    const Operation* o = operationFor(code);
    return o != nullptr ? o->operands : 0;
}

// A table a doubled row would break: codes from 1, each once, each row of
// one or two operands. (Whether a row has the function for its operands the
// tests see: a sanitizer's build cannot compare function addresses while
// compiling.)
inline constexpr bool OPERATIONS_WELL_FORMED = [] {
    for (std::size_t i = 0; i < std::size(OPERATIONS); ++i) {
        const Operation& o = OPERATIONS[i];
        if (o.code == 0 || (o.operands != 1 && o.operands != 2))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (OPERATIONS[j].code == o.code)
                return false;
        }
    }
    return true;
}();
static_assert(OPERATIONS_WELL_FORMED, "every operation has a code of its own and one or two operands");

inline constexpr std::uint8_t OP_ADD = operationCode("+", 2);
inline constexpr std::uint8_t OP_SUBTRACT = operationCode("-", 2);
inline constexpr std::uint8_t OP_MULTIPLY = operationCode("*", 2);
inline constexpr std::uint8_t OP_DIVIDE = operationCode("/", 2);
inline constexpr std::uint8_t OP_POWER = operationCode("^", 2);
inline constexpr std::uint8_t OP_NEGATE = operationCode("-", 1);
inline constexpr std::uint8_t OP_SQRT = operationCode("sqrt", 1);
inline constexpr std::uint8_t OP_SQR = operationCode("sqr", 1);
inline constexpr std::uint8_t OP_SIN = operationCode("sin", 1);
inline constexpr std::uint8_t OP_COS = operationCode("cos", 1);
inline constexpr std::uint8_t OP_TAN = operationCode("tan", 1);
inline constexpr std::uint8_t OP_ASIN = operationCode("asin", 1);
inline constexpr std::uint8_t OP_ACOS = operationCode("acos", 1);
inline constexpr std::uint8_t OP_ATAN = operationCode("atan", 1);
inline constexpr std::uint8_t OP_LN = operationCode("ln", 1);
inline constexpr std::uint8_t OP_EXP = operationCode("exp", 1);
inline constexpr std::uint8_t OP_LG = operationCode("lg", 1);

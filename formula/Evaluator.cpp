#include "formula/Evaluator.h"

#include "data/Real.h"
#include "data/VariantTable.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"

#include <bit>
#include <cmath>
#include <iterator>

namespace {

static_assert(MAX_COLUMN < VariantTable::KEPT_COLUMNS, "every column a form can name is kept");

// The step codes of a resolved form: the end, a push, then three forms of
// each binary operation and two of each prefix operation. Fusing an operand
// into the operation that takes it saves a step and a trip through the stack.
constexpr std::uint8_t END = 0;
constexpr std::uint8_t PUSH = 1;
constexpr std::uint8_t FIRST_BINARY = 2;
constexpr std::uint8_t FIRST_PREFIX = FIRST_BINARY + 3 * (OP_POWER - OP_ADD + 1);
constexpr std::uint8_t CODE_COUNT = FIRST_PREFIX + 2 * (OP_LG - OP_NEGATE + 1);

enum BinaryForm : std::uint8_t {
    ON_STACK,      // both operands on the stack
    WITH_OPERAND,  // the left one on top, the right one the step's operand
    OF_OPERANDS,   // pushes the result for the step's two operands
};
enum PrefixForm : std::uint8_t {
    ON_TOP,      // replaces the top
    OF_OPERAND,  // pushes the result for the step's operand
};

std::uint8_t binaryStep(std::uint8_t operation, BinaryForm form)
{
    return static_cast<std::uint8_t>(FIRST_BINARY + 3 * (operation - OP_ADD) + form);
}

std::uint8_t prefixStep(std::uint8_t operation, PrefixForm form)
{
    return static_cast<std::uint8_t>(FIRST_PREFIX + 2 * (operation - OP_NEGATE) + form);
}

// What an empty form and an unbound column read.
constexpr float NO_VALUE = errorValue;
constexpr float ZERO = 0.0f;

int operandCount(std::uint8_t operation)
{
    if (operation >= OP_ADD && operation <= OP_POWER)
        return 2;
    if (operation >= OP_NEGATE && operation <= OP_LG)
        return 1;
    return 0;  // no operation
}

// The same as x == errorValue (which is neither zero nor a NaN), in integer
// compares that need no branch of their own.
inline bool isError(float x)
{
    return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(errorValue);
}

// Each operation runs in double on its float operands and is rounded back;
// an operation that cannot be carried out gives errorValue, and so does every
// operation on errorValue.
template <std::uint8_t CODE>
inline float binary(float left, float right)
{
    // Both compares, with no branch between them: ints, so that | is meant as written.
    if (static_cast<int>(isError(left)) | static_cast<int>(isError(right)))
        return errorValue;
    const double l = left;
    const double r = right;
    if constexpr (CODE == OP_ADD)
        return toReal(l + r);
    else if constexpr (CODE == OP_SUBTRACT)
        return toReal(l - r);
    else if constexpr (CODE == OP_MULTIPLY)
        return toReal(l * r);
    else if constexpr (CODE == OP_DIVIDE)
        return r == 0.0 ? errorValue : toReal(l / r);
    else
        return toReal(std::pow(l, r));
}

template <std::uint8_t CODE>
inline float prefix(float operand)
{
    if (isError(operand))
        return errorValue;
    const double x = operand;
    if constexpr (CODE == OP_NEGATE)
        return toReal(-x);
    else if constexpr (CODE == OP_SQR)
        return toReal(x * x);  // exact in double, so pow(x, 2) gives the same
    else if constexpr (CODE == OP_SQRT)
        return x < 0.0 ? errorValue : toReal(std::sqrt(x));
    else if constexpr (CODE == OP_SIN)
        return toReal(std::sin(x));
    else if constexpr (CODE == OP_COS)
        return toReal(std::cos(x));
    else if constexpr (CODE == OP_TAN)
        return toReal(std::tan(x));
    else if constexpr (CODE == OP_ASIN)
        return x < -1.0 || x > 1.0 ? errorValue : toReal(std::asin(x));
    else if constexpr (CODE == OP_ACOS)
        return x < -1.0 || x > 1.0 ? errorValue : toReal(std::acos(x));
    else if constexpr (CODE == OP_ATAN)
        return toReal(std::atan(x));
    else if constexpr (CODE == OP_LN)
        return x <= 0.0 ? errorValue : toReal(std::log(x));
    else if constexpr (CODE == OP_EXP)
        return toReal(std::exp(x));
    else
        return x <= 0.0 ? errorValue : toReal(std::log10(x));
}

// The place an operand entry's value is read from; null when it cannot be bound.
const float* operandPlace(std::uint8_t kind, int index, const FormulaPool* pool, const VariantTable* variants)
{
    switch (kind) {
    case ENTRY_QUANTITY: {
        const Formula* f = pool != nullptr ? pool->formulaAt(index) : nullptr;
        return f != nullptr ? &f->valueInForce() : nullptr;
    }
    case ENTRY_CONSTANT:
        return pool != nullptr && index < pool->constantCount() ? &pool->constant(index) : nullptr;
    case ENTRY_COLUMN:
        return variants != nullptr ? &variants->columnValues()[index] : &ZERO;
    default:
        return nullptr;
    }
}

// One entry of a form, its operand bound.
struct Entry {
    std::uint8_t kind;
    std::uint8_t value;
    const float* operand;
};

}  // namespace

void ResolvedForm::clear()
{
    steps_.clear();
    bound_ = false;
    malformed_ = true;
}

void ResolvedForm::bindFailed()
{
    malformed_ = true;
    steps_.assign({{&NO_VALUE, nullptr, PUSH}, {nullptr, nullptr, END}});
}

void ResolvedForm::resolve(const char* form, const FormulaPool* pool, const VariantTable* variants)
{
    bound_ = true;
    poolStamp_ = stampOf(pool);
    variantsStamp_ = stampOf(variants);
    malformed_ = false;
    steps_.clear();

    // The checks a run of the entries one by one would make, done once: every
    // operation finds its operands, the stack never overflows, every operand binds.
    std::vector<Entry> entries;
    int depth = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(form != nullptr ? form : ""); p[0] != 0; p += 2) {
        Entry e{p[0], p[1], nullptr};
        bool wellFormed = e.value != 0;
        if (wellFormed && e.kind == ENTRY_OPERATION) {
            const int needed = operandCount(e.value);
            wellFormed = needed > 0 && depth >= needed;
            depth -= needed - 1;
        } else if (wellFormed) {
            e.operand = operandPlace(e.kind, e.value - 1, pool, variants);
            wellFormed = e.operand != nullptr && depth < EVALUATION_STACK_SIZE;
            ++depth;
        }
        if (!wellFormed) {
            bindFailed();
            return;
        }
        entries.push_back(e);
    }
    if (form == nullptr) {
        bindFailed();
        return;
    }
    // An empty form gives the stack's bottom slot.
    if (entries.empty())
        steps_.push_back({&NO_VALUE, nullptr, PUSH});

    // Which entries fuse follows from the check: an operation right after an
    // operand takes it as its last operand, and finds the others below it.
    const std::size_t count = entries.size();
    const auto isOperation = [&](std::size_t i, int operands) {
        return i < count && entries[i].kind == ENTRY_OPERATION && operandCount(entries[i].value) == operands;
    };
    const auto isOperand = [&](std::size_t i) { return i < count && entries[i].kind != ENTRY_OPERATION; };
    // x^2 is x*x: exact in double, so the same as pow(x, 2) rounded to float.
    const auto isSquaring = [&](std::size_t i) {
        return isOperand(i) && entries[i].kind == ENTRY_CONSTANT && *entries[i].operand == 2.0f
            && isOperation(i + 1, 2) && entries[i + 1].value == OP_POWER;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (e.kind == ENTRY_OPERATION) {
            const bool isBinary = operandCount(e.value) == 2;
            const std::uint8_t code = isBinary ? binaryStep(e.value, ON_STACK) : prefixStep(e.value, ON_TOP);
            steps_.push_back({nullptr, nullptr, code});
        } else if (isSquaring(i + 1)) {
            steps_.push_back({e.operand, nullptr, prefixStep(OP_SQR, OF_OPERAND)});
            i += 2;
        } else if (isSquaring(i)) {
            steps_.push_back({nullptr, nullptr, prefixStep(OP_SQR, ON_TOP)});
            i += 1;
        } else if (isOperation(i + 1, 1)) {
            steps_.push_back({e.operand, nullptr, prefixStep(entries[i + 1].value, OF_OPERAND)});
            i += 1;
        } else if (isOperation(i + 1, 2)) {
            steps_.push_back({e.operand, nullptr, binaryStep(entries[i + 1].value, WITH_OPERAND)});
            i += 1;
        } else if (isOperand(i + 1) && isOperation(i + 2, 2)) {
            steps_.push_back({e.operand, entries[i + 1].operand, binaryStep(entries[i + 2].value, OF_OPERANDS)});
            i += 2;
        } else {
            steps_.push_back({e.operand, nullptr, PUSH});
        }
    }
    steps_.push_back({nullptr, nullptr, END});
}

float ResolvedForm::run() const
{
    // Each step jumps straight to the next step's code (GCC's labels as
    // values), which the processor predicts far better than one shared switch.
#define BINARY_LABELS(OP) &&OP##_ON_STACK, &&OP##_WITH_OPERAND, &&OP##_OF_OPERANDS
#define PREFIX_LABELS(OP) &&OP##_ON_TOP, &&OP##_OF_OPERAND
    static constexpr void* CODES[] = {
        &&STEP_END,
        &&STEP_PUSH,
        BINARY_LABELS(OP_ADD),
        BINARY_LABELS(OP_SUBTRACT),
        BINARY_LABELS(OP_MULTIPLY),
        BINARY_LABELS(OP_DIVIDE),
        BINARY_LABELS(OP_POWER),
        PREFIX_LABELS(OP_NEGATE),
        PREFIX_LABELS(OP_SQRT),
        PREFIX_LABELS(OP_SQR),
        PREFIX_LABELS(OP_SIN),
        PREFIX_LABELS(OP_COS),
        PREFIX_LABELS(OP_TAN),
        PREFIX_LABELS(OP_ASIN),
        PREFIX_LABELS(OP_ACOS),
        PREFIX_LABELS(OP_ATAN),
        PREFIX_LABELS(OP_LN),
        PREFIX_LABELS(OP_EXP),
        PREFIX_LABELS(OP_LG),
    };
#undef BINARY_LABELS
#undef PREFIX_LABELS
    static_assert(std::size(CODES) == CODE_COUNT);

    // The top value stays in a register; below is the slot the next push
    // moves it to. Only slots pushed to are read.
    float stack[EVALUATION_STACK_SIZE + 1];
    float* below = stack;
    float top = errorValue;
    const Step* s = steps_.data();
#define NEXT goto* CODES[(++s)->code]
#define BINARY(OP)                                        \
    OP##_ON_STACK:                                        \
    top = binary<OP>(*--below, top);                      \
    NEXT;                                                 \
    OP##_WITH_OPERAND:                                    \
    top = binary<OP>(top, *s->operand);                   \
    NEXT;                                                 \
    OP##_OF_OPERANDS:                                     \
    *below++ = top;                                       \
    top = binary<OP>(*s->operand, *s->secondOperand);     \
    NEXT;
#define PREFIX(OP)                                        \
    OP##_ON_TOP:                                          \
    top = prefix<OP>(top);                                \
    NEXT;                                                 \
    OP##_OF_OPERAND:                                      \
    *below++ = top;                                       \
    top = prefix<OP>(*s->operand);                        \
    NEXT;

    goto* CODES[s->code];
STEP_END:
    // The first value pushed: the top when it is the only one.
    return below == stack + 1 ? top : stack[1];
STEP_PUSH:
    *below++ = top;
    top = *s->operand;
    NEXT;
    BINARY(OP_ADD)
    BINARY(OP_SUBTRACT)
    BINARY(OP_MULTIPLY)
    BINARY(OP_DIVIDE)
    BINARY(OP_POWER)
    PREFIX(OP_NEGATE)
    PREFIX(OP_SQRT)
    PREFIX(OP_SQR)
    PREFIX(OP_SIN)
    PREFIX(OP_COS)
    PREFIX(OP_TAN)
    PREFIX(OP_ASIN)
    PREFIX(OP_ACOS)
    PREFIX(OP_ATAN)
    PREFIX(OP_LN)
    PREFIX(OP_EXP)
    PREFIX(OP_LG)
#undef BINARY
#undef PREFIX
#undef NEXT
}

float runCompiledForm(const char* form, const FormulaPool* pool, const VariantTable* variants, bool& malformed)
{
    ResolvedForm resolved;
    resolved.resolve(form, pool, variants);
    malformed = resolved.malformed();
    return resolved.run();
}

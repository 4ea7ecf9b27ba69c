#include "formula/Evaluator.h"

#include "data/Real.h"
#include "data/VariantTable.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

static_assert(MAX_COLUMN < VariantTable::KEPT_COLUMNS, "every column a form can name is kept");

using arithmetic::isError;

// The step codes of a resolved form: the end, a push of one operand and of
// two, five forms of each operator, two forms of each operation of one
// operand run inline, and two for those the run calls through the table:
// each but the end one case of the run's switch. Fusing an operand into the
// operation that takes it saves a step and a trip through the stack, and each
// step saved is a jump of the switch saved.
constexpr std::uint8_t END = 0;
constexpr std::uint8_t PUSH = 1;
constexpr std::uint8_t PUSH_TWO = 2;  // the step's two operands
constexpr std::uint8_t FIRST_BINARY = 3;
constexpr std::uint8_t BINARY_FORMS = 5;

constexpr int OPERATOR_COUNT = [] {
    int count = 0;
    for (const Operation& o : OPERATIONS)
        count += o.operands == 2 ? 1 : 0;
    return count;
}();
// The run has the five operators' cases written out, for codes 1 to 5.
static_assert(OPERATOR_COUNT == 5 && OP_ADD == 1 && OP_SUBTRACT == 2 && OP_MULTIPLY == 3 && OP_DIVIDE == 4 &&
                  OP_POWER == 5,
              "an operator of two operands needs its cases in ResolvedForm::run");
constexpr std::uint8_t FIRST_PREFIX = FIRST_BINARY + BINARY_FORMS * OPERATOR_COUNT;

enum BinaryForm : std::uint8_t {
    ON_STACK,      // both operands on the stack
    WITH_OPERAND,  // the left one on top, the right one the step's operand
    OF_OPERANDS,   // pushes the result for the step's two operands
    // One of + − × ÷ twice in a row, as authors chain it (a*b*c, x/(y/z)), in one step:
    WITH_OPERANDS,  // the left one on top, then the step's two operands in turn: (top op a) op b
    WITH_RESULT,    // the left one on top, the right one the result for the step's two: top op (a op b)
};
enum PrefixForm : std::uint8_t {
    ON_TOP,      // replaces the top
    OF_OPERAND,  // pushes the result for the step's operand
};
// The operations of one operand that have cases of their own, in the order
// of those cases in run: inline, each saves the call the others are run by
// (the default case calls the table's function, so an operation without a
// case here runs all the same).
constexpr std::uint8_t INLINE_PREFIXES[] = {OP_NEGATE, OP_SQR,  OP_SQRT, OP_SIN, OP_COS, OP_TAN,
                                            OP_ASIN,   OP_ACOS, OP_ATAN, OP_LN,  OP_EXP, OP_LG};
constexpr std::uint8_t INLINE_PREFIX_COUNT = std::size(INLINE_PREFIXES);
constexpr std::uint8_t RUN_CALLED = INLINE_PREFIX_COUNT;

constexpr std::uint8_t binaryStep(std::uint8_t operation, BinaryForm form)
{
    return static_cast<std::uint8_t>(FIRST_BINARY + BINARY_FORMS * (operation - OP_ADD) + form);
}

// The place of operation among those run inline, else RUN_CALLED.
constexpr std::uint8_t prefixRun(std::uint8_t operation)
{
    for (std::uint8_t i = 0; i < INLINE_PREFIX_COUNT; ++i) {
        if (INLINE_PREFIXES[i] == operation)
            return i;
    }
    return RUN_CALLED;
}

constexpr std::uint8_t prefixStep(std::uint8_t operation, PrefixForm form)
{
    return static_cast<std::uint8_t>(FIRST_PREFIX + 2 * prefixRun(operation) + form);
}

// What an empty form and an unbound column read.
constexpr float NO_VALUE = errorValue;
constexpr float ZERO = 0.0f;

// Every operation on errorValue gives errorValue; the rest is the table's.
template <std::uint8_t CODE>
inline float binary(float left, float right)
{
    constexpr auto apply = operationFor(CODE)->two;
    // Both compares, with no branch between them: ints, so that | is meant as written.
    if (static_cast<int>(isError(left)) | static_cast<int>(isError(right)))
        return errorValue;
    return apply(left, right);
}

template <std::uint8_t CODE>
inline float prefix(float operand)
{
    constexpr auto apply = operationFor(CODE)->one;
    return isError(operand) ? errorValue : apply(operand);
}

inline float called(float (*function)(float), float operand)
{
    return isError(operand) ? errorValue : function(operand);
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
    const unsigned char* bytes;  // in the form
};

// The entries of the subexpression that ends at end (an index), from its first.
std::size_t subexpressionStart(const std::vector<Entry>& entries, std::size_t end)
{
    int needed = 1;
    std::size_t i = end + 1;
    while (needed > 0 && i > 0) {
        --i;
        needed += entries[i].kind == ENTRY_OPERATION ? operandCount(entries[i].value) - 1 : -1;
    }
    return i;
}

// "x R +" as "R x +", and the same for ×, where x is one operand and R more than one: the
// operation then takes x as the step's operand instead of from the stack. The two give the
// same bits either way round, errorValue included.
void takeOperandsLast(std::vector<Entry>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.kind != ENTRY_OPERATION || (e.value != OP_ADD && e.value != OP_MULTIPLY))
            continue;
        const std::size_t right = subexpressionStart(entries, i - 1);
        if (right == 0 || right == i - 1 || entries[right - 1].kind == ENTRY_OPERATION)
            continue;
        const Entry left = entries[right - 1];
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(right - 1));
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(i - 1), left);
    }
}

}  // namespace

void ResolvedForm::clear()
{
    steps_.clear();
    sources_.clear();
    bound_ = false;
    malformed_ = false;
    add(PUSH, nullptr, &NO_VALUE);
    add(END);
    preloadFirstPush();
}

void ResolvedForm::bindFailed()
{
    malformed_ = true;
    steps_.clear();
    sources_.clear();
    add(PUSH, nullptr, &NO_VALUE);
    add(END);
    preloadFirstPush();
}

void ResolvedForm::preloadFirstPush()
{
    // Most forms begin with a push onto the empty stack: the run starts from it as done.
    const bool push = steps_.front().code == PUSH;
    first_ = push ? steps_.front().operand : &NO_VALUE;
    start_ = push ? 1 : 0;
}

void ResolvedForm::add(std::uint8_t code, const unsigned char* operand, const float* place,
                       const unsigned char* secondOperand, const float* secondPlace)
{
    Step step{};
    step.operand = place;
    step.secondOperand = secondPlace;
    step.code = code;
    steps_.push_back(step);
    Source source{};
    if (operand != nullptr)
        std::memcpy(source.operand, operand, 2);
    if (secondOperand != nullptr)
        std::memcpy(source.secondOperand, secondOperand, 2);
    sources_.push_back(source);
}

void ResolvedForm::resolve(const char* form, const FormulaPool* pool, const VariantTable* variants)
{
    bound_ = true;
    malformed_ = false;
    steps_.clear();
    sources_.clear();

    // The checks a run of the entries one by one would make, done once: every
    // operation finds its operands, the stack never overflows, every operand binds.
    std::vector<Entry> entries;
    int depth = 0;
    for (const auto* p = reinterpret_cast<const unsigned char*>(form != nullptr ? form : ""); p[0] != 0;
         p += 2) {
        Entry e{p[0], p[1], nullptr, p};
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
        add(PUSH, nullptr, &NO_VALUE);
    takeOperandsLast(entries);

    // Which entries fuse follows from the check: an operation right after an
    // operand takes it as its last operand, and finds the others below it.
    const std::size_t count = entries.size();
    const auto isOperation = [&](std::size_t i, int operands) {
        return i < count && entries[i].kind == ENTRY_OPERATION && operandCount(entries[i].value) == operands;
    };
    const auto isOperand = [&](std::size_t i) { return i < count && entries[i].kind != ENTRY_OPERATION; };
    // The same one of + − × ÷ at i and at j, which one step can take; a power is costly enough on its own.
    const auto isRepeated = [&](std::size_t i, std::size_t j) {
        return isOperation(i, 2) && isOperation(j, 2) && entries[i].value == entries[j].value &&
               entries[i].value != OP_POWER;
    };
    // x^2 is x*x: exact in double, so the same as pow(x, 2) rounded to float.
    const auto isSquaring = [&](std::size_t i) {
        return isOperand(i) && entries[i].kind == ENTRY_CONSTANT && *entries[i].operand == 2.0f &&
               isOperation(i + 1, 2) && entries[i + 1].value == OP_POWER;
    };
    // The step just added runs operation: dump names it, and the function of
    // one operand is the step's, for the run to call where it has no case.
    const auto runs = [this](std::uint8_t operation) {
        Step& step = steps_.back();
        step.operation = operation;
        if (operandCount(operation) == 1)
            step.function = operationFor(operation)->one;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (e.kind == ENTRY_OPERATION) {
            const bool isBinary = operandCount(e.value) == 2;
            add(isBinary ? binaryStep(e.value, ON_STACK) : prefixStep(e.value, ON_TOP));
            runs(e.value);
        } else if (isSquaring(i + 1)) {
            add(prefixStep(OP_SQR, OF_OPERAND), e.bytes, e.operand);
            runs(OP_SQR);
            i += 2;
        } else if (isSquaring(i)) {
            add(prefixStep(OP_SQR, ON_TOP));
            runs(OP_SQR);
            i += 1;
        } else if (isOperation(i + 1, 1)) {
            add(prefixStep(entries[i + 1].value, OF_OPERAND), e.bytes, e.operand);
            runs(entries[i + 1].value);
            i += 1;
        } else if (isOperand(i + 2) && isRepeated(i + 1, i + 3)) {
            add(binaryStep(entries[i + 1].value, WITH_OPERANDS), e.bytes, e.operand, entries[i + 2].bytes,
                entries[i + 2].operand);
            runs(entries[i + 1].value);
            i += 3;
        } else if (isOperation(i + 1, 2)) {
            add(binaryStep(entries[i + 1].value, WITH_OPERAND), e.bytes, e.operand);
            runs(entries[i + 1].value);
            i += 1;
        } else if (isOperand(i + 1) && isRepeated(i + 2, i + 3)) {
            add(binaryStep(entries[i + 2].value, WITH_RESULT), e.bytes, e.operand, entries[i + 1].bytes,
                entries[i + 1].operand);
            runs(entries[i + 2].value);
            i += 3;
        } else if (isOperand(i + 1) && isOperation(i + 2, 2)) {
            add(binaryStep(entries[i + 2].value, OF_OPERANDS), e.bytes, e.operand, entries[i + 1].bytes,
                entries[i + 1].operand);
            runs(entries[i + 2].value);
            i += 2;
        } else if (steps_.size() > 1 && steps_.back().code == PUSH) {
            // Two pushes in a row are one step; a first push is no step at all (preloadFirstPush).
            steps_.back().code = PUSH_TWO;
            steps_.back().secondOperand = e.operand;
            std::memcpy(sources_.back().secondOperand, e.bytes, 2);
        } else {
            add(PUSH, e.bytes, e.operand);
        }
    }
    add(END);
    preloadFirstPush();
}

// Aligned so that the loop's speed does not hang on where the linker puts it.
[[gnu::aligned(64)]] float ResolvedForm::run() const
{
    // The top value stays in a register; below is the slot the next push
    // moves it to. Only slots pushed to are read.
    float stack[EVALUATION_STACK_SIZE + 1];
    float* below = stack + start_;
    float top = *first_;
    // The end step is left to the loop's bound, which costs a compare where a case costs a jump.
    const Step* end = steps_.data() + steps_.size() - 1;
    for (const Step* s = steps_.data() + start_; s != end; ++s) {
        switch (s->code) {
        case PUSH:
            *below++ = top;
            top = *s->operand;
            break;
        case PUSH_TWO:
            *below++ = top;
            *below++ = *s->operand;
            top = *s->secondOperand;
            break;
        case binaryStep(OP_ADD, ON_STACK):
            top = binary<OP_ADD>(*--below, top);
            break;
        case binaryStep(OP_ADD, WITH_OPERAND):
            top = binary<OP_ADD>(top, *s->operand);
            break;
        case binaryStep(OP_ADD, OF_OPERANDS):
            *below++ = top;
            top = binary<OP_ADD>(*s->operand, *s->secondOperand);
            break;
        case binaryStep(OP_ADD, WITH_OPERANDS):
            top = binary<OP_ADD>(binary<OP_ADD>(top, *s->operand), *s->secondOperand);
            break;
        case binaryStep(OP_ADD, WITH_RESULT):
            top = binary<OP_ADD>(top, binary<OP_ADD>(*s->operand, *s->secondOperand));
            break;
        case binaryStep(OP_SUBTRACT, ON_STACK):
            top = binary<OP_SUBTRACT>(*--below, top);
            break;
        case binaryStep(OP_SUBTRACT, WITH_OPERAND):
            top = binary<OP_SUBTRACT>(top, *s->operand);
            break;
        case binaryStep(OP_SUBTRACT, OF_OPERANDS):
            *below++ = top;
            top = binary<OP_SUBTRACT>(*s->operand, *s->secondOperand);
            break;
        case binaryStep(OP_SUBTRACT, WITH_OPERANDS):
            top = binary<OP_SUBTRACT>(binary<OP_SUBTRACT>(top, *s->operand), *s->secondOperand);
            break;
        case binaryStep(OP_SUBTRACT, WITH_RESULT):
            top = binary<OP_SUBTRACT>(top, binary<OP_SUBTRACT>(*s->operand, *s->secondOperand));
            break;
        case binaryStep(OP_MULTIPLY, ON_STACK):
            top = binary<OP_MULTIPLY>(*--below, top);
            break;
        case binaryStep(OP_MULTIPLY, WITH_OPERAND):
            top = binary<OP_MULTIPLY>(top, *s->operand);
            break;
        case binaryStep(OP_MULTIPLY, OF_OPERANDS):
            *below++ = top;
            top = binary<OP_MULTIPLY>(*s->operand, *s->secondOperand);
            break;
        case binaryStep(OP_MULTIPLY, WITH_OPERANDS):
            top = binary<OP_MULTIPLY>(binary<OP_MULTIPLY>(top, *s->operand), *s->secondOperand);
            break;
        case binaryStep(OP_MULTIPLY, WITH_RESULT):
            top = binary<OP_MULTIPLY>(top, binary<OP_MULTIPLY>(*s->operand, *s->secondOperand));
            break;
        case binaryStep(OP_DIVIDE, ON_STACK):
            top = binary<OP_DIVIDE>(*--below, top);
            break;
        case binaryStep(OP_DIVIDE, WITH_OPERAND):
            top = binary<OP_DIVIDE>(top, *s->operand);
            break;
        case binaryStep(OP_DIVIDE, OF_OPERANDS):
            *below++ = top;
            top = binary<OP_DIVIDE>(*s->operand, *s->secondOperand);
            break;
        case binaryStep(OP_DIVIDE, WITH_OPERANDS):
            top = binary<OP_DIVIDE>(binary<OP_DIVIDE>(top, *s->operand), *s->secondOperand);
            break;
        case binaryStep(OP_DIVIDE, WITH_RESULT):
            top = binary<OP_DIVIDE>(top, binary<OP_DIVIDE>(*s->operand, *s->secondOperand));
            break;
        case binaryStep(OP_POWER, ON_STACK):
            top = binary<OP_POWER>(*--below, top);
            break;
        case binaryStep(OP_POWER, WITH_OPERAND):
            top = binary<OP_POWER>(top, *s->operand);
            break;
        case binaryStep(OP_POWER, OF_OPERANDS):
            *below++ = top;
            top = binary<OP_POWER>(*s->operand, *s->secondOperand);
            break;
        // Two cases for each of INLINE_PREFIXES, in its order.
        case FIRST_PREFIX + 2 * 0 + ON_TOP:
            top = prefix<INLINE_PREFIXES[0]>(top);
            break;
        case FIRST_PREFIX + 2 * 0 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[0]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 1 + ON_TOP:
            top = prefix<INLINE_PREFIXES[1]>(top);
            break;
        case FIRST_PREFIX + 2 * 1 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[1]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 2 + ON_TOP:
            top = prefix<INLINE_PREFIXES[2]>(top);
            break;
        case FIRST_PREFIX + 2 * 2 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[2]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 3 + ON_TOP:
            top = prefix<INLINE_PREFIXES[3]>(top);
            break;
        case FIRST_PREFIX + 2 * 3 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[3]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 4 + ON_TOP:
            top = prefix<INLINE_PREFIXES[4]>(top);
            break;
        case FIRST_PREFIX + 2 * 4 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[4]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 5 + ON_TOP:
            top = prefix<INLINE_PREFIXES[5]>(top);
            break;
        case FIRST_PREFIX + 2 * 5 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[5]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 6 + ON_TOP:
            top = prefix<INLINE_PREFIXES[6]>(top);
            break;
        case FIRST_PREFIX + 2 * 6 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[6]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 7 + ON_TOP:
            top = prefix<INLINE_PREFIXES[7]>(top);
            break;
        case FIRST_PREFIX + 2 * 7 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[7]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 8 + ON_TOP:
            top = prefix<INLINE_PREFIXES[8]>(top);
            break;
        case FIRST_PREFIX + 2 * 8 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[8]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 9 + ON_TOP:
            top = prefix<INLINE_PREFIXES[9]>(top);
            break;
        case FIRST_PREFIX + 2 * 9 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[9]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 10 + ON_TOP:
            top = prefix<INLINE_PREFIXES[10]>(top);
            break;
        case FIRST_PREFIX + 2 * 10 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[10]>(*s->operand);
            break;
        case FIRST_PREFIX + 2 * 11 + ON_TOP:
            top = prefix<INLINE_PREFIXES[11]>(top);
            break;
        case FIRST_PREFIX + 2 * 11 + OF_OPERAND:
            *below++ = top;
            top = prefix<INLINE_PREFIXES[11]>(*s->operand);
            break;
        default:
            // An operation of one operand without a case of its own; resolve makes no other code.
            if ((s->code - FIRST_PREFIX) % 2 == OF_OPERAND) {
                *below++ = top;
                top = called(s->function, *s->operand);
            } else {
                top = called(s->function, top);
            }
        }
    }
    // The first value pushed: the top when it is the only one.
    return below == stack + 1 ? top : stack[1];
}

std::string ResolvedForm::dump(const FormulaPool* pool) const
{
    if (!bound_)
        return "unbound";
    if (malformed_)
        return "malformed";
    const auto name = [pool](const char* entry) { return ::dump(entry, pool); };
    const auto operation = [pool](std::uint8_t code) {
        const char entry[] = {static_cast<char>(ENTRY_OPERATION), static_cast<char>(code), 0};
        return ::dump(entry, pool);
    };
    std::string text;
    for (std::size_t i = 0; i < steps_.size() && steps_[i].code != END; ++i) {
        const std::uint8_t code = steps_[i].code;
        const Source& source = sources_[i];
        std::string step;
        if (code == PUSH) {
            step = "push " + (source.operand[0] != 0 ? name(source.operand) : std::string("viga"));
        } else if (code == PUSH_TWO) {
            step = "push " + name(source.operand) + " " + name(source.secondOperand);
        } else if (code < FIRST_PREFIX) {
            const int form = (code - FIRST_BINARY) % BINARY_FORMS;
            const std::string op = operation(steps_[i].operation);
            if (form == ON_STACK)
                step = op;
            else if (form == WITH_OPERAND)
                step = op + " " + name(source.operand);
            else if (form == OF_OPERANDS)
                step = name(source.operand) + " " + op + " " + name(source.secondOperand);
            else if (form == WITH_OPERANDS)
                step = op + " " + name(source.operand) + " " + op + " " + name(source.secondOperand);
            else
                step = op + " (" + name(source.operand) + " " + op + " " + name(source.secondOperand) + ")";
        } else {
            const int form = (code - FIRST_PREFIX) % 2;
            const std::string op = operation(steps_[i].operation);
            step = form == ON_TOP ? op : op + " " + name(source.operand);
        }
        text += (text.empty() ? "" : " | ") + step;
    }
    return text;
}

float runCompiledForm(const char* form, const FormulaPool* pool, const VariantTable* variants,
                      bool& malformed)
{
    ResolvedForm resolved;
    resolved.resolve(form, pool, variants);
    malformed = resolved.malformed();
    return resolved.run();
}

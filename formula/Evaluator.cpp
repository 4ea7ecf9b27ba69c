#include "formula/Evaluator.h"

#include "data/Real.h"
#include "data/VariantTable.h"
#include "formula/Compiler.h"
#include "formula/Formula.h"
#include "formula/FormulaPool.h"

#include <cmath>

namespace {

// Each operation runs in double on its float operands and is rounded back;
// an operation that cannot be carried out gives errorValue.
float applyPrefix(std::uint8_t code, float operand)
{
    if (operand == errorValue)
        return errorValue;
    const double x = operand;
    switch (code) {
    case OP_NEGATE:
        return toReal(-x);
    case OP_SQRT:
        return x < 0.0 ? errorValue : toReal(std::sqrt(x));
    case OP_SQR:
        return toReal(x * x);
    case OP_SIN:
        return toReal(std::sin(x));
    case OP_COS:
        return toReal(std::cos(x));
    case OP_TAN:
        return toReal(std::tan(x));
    case OP_ASIN:
        return x < -1.0 || x > 1.0 ? errorValue : toReal(std::asin(x));
    case OP_ACOS:
        return x < -1.0 || x > 1.0 ? errorValue : toReal(std::acos(x));
    case OP_ATAN:
        return toReal(std::atan(x));
    case OP_LN:
        return x <= 0.0 ? errorValue : toReal(std::log(x));
    case OP_EXP:
        return toReal(std::exp(x));
    case OP_LG:
        return x <= 0.0 ? errorValue : toReal(std::log10(x));
    default:
        return errorValue;
    }
}

float applyBinary(std::uint8_t code, float left, float right)
{
    if (left == errorValue || right == errorValue)
        return errorValue;
    const double l = left;
    const double r = right;
    switch (code) {
    case OP_ADD:
        return toReal(l + r);
    case OP_SUBTRACT:
        return toReal(l - r);
    case OP_MULTIPLY:
        return toReal(l * r);
    case OP_DIVIDE:
        return r == 0.0 ? errorValue : toReal(l / r);
    case OP_POWER:
        return toReal(std::pow(l, r));
    default:
        return errorValue;
    }
}

int operandCount(std::uint8_t code)
{
    if (code >= OP_ADD && code <= OP_POWER)
        return 2;
    if (code >= OP_NEGATE && code <= OP_LG)
        return 1;
    return 0;  // no operation
}

// Values above a bottom slot that always holds errorValue.
class Stack {
public:
    bool push(float value)
    {
        if (top_ == EVALUATION_STACK_SIZE)
            return false;
        values_[++top_] = value;
        return true;
    }
    int size() const { return top_; }
    float& top() { return values_[top_]; }
    float pop() { return values_[top_--]; }
    float lowest() const { return values_[top_ > 0 ? 1 : 0]; }

private:
    float values_[EVALUATION_STACK_SIZE + 1] = {errorValue};
    int top_ = 0;
};

bool operandValue(std::uint8_t kind, int index, const FormulaPool* pool, const VariantTable* variants, float& value)
{
    switch (kind) {
    case ENTRY_QUANTITY: {
        const Formula* f = pool != nullptr ? pool->formulaAt(index) : nullptr;
        if (f == nullptr)
            return false;
        value = f->valueInForce();
        return true;
    }
    case ENTRY_CONSTANT:
        if (pool == nullptr || index >= pool->constantCount())
            return false;
        value = pool->constant(index);
        return true;
    case ENTRY_COLUMN:
        value = variants != nullptr ? variants->columnReal(index) : 0.0f;
        return true;
    default:
        return false;
    }
}

}  // namespace

float runCompiledForm(const char* form, const FormulaPool* pool, const VariantTable* variants, bool& malformed)
{
    malformed = false;
    if (form == nullptr)
        return errorValue;
    Stack stack;
    for (const auto* p = reinterpret_cast<const unsigned char*>(form); p[0] != 0; p += 2) {
        const std::uint8_t kind = p[0];
        const std::uint8_t value = p[1];
        bool wellFormed = value != 0;
        if (wellFormed && kind == ENTRY_OPERATION) {
            // One check for every operation: too few operands is a malformed form.
            const int needed = operandCount(value);
            wellFormed = needed > 0 && stack.size() >= needed;
            if (wellFormed && needed == 1)
                stack.top() = applyPrefix(value, stack.top());
            if (wellFormed && needed == 2) {
                const float right = stack.pop();
                stack.top() = applyBinary(value, stack.top(), right);
            }
        } else if (wellFormed) {
            float operand = 0.0f;
            wellFormed = operandValue(kind, value - 1, pool, variants, operand) && stack.push(operand);
        }
        if (!wellFormed) {
            malformed = true;
            return errorValue;
        }
    }
    return stack.lowest();
}

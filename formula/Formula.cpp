/*
 * Turns one quantity's expression into a value and judges typed answers against it. Compiling
 * replaces the expression with its compiled form, bind resolves that form's operands into
 * resolved_, and evaluate runs it. The computed and typed values are kept side by side, and
 * FORMULA_TYPED_STANDS selects which one settleValueInForce copies into valueInForce_, the value
 * other formulas read. So a change of either value or of that flag has to be settled before
 * refreshLater lets the pool recompute the formulas that follow.
 */
#include "formula/Formula.h"

#include "data/Fields.h"
#include "data/MessageSink.h"
#include "data/Real.h"
#include "data/Settings.h"
#include "formula/AnswerReading.h"
#include "formula/Compiler.h"
#include "formula/Evaluator.h"
#include "formula/FormulaPool.h"
#include "formula/NumberText.h"

#include <cmath>
#include <cstring>

namespace {

double allowedDeviation(const Element& formula)
{
    const int fixed = formula.owner() != nullptr ? formula.owner()->seriesTolerancePercent() : -1;
    // A series tolerance of 0 is a real setting and demands an exact answer; only a negative one
    // falls back to tolerancePercent. Percent becomes a fraction: 5 gives 0.05.
    return (fixed >= 0 ? fixed : tolerancePercent) / 100.0;
}

}  // namespace

Formula::~Formula()
{
    freeString(expression_);
    freeString(name_);
}

FormulaPool* Formula::pool() const
{
    return owner() != nullptr ? owner()->formulaPool() : nullptr;
}

VariantTable* Formula::variants() const
{
    return owner() != nullptr ? owner()->variantTable() : nullptr;
}

std::int16_t Formula::setName(const char* text)
{
    name_ = assignString(name_, text);
    return 0;
}

std::int16_t Formula::setExpression(const char* text)
{
    expression_ = assignString(expression_, text);
    // With the flag cleared, the next create or evaluate compiles the new text.
    flags_ &= static_cast<std::uint16_t>(~FORMULA_COMPILED);
    return text == nullptr || *text == '\0' ? 1 : 0;
}

std::int16_t Formula::create()
{
    if ((flags_ & FORMULA_COMPILED) != 0)
        return 0;
    return compileNow();
}

std::int16_t Formula::compileNow()
{
    // Set before the outcome is known, so that evaluate does not compile a faulty expression again
    // on each call.
    flags_ |= FORMULA_COMPILED;
    resolved_.clear();
    char form[COMPILED_FORM_SIZE];
    // A named object, so that the place stays set while compile runs.
    const SourceScope scope({line_, column_, name_});
    const std::int16_t errors = compile(expression_, pool(), form);
    if (errors != 0) {
        flags_ |= FORMULA_INVALID;
        return errors;
    }
    // The compiled form takes the expression's place.
    expression_ = assignString(expression_, form);
    if (expression_ == nullptr)
        flags_ |= FORMULA_INVALID;
    bind(pool(), variants());
    return 0;
}

void Formula::bind(const FormulaPool* formulas, const VariantTable* table)
{
    // Both bits are masked but only one may be set: 0x1 passes, while 0x0 (not compiled) and 0x3
    // (compiled but invalid) do not.
    if ((flags_ & (FORMULA_COMPILED | FORMULA_INVALID)) == FORMULA_COMPILED)
        resolved_.resolve(expression_, formulas, table);
}

void Formula::evaluate()
{
    if ((flags_ & FORMULA_COMPILED) == 0)
        compileNow();
    if ((flags_ & FORMULA_INVALID) != 0)
        return;
    computedValue_ = resolved_.run();
    // A malformed form is run once; from then on evaluate returns before reaching it.
    if (resolved_.malformed())
        flags_ |= FORMULA_INVALID;
    settleValueInForce();
}

std::string Formula::boundForm() const
{
    return resolved_.dump(pool());
}

void Formula::settleValueInForce()
{
    valueInForce_ = (flags_ & FORMULA_TYPED_STANDS) != 0 ? typedValue_ : computedValue_;
}

std::uint16_t Formula::handleMessage(UINT message, WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    if (message != UM_SELECTVARIANT)
        return MESSAGE_NOT_HANDLED;
    // Evaluated first, because the new computed value is what typedValue_ takes over.
    evaluate();
    typedValue_ = computedValue_;
    flags_ &= static_cast<std::uint16_t>(~(FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS));
    // evaluate settled while the old flags still held and may have put the old typed value in
    // force, so it is settled again.
    settleValueInForce();
    sendToItem(UM_SHOWANSWER, 0);
    return MESSAGE_HANDLED;
}

void Formula::formatValue(char* mantissaText, std::size_t mantissaSize, char* exponentText,
                          std::size_t exponentSize, std::int16_t digits, std::int16_t exponentForm) const
{
    formatNumber(valueInForce(), exponentForm, digits == 0 ? significantDigits : digits, mantissaText,
                 mantissaSize, exponentText, exponentSize);
    // formatNumber writes at most one point, so replacing the first is enough.
    if (decimalComma != 0 && mantissaText != nullptr) {
        if (char* point = std::strchr(mantissaText, '.'))
            *point = ',';
    }
}

bool Formula::judge(double tolerance) const
{
    const double computed = computedValue_;
    const double typed = typedValue_;
    // A relative deviation from zero does not exist, so here only an exact zero is right.
    // Otherwise the deviation is measured against the computed value: for 200 and a tolerance of
    // 0.05, a typed 206 (0.03) is right and 212 (0.06) is wrong.
    if (computed == 0.0)
        return typed == 0.0;
    return std::fabs((computed - typed) / computed) <= tolerance;
}

std::int16_t Formula::checkAnswer(const char* valueText, const char* exponentText)
{
    const float typed = readAnswer(valueText, exponentText).value;
    if (typed == errorValue)
        return ANSWER_UNREADABLE;
    typedValue_ = typed;
    // Right or wrong, the typed value goes in force, and the formulas after this one are computed
    // from it.
    flags_ |= FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS;
    settleValueInForce();
    sendToItem(UM_SETMARK, judge(allowedDeviation(*this)) ? 0 : 1);
    refreshLater();
    return 0;
}

void Formula::setTypedValueStands(int state)
{
    const bool stood = (flags_ & FORMULA_TYPED_STANDS) != 0;
    if (state != 0)
        flags_ |= FORMULA_TYPED_STANDS;
    else
        flags_ &= static_cast<std::uint16_t>(~FORMULA_TYPED_STANDS);
    settleValueInForce();
    // The item hears of it only when the choice flipped and the two values differ, that is, when
    // the number in force changed.
    if (stood != (state != 0) && computedValue_ != typedValue_)
        sendToItem(UM_SHOWANSWER, 0);
    refreshLater();
}

void Formula::withdrawTypedValue()
{
    // Nothing typed and nothing standing: the later formulas are spared a recomputation.
    if ((flags_ & (FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS)) == 0)
        return;
    flags_ &= static_cast<std::uint16_t>(~(FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS));
    typedValue_ = computedValue_;
    settleValueInForce();
    refreshLater();
}

bool Formula::typedValueRight() const
{
    // Without a typed value typedValue_ may be a copy of the computed one, which judge would call
    // right; hence the test of the flag.
    return (flags_ & FORMULA_TYPED_PRESENT) != 0 && judge(allowedDeviation(*this));
}

void Formula::refresh()
{
    const float before = computedValue_;
    evaluate();
    const bool present = (flags_ & FORMULA_TYPED_PRESENT) != 0;
    const bool stands = (flags_ & FORMULA_TYPED_STANDS) != 0;
    if (!present)
        typedValue_ = computedValue_;
    // Needed after evaluate's own settling, since typedValue_ may have changed just above.
    settleValueInForce();
    // The same tolerance as checkAnswer: a refresh must not turn a wrong answer right.
    if (stands && present)
        sendToItem(UM_SETMARK, judge(allowedDeviation(*this)) ? 0 : 1);
    if (!stands && computedValue_ != before)
        sendToItem(UM_SHOWANSWER, 0);
}

void Formula::refreshLater() const
{
    // The kind is checked before the cast; under any other parent there are no later formulas to
    // refresh.
    if (parent() != nullptr && parent()->kind() == KIND_FORMULA_POOL)
        static_cast<FormulaPool*>(parent())->refreshAfter(this);
}

void Formula::sendToItem(UINT message, WPARAM wParam) const
{
    if (questionItem_ != nullptr)
        questionItem_->handleMessage(message, wParam, 0);
}

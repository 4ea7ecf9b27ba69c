/*
 * Steps the formulas through variants without sending anything to their question items, and puts
 * values, flags and the chosen variant back when the object goes. The constructor saves that
 * state, start clears the values and selects variant 1, and select computes one variant at a time.
 */
#include "formula/VariantSweep.h"

#include "data/VariantTable.h"
#include "formula/FormulaPool.h"

namespace {

constexpr std::uint16_t TYPED_FLAGS = FORMULA_TYPED_PRESENT | FORMULA_TYPED_STANDS;

}  // namespace

VariantSweep::VariantSweep(FormulaPool* pool, VariantTable* variants) : pool_(pool), variants_(variants)
{
    if (variants_ != nullptr)
        savedVariant_ = variants_->currentVariant();
    if (pool_ == nullptr)
        return;
    formulas_ = pool_->formulasInOrder();
    for (const Formula* formula : formulas_)
        saved_.push_back(formula->state());
}

VariantSweep::~VariantSweep()
{
    // saved_ runs parallel to formulas_, and the values are put back as saved, not computed again.
    for (std::size_t i = 0; i < formulas_.size(); ++i)
        formulas_[i]->restoreState(saved_[i]);
    if (variants_ != nullptr)
        variants_->handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(savedVariant_), 0);
}

void VariantSweep::start()
{
    // A new formula holds 0 for both values; whether it compiled stays as it is.
    for (Formula* formula : formulas_)
        formula->restoreState(
            FormulaState{0.0f, 0.0f, static_cast<std::uint16_t>(formula->flags() & ~TYPED_FLAGS)});
    select(1);
}

void VariantSweep::select(int variant)
{
    if (variants_ != nullptr)
        variants_->handleMessage(UM_SELECTVARIANT, static_cast<WPARAM>(variant), 0);
    if (pool_ != nullptr)
        pool_->keepBound();
    // The table has switched by now, and computing order lets each formula read values already
    // settled for this variant. Setting both values to the computed one and clearing the typed
    // flags keeps typed answers out of the sweep.
    for (Formula* formula : formulas_) {
        formula->evaluate();
        const float computed = formula->computedValue();
        formula->restoreState(
            FormulaState{computed, computed, static_cast<std::uint16_t>(formula->flags() & ~TYPED_FLAGS)});
    }
}

// The formulas of a series in line order (its children), the order they are
// computed in, and the series-wide constant table. A formula may name a
// quantity of any line, so every formula is computed after the formulas it
// names: choosing a variant, the answers table's sweep, the checker and the
// refresh after a typed answer all follow that one order.
#pragma once

#include "elements/Element.h"

#include <cstdint>
#include <vector>

class Formula;

class FormulaPool : public Element {
public:
    static constexpr int MAX_CONSTANTS = 64;

    FormulaPool();

    void clearChildren() override;  // the formulas go, and with them the stamp and the order

    // Compiles every formula in line order, stopping at the first that fails, then orders them
    // (orderFormulas): 0, or the first failure.
    std::int16_t create() override;
    // UM_SELECTVARIANT goes to every formula in computing order; not handled.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Puts the formulas in computing order: each after every formula its compiled form names,
    // and otherwise in line order, so that a series whose formulas name earlier lines only
    // keeps its line order. A formula that is not compiled or invalid names nothing.
    // A ring of formulas that name each other (a formula naming itself among them) cannot
    // be computed: it is shown as a faulty formula at the ring's first line and the result
    // is COMPILE_CYCLE. everyRing: every ring is shown, not only the first.
    std::int16_t orderFormulas(bool everyRing = false);
    // The formulas in computing order; in line order while none has been made, or once
    // formulas were appended after it.
    std::vector<Formula*> formulasInOrder() const;
    // Refreshes (Formula::refresh) every formula after changed in computing order, which
    // takes in every formula that depends on it, directly or through others.
    void refreshAfter(const Formula* changed) const;

    // Children must be Formulas; appended with appendChild in line order.
    // Position of the first formula named name (exact bytes); −1 for none.
    int findQuantity(const char* name) const;
    Formula* formulaAt(int index) const;  // null beyond the last
    int formulaCount() const;

    // Index of the first constant equal to value, else value appended; −1 when full.
    int constantSlot(float value);
    // 0 ≤ index < constantCount; an entry stays in place and unchanged while the pool lives.
    const float& constant(int index) const { return constants_[index]; }
    std::int16_t constantCount() const { return constantCount_; }

    // Different for every pool ever made and after every clearChildren, so a
    // binding to the formulas and constants can tell when it no longer holds.
    std::uint64_t stamp() const { return stamp_; }

private:
    float constants_[MAX_CONSTANTS] = {};
    std::int16_t constantCount_ = 0;
    std::uint64_t stamp_;
    std::vector<Formula*> order_;
};

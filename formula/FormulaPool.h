// The formulas of a series in line order (its children) and the series-wide
// constant table. The default broadcast hands UM_SELECTVARIANT to the
// formulas in line order.
#pragma once

#include "elements/Element.h"

#include <cstdint>

class Formula;

class FormulaPool : public Element {
public:
    static constexpr int MAX_CONSTANTS = 64;

    FormulaPool() : Element(KIND_FORMULA_POOL) {}

    // Children must be Formulas; appended with appendChild in line order.
    // Position of the first formula named name (exact bytes); −1 for none.
    int findQuantity(const char* name) const;
    Formula* formulaAt(int index) const;  // null beyond the last
    int formulaCount() const;

    // Index of the first constant equal to value, else value appended; −1 when full.
    int constantSlot(float value);
    float constant(int index) const { return constants_[index]; }  // 0 ≤ index < constantCount
    std::int16_t constantCount() const { return constantCount_; }

private:
    float constants_[MAX_CONSTANTS] = {};
    std::int16_t constantCount_ = 0;
};

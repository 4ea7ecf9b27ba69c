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

    FormulaPool();

    void clearChildren() override;  // the formulas go, and with them the stamp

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
};

// Every variant's values without the question view: the formulas of a pool
// step through the variants as the answers table needs them, and the pool,
// its formulas and the current variant are put back exactly as they were.
#pragma once

#include "formula/Formula.h"

#include <vector>

class FormulaPool;
class VariantTable;

class VariantSweep {
public:
    // Remembers every formula's state and the current variant. Either may be null.
    VariantSweep(FormulaPool* pool, VariantTable* variants);
    // Puts back what the constructor remembered.
    ~VariantSweep();
    VariantSweep(const VariantSweep&) = delete;
    VariantSweep& operator=(const VariantSweep&) = delete;

    // The formulas as just after loading (variant 1 selected once), so that what a student
    // typed or chose cannot reach the values.
    void start();
    // Makes variant current and recomputes every formula in the pool's computing order, as
    // UM_SELECTVARIANT does, but tells no question item; typed values are dropped.
    void select(int variant);

private:
    FormulaPool* pool_;
    VariantTable* variants_;
    std::vector<Formula*> formulas_;
    std::vector<FormulaState> saved_;
    int savedVariant_ = 0;
};

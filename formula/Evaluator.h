// Runs a compiled form for the current variant, in 32-bit floats.
#pragma once

#include "data/VariantTable.h"
#include "formula/FormulaPool.h"

#include <cstdint>
#include <vector>

// A compiled form with each operand bound to the place its value is read
// from (a formula's value in force, a constant of the pool, a column of the
// variant table's current variant), checked once, so that a run does no
// look-up and no check of the form. The binding holds while the pool and the
// table it was made against live unchanged (see isBoundTo).
class ResolvedForm {
public:
    // Binds form's operands; pool and variants may be null (no quantity and no
    // constant can then be bound; every column reads as 0).
    void resolve(const char* form, const FormulaPool* pool, const VariantTable* variants);
    // Forgets the binding, as before the first resolve.
    void clear();
    // Whether the binding was made against these very objects, the pool unchanged since.
    bool isBoundTo(const FormulaPool* pool, const VariantTable* variants) const
    {
        return bound_ && poolStamp_ == stampOf(pool) && variantsStamp_ == stampOf(variants);
    }
    // A form the compiler cannot have made: too few operands, an unknown entry,
    // an operand that cannot be bound, a stack overflow.
    bool malformed() const { return malformed_; }
    // The value for the current variant; errorValue when malformed.
    float run() const;

private:
    template <typename T>
    static std::uint64_t stampOf(const T* object)
    {
        return object != nullptr ? object->stamp() : 0;
    }

    struct Step {
        const float* operand;        // for the steps that read one
        const float* secondOperand;  // for those that read two
        std::uint8_t code;
    };

    void bindFailed();

    std::vector<Step> steps_;
    bool bound_ = false;
    bool malformed_ = true;
    std::uint64_t poolStamp_ = 0;
    std::uint64_t variantsStamp_ = 0;
};

// The value of form, resolved for this one run; errorValue and malformed set
// for a malformed form. Without variants every column reads as 0.
float runCompiledForm(const char* form, const FormulaPool* pool, const VariantTable* variants, bool& malformed);

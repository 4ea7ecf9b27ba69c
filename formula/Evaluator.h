// Runs a compiled form for the current variant, in 32-bit floats.
#pragma once

#include "data/VariantTable.h"
#include "formula/FormulaPool.h"

#include <cstdint>
#include <string>
#include <vector>

// A compiled form with each operand bound to the place its value is read
// from (a formula's value in force, a constant of the pool, a column of the
// variant table's current variant), checked once, so that a run does no
// look-up and no check of the form.
//
// The binding holds as long as those places stay where they are: a formula's
// value, the pool's constants and the table's column array each stay in place
// while their object lives. The pool binds its formulas once it is complete
// and binds them again when it or the variant table changes (FormulaPool);
// nothing here checks it.
class ResolvedForm {
public:
    ResolvedForm() { clear(); }

    // Binds form's operands; pool and variants may be null (no quantity and no
    // constant can then be bound; every column reads as 0).
    void resolve(const char* form, const FormulaPool* pool, const VariantTable* variants);
    // Forgets the binding: a run gives errorValue until the next resolve.
    void clear();
    bool bound() const { return bound_; }
    // A form the compiler cannot have made: too few operands, an unknown entry,
    // an operand that cannot be bound, a stack overflow.
    bool malformed() const { return malformed_; }
    // The value for the current variant; errorValue when malformed or not bound.
    float run() const;
    // The steps a run takes, e.g. "push m | sqr v | / 2 | *": an operation on
    // the stack's top two values, on the top and an operand, or on two operands;
    // one operation twice, on the top and two operands, as "* R * T" ((top · R) · T)
    // or "/ (M / 1000)" (top / (M / 1000)).
    // Operands are named as the compiled form's dump names them (pool may be null);
    // "unbound" before the first resolve, "malformed" for a malformed form.
    std::string dump(const FormulaPool* pool) const;

private:
    struct Step {
        const float* operand;  // for the steps that read one
        union {
            const float* secondOperand;  // for those that read two
            float (*function)(float);    // for a function the run calls
        };
        std::uint8_t code;
        std::uint8_t operation = 0;  // the form's operation code, for dump
    };
    // The form's entries each step reads its operands from, for dump; beside the steps,
    // so that a run does not carry them.
    struct Source {
        char operand[3];
        char secondOperand[3];
    };

    void bindFailed();
    void preloadFirstPush();
    void add(std::uint8_t code, const unsigned char* operand = nullptr, const float* place = nullptr,
             const unsigned char* secondOperand = nullptr, const float* secondPlace = nullptr);

    std::vector<Step> steps_;
    std::vector<Source> sources_;
    const float* first_ = nullptr;  // the top before the first step run
    std::size_t start_ = 0;         // the first step run
    bool bound_ = false;
    bool malformed_ = true;
};

// The value of form, resolved for this one run; errorValue and malformed set
// for a malformed form. Without variants every column reads as 0.
float runCompiledForm(const char* form, const FormulaPool* pool, const VariantTable* variants,
                      bool& malformed);

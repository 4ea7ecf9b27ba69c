// Runs a compiled form for the current variant, in 32-bit floats.
#pragma once

class FormulaPool;
class VariantTable;

// The value of form; errorValue and malformed set for a form the compiler
// cannot have made (too few operands, an unknown entry, a stack overflow).
// Without variants every column reads as 0.
float runCompiledForm(const char* form, const FormulaPool* pool, const VariantTable* variants, bool& malformed);

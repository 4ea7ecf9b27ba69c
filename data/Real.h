// The engine's number type and its "no value" marker, shared by the
// variant table and the formula engine.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Stands for the absence of a value; recognised by exact comparison.
inline constexpr float errorValue = std::bit_cast<float>(std::uint32_t{0x7F787A0Au});

// A double rounded to a 32-bit float; errorValue when it is not finite or
// rounds beyond the float range (a value that rounds to the largest float is
// that float). Inline: the evaluator rounds every step with it.
inline float toReal(double value)
{
    // The largest float plus half a unit in its last place: below it a value
    // rounds to a float, from it on (the tie goes to the even infinity) it
    // overflows. One comparison, false for a NaN as well.
    constexpr double FLOAT_OVERFLOW = 0x1.ffffffp127;
    if (!(std::fabs(value) < FLOAT_OVERFLOW))
        return errorValue;
    return static_cast<float>(value);
}

// The longest beginning of text that reads as a decimal number (blanks, sign,
// digits, point, fraction, exponent), in double precision; 0 when there is none.
// A number beyond the double range reads as an infinity of its sign. With end,
// also where the reading stopped (text itself when there was no number).
double readDecimalPrefix(const char* text, const char** end = nullptr);

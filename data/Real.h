// The engine's number type and its "no value" marker, shared by the
// variant table and the formula engine.
#pragma once

#include <bit>
#include <cstdint>

// Stands for the absence of a value; recognised by exact comparison.
inline constexpr float errorValue = std::bit_cast<float>(std::uint32_t{0x7F787A0Au});

// A double rounded to a 32-bit float; errorValue when it is not finite or
// lies beyond the float range.
float toReal(double value);

// The longest beginning of text that reads as a decimal number (blanks, sign,
// digits, point, fraction, exponent), in double precision; 0 when there is none.
// A number beyond the double range reads as an infinity of its sign. With end,
// also where the reading stopped (text itself when there was no number).
double readDecimalPrefix(const char* text, const char** end = nullptr);

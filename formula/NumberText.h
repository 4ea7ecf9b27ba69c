// Typed answers to 32-bit floats and back: a value text with an optional
// separate power of ten, in 32-bit float arithmetic step by step.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t NUMBER_TEXT_SIZE = 64;  // 63 characters and the NUL

// The value text times ten to the exponent text (which may be null or blank);
// errorValue when the texts do not read as a number or the value is not finite.
float readNumber(const char* valueText, const char* exponentText);

// exponentForm: 0 plain, −1 whole part, 3 engineering, other scientific; the
// exponent is written (into a non-null exponentText) only when exponentForm > 0.
// digits below 1 mean 3. Texts are cut to their buffer sizes.
void formatNumber(float value, std::int16_t exponentForm, std::int16_t digits, char* mantissaText,
                  std::size_t mantissaSize, char* exponentText = nullptr, std::size_t exponentSize = 0);

// The four program-wide settings, read wherever they are needed.
#pragma once

#include <cstdint>

inline constexpr std::int16_t DEFAULT_SIGNIFICANT_DIGITS = 3;
inline constexpr std::int16_t DEFAULT_FONT_SIZE = 12;
inline constexpr std::int16_t DEFAULT_TABLE_RULE_INTERVAL = 5;
inline constexpr std::int16_t DEFAULT_TOLERANCE_PERCENT = 10;

extern std::int16_t significantDigits;  // of a shown answer whose line asks for 0
extern std::int16_t fontSize;           // points
extern std::int16_t tableRuleInterval;  // a rule after every n-th table row; 0 none
extern std::int16_t tolerancePercent;   // allowed deviation of a typed answer
// Nonzero: every number the program writes has a decimal comma ("3,20"),
// as Estonian schools write it; reading takes either. Key Koma, 0 or 1.
extern std::int16_t decimalComma;
inline constexpr const char* DECIMAL_COMMA_KEY = "Koma";
// The high-contrast look: 1 on, 0 off (the classic grey even on a
// high-contrast desktop), −1 as the desktop's palette asks, until the user
// chooses. Key KorgeKontrast, 0 or 1.
extern std::int16_t highContrast;
inline constexpr const char* HIGH_CONTRAST_KEY = "KorgeKontrast";

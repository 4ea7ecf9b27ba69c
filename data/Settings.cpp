/*
 * Holds the settings other code reads; each starts at the value given here.
 */
#include "data/Settings.h"

std::int16_t significantDigits = DEFAULT_SIGNIFICANT_DIGITS;
std::int16_t fontSize = DEFAULT_FONT_SIZE;
std::int16_t tableRuleInterval = DEFAULT_TABLE_RULE_INTERVAL;
std::int16_t tolerancePercent = DEFAULT_TOLERANCE_PERCENT;
std::int16_t decimalComma = 0;
std::int16_t highContrast = -1;

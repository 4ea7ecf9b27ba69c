/*
 * Ties each whole-number setting to its key, its range and the live variable that holds it, and
 * turns text into such a number. Dialog text needs both dialogSettingValue and inRange, since
 * neither check covers the other.
 */
#include "app/SettingFields.h"

#include "data/Fields.h"
#include "data/QuestionLine.h"
#include "data/Settings.h"

const std::array<SettingField, 4> settingFields = {{
    {"TyveNumbreid", 101, 1, 10, DEFAULT_SIGNIFICANT_DIGITS, "Tüvenumbreid peab olema 1 kuni 10",
     &significantDigits},
    {"KirjaSuurus", 102, 8, 16, DEFAULT_FONT_SIZE, "Kirjasuurus peab olema 8 kuni 16", &fontSize},
    {"JoonteTihedus", 103, 0, 50, DEFAULT_TABLE_RULE_INTERVAL, "Joonte tihedus peab olema 0 kuni 50",
     &tableRuleInterval},
    {"Tolerants", 104, 0, 50, DEFAULT_TOLERANCE_PERCENT, "Lubatud hälve peab olema 0 kuni 50 %",
     &tolerancePercent},
}};

std::int16_t settingValue(const char* text)
{
    if (text == nullptr)
        return 0;
    while (isBlank(*text))
        ++text;
    return readFieldInteger(text);
}

// False for a number with a fraction: "2,5" stops at the comma with a digit after it, while "5,"
// passes. value is set either way, and null text gives 0 and true.
bool dialogSettingValue(const char* text, std::int16_t& value)
{
    value = settingValue(text);
    if (text == nullptr)
        return true;
    const char* p = text;
    while (isBlank(*p))
        ++p;
    if (*p == '+' || *p == '-')
        ++p;
    while (isDigit(*p))
        ++p;
    return !((*p == '.' || *p == ',') && isDigit(p[1]));
}

bool inRange(const SettingField& field, std::int16_t value)
{
    return value >= field.minimum && value <= field.maximum;
}

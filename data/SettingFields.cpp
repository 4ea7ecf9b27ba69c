#include "data/SettingFields.h"

#include "data/Fields.h"
#include "data/GradedWork.h"
#include "data/QuestionLine.h"
#include "data/Settings.h"
#include "platform/Kernel.h"

#include <cstring>
#include <utility>

const std::array<SettingField, 4> settingFields = {{
    {"TyveNumbreid", 101, 1, 10, DEFAULT_SIGNIFICANT_DIGITS, "Tüvenumbreid peab olema 1 kuni 10",
     &significantDigits},
    {"KirjaSuurus", 102, 8, 24, DEFAULT_FONT_SIZE, "Kirja suurus peab olema 8 kuni 24", &fontSize},
    {"JoonteTihedus", 103, 0, 50, DEFAULT_TABLE_RULE_INTERVAL, "Joonte tihedus peab olema 0 kuni 50",
     &tableRuleInterval},
    {"Tolerants", 104, 0, 50, DEFAULT_TOLERANCE_PERCENT, "Lubatud hälve peab olema 0 kuni 50 %",
     &tolerancePercent},
}};

const SettingField& settingField(const char* key)
{
    for (const SettingField& field : settingFields) {
        if (std::strcmp(field.key, key) == 0)
            return field;
    }
    return settingFields[0];
}

namespace {

// Whether the number a text starts with stays within 16 bits: beyond, its low
// 16 bits would be another number altogether (65539 would read as 3).
bool fitsSixteenBits(const char* text)
{
    while (isBlank(*text))
        ++text;
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-')
        ++text;
    long magnitude = 0;
    for (; isDigit(*text); ++text) {
        magnitude = magnitude * 10 + (*text - '0');
        if (magnitude > 32768)
            return false;
    }
    return magnitude <= (negative ? 32768 : 32767);
}

}  // namespace

std::int16_t settingValue(const char* text)
{
    if (text == nullptr)
        return 0;
    while (isBlank(*text))
        ++text;
    return readFieldInteger(text);
}

void readSettingsFrom(const char* file)
{
    for (const SettingField& field : settingFields) {
        char text[64];
        const int length = GetPrivateProfileString(SETTINGS_SECTION, field.key, "", text, sizeof text, file);
        if (text[0] == '\0')
            continue;
        // The rest of the program counts on the dialog's ranges (answer
        // texts of at most 63 characters, fonts that can be made). A value
        // cut to the buffer or beyond 16 bits is not read as another number.
        const bool whole = length < static_cast<int>(sizeof text) - 1 && fitsSixteenBits(text);
        const std::int16_t value = settingValue(text);
        *field.value = whole && inRange(field, value) ? value : field.fallback;
    }
    // Switches beside the four: 1 or 0; anything else leaves them.
    for (auto [key, value] :
         {std::pair{DECIMAL_COMMA_KEY, &decimalComma}, std::pair{HIGH_CONTRAST_KEY, &highContrast}}) {
        char text[64];
        GetPrivateProfileString(SETTINGS_SECTION, key, "", text, sizeof text, file);
        const char* p = skipBlanks(text);
        if ((*p == '0' || *p == '1') && *skipBlanks(p + 1) == '\0')
            *value = static_cast<std::int16_t>(*p - '0');
    }
    // Not one of the four: an administrator's key, read but never written back.
    char graded[64];
    GetPrivateProfileString(SETTINGS_SECTION, GRADED_WORK_KEY, "", graded, sizeof graded, file);
    if (readGradedWork(graded) == GradedWorkValue::ON)
        gradedWorkForEverySeries = true;
}

bool dialogSettingValue(const char* text, std::int16_t& value)
{
    value = settingValue(text);
    if (text == nullptr)
        return true;
    if (!fitsSixteenBits(text))
        return false;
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

#include "app/SettingFields.h"

#include "data/Fields.h"
#include "data/QuestionLine.h"
#include "data/Settings.h"
#include "platform/Kernel.h"

#include <cstring>

const std::array<SettingField, 4> settingFields = {{
    {"TyveNumbreid", 101, 1, 10, "Tüvenumbrid ei sobi!", &significantDigits},
    {"KirjaSuurus", 102, 8, 16, "Kirjasuurus ei sobi!", &fontSize},
    {"JoonteTihedus", 103, 0, 50, "Joonte tihedus ei sobi!", &tableRuleInterval},
    {"Tolerants", 104, 0, 50, "Tolerants ei sobi!", &tolerancePercent},
}};

const SettingField& settingField(const char* key)
{
    for (const SettingField& field : settingFields) {
        if (std::strcmp(field.key, key) == 0)
            return field;
    }
    return settingFields[0];
}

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
        GetPrivateProfileString(SETTINGS_SECTION, field.key, "", text, sizeof text, file);
        if (text[0] != '\0')
            *field.value = settingValue(text);
    }
}

#include "app/SettingFields.h"

#include "data/Fields.h"
#include "data/QuestionLine.h"
#include "data/Settings.h"

const std::array<SettingField, 4> settingFields = {{
    {"TyveNumbreid", 101, 1, 10, "Tüvenumbrid ei sobi!", &significantDigits},
    {"KirjaSuurus", 102, 8, 16, "Kirjasuurus ei sobi!", &fontSize},
    {"JoonteTihedus", 103, 0, 50, "Joonte tihedus ei sobi!", &tableRuleInterval},
    {"Tolerants", 104, 0, 50, "Tolerants ei sobi!", &tolerancePercent},
}};

std::int16_t settingValue(const char* text)
{
    if (text == nullptr)
        return 0;
    while (isBlank(*text))
        ++text;
    return readFieldInteger(text);
}

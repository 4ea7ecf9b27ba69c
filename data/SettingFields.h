// The four program-wide settings as the settings file and the options
// dialog see them: key, edit, the range the dialog accepts and its refusal.
#pragma once

#include <array>
#include <cstdint>

struct SettingField {
    const char* key;       // in section RUVASK of the settings file
    int editId;            // in the dialog "VALIKUD"
    std::int16_t minimum;  // inclusive range the dialog accepts, and the file too
    std::int16_t maximum;
    std::int16_t fallback;  // what a value from the file out of range is replaced by
    const char* refusal;    // shown when the dialog's value is out of range; names the range
    std::int16_t* value;    // the program-wide setting
};

// In the order the file is read and written and the dialog validates.
extern const std::array<SettingField, 4> settingFields;

inline constexpr const char* SETTINGS_SECTION = "RUVASK";

// The field with that key; there is always one for the four keys above.
const SettingField& settingField(const char* key);

// Text read as a decimal integer (leading blanks, a sign, digits; 0 when no
// digits start it), kept to its low 16 bits as a signed value.
std::int16_t settingValue(const char* text);

// Reads the four settings from file (section RUVASK); missing or empty values
// leave theirs, and a value outside the dialog's range, beyond 16 bits or too
// long to read whole gives the default.
// A missing file changes nothing. Kontrolltoo = 1 there sets
// gradedWorkForEverySeries (any other value leaves it).
void readSettingsFrom(const char* file);
// The dialog's reading: as settingValue, but false for a number written with
// a decimal point or comma ("2,5"), which is no whole number at all, and for
// one beyond 16 bits, which its low bits would turn into another.
bool dialogSettingValue(const char* text, std::int16_t& value);
bool inRange(const SettingField& field, std::int16_t value);

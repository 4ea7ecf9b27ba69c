#include "app/SettingsFile.h"

#include "app/ProgramPath.h"
#include "app/Session.h"
#include "data/GradedWork.h"
#include "data/SettingFields.h"
#include "data/Settings.h"
#include "data/SettingsPlace.h"
#include "platform/Kernel.h"

#include "app/WindowPlace.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// Room for the path of a settings file in the user's configuration folder too.
constexpr std::size_t SETTINGS_NAME_SIZE = 4096;

// A key is written only when this session changed it, so that another
// copy's change to it, or the administrator's default, stays.
bool changedThisSession(const char* file, std::size_t index)
{
    const std::optional<Session::SettingsStart>& sessionStart = Session::current().settingsStart;
    return !sessionStart || sessionStart->file != file ||
           sessionStart->values[index] != *settingFields[index].value;
}

// A key neither the user's file nor the administrator's has is written, so
// that the file shows all four.
bool hasValue(const char* file, const char* key)
{
    char text[2];
    return GetPrivateProfileString(SETTINGS_SECTION, key, "", text, sizeof text, file) > 0;
}

}  // namespace

bool settingsFileName(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return false;
    std::string program = programPath();
    if (program.empty())
        return false;
    std::string name = settingsFilePath(program, PROGRAM_SETTINGS);
    if (name.empty() || name.size() >= size)
        return false;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    // Every read of the settings, whoever makes it, sees the administrator's defaults.
    SetPrivateProfileDefaults(buffer, settingsDefaultsPath(PROGRAM_SETTINGS).c_str());
    return true;
}

int readSettings()
{
    gradedWorkForEverySeries = false;
    char file[SETTINGS_NAME_SIZE];
    if (!settingsFileName(file, sizeof file))
        return 0;
    readSettingsFrom(file);
    std::optional<Session::SettingsStart>& sessionStart = Session::current().settingsStart;
    sessionStart = Session::SettingsStart{file, {}};
    for (std::size_t i = 0; i < settingFields.size(); ++i)
        sessionStart->values[i] = *settingFields[i].value;
    sessionStart->decimalComma = decimalComma;
    sessionStart->highContrast = highContrast;
    return 1;
}

int writeSettings()
{
    char file[SETTINGS_NAME_SIZE];
    if (!settingsFileName(file, sizeof file))
        return 0;
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    // A settings file in the user's configuration folder is made with its
    // folder; the file itself only by the flush, through a temporary, so
    // that a full disk leaves no empty one. A file that cannot be written
    // refuses the first write, and nothing else is tried.
    bool writable = createSettingsFolder(file);
    for (std::size_t i = 0; writable && i < settingFields.size(); ++i) {
        const SettingField& field = settingFields[i];
        if (!changedThisSession(file, i) && hasValue(file, field.key))
            continue;
        char text[8];
        std::snprintf(text, sizeof text, "%d", *field.value);
        writable = WritePrivateProfileString(SETTINGS_SECTION, field.key, text, file) != FALSE;
    }
    // Written only once they are chosen, so that a file of the four stays as it was.
    const std::optional<Session::SettingsStart>& sessionStart = Session::current().settingsStart;
    const bool sameFile = sessionStart && sessionStart->file == file;
    const bool commaChanged = sameFile ? sessionStart->decimalComma != decimalComma : decimalComma != 0;
    if (writable && commaChanged)
        writable = WritePrivateProfileString(SETTINGS_SECTION, DECIMAL_COMMA_KEY,
                                             decimalComma != 0 ? "1" : "0", file) != FALSE;
    const bool contrastChanged = sameFile ? sessionStart->highContrast != highContrast : highContrast >= 0;
    if (writable && contrastChanged && highContrast >= 0)
        writable = WritePrivateProfileString(SETTINGS_SECTION, HIGH_CONTRAST_KEY,
                                             highContrast != 0 ? "1" : "0", file) != FALSE;
    if (writable)
        writeWindowPlace(file);
    // Everything this session wrote reaches the file in one write.
    WritePrivateProfileString(nullptr, nullptr, nullptr, file);
    SetErrorMode(previousMode);
    return 1;
}

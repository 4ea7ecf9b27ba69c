#include "app/SettingsFile.h"

#include "app/ProgramPath.h"
#include "app/SettingFields.h"
#include "platform/Kernel.h"
#include "platform/SettingsPath.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for a path of that limit with ".INI" appended.
constexpr std::size_t SETTINGS_NAME_SIZE = PROGRAM_PATH_SIZE + 4;

// Opening for writing without truncating, or creating the missing file, asks
// the system exactly what the write needs and changes no content.
bool canWriteFile(const char* file)
{
    HFILE handle = _lopen(file, OF_WRITE);
    if (handle != HFILE_ERROR) {
        _lclose(handle);
        return true;
    }
    handle = _lopen(file, OF_READ);
    if (handle != HFILE_ERROR) {
        _lclose(handle);  // there but read-only
        return false;
    }
    handle = _lcreat(file, 0);
    if (handle == HFILE_ERROR)
        return false;
    _lclose(handle);
    return true;
}

}  // namespace

bool settingsFileName(char* buffer, std::size_t size)
{
    if (buffer == nullptr || size == 0)
        return false;
    const std::string name = settingsFilePath(programPath());
    if (name.empty() || name.size() >= size)
        return false;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return true;
}

int readSettings()
{
    char file[SETTINGS_NAME_SIZE];
    if (!settingsFileName(file, sizeof file))
        return 0;
    readSettingsFrom(file);
    return 1;
}

int writeSettings()
{
    char file[SETTINGS_NAME_SIZE];
    if (!settingsFileName(file, sizeof file))
        return 0;
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (canWriteFile(file)) {
        for (const SettingField& field : settingFields) {
            char text[8];
            std::snprintf(text, sizeof text, "%d", *field.value);
            WritePrivateProfileString(SETTINGS_SECTION, field.key, text, file);
        }
    }
    SetErrorMode(previousMode);
    return 1;
}

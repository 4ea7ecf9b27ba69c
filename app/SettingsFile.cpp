#include "app/SettingsFile.h"

#include "app/ProgramPath.h"
#include "app/SettingFields.h"
#include "data/GradedWork.h"
#include "platform/Kernel.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for the path of a settings file in the user's configuration folder too.
constexpr std::size_t SETTINGS_NAME_SIZE = 4096;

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
    std::string program = programPath();
    if (program.empty())
        return false;
    std::string name = settingsFilePath(program);
    if (name.empty() || name.size() >= size)
        return false;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return true;
}

int readSettings()
{
    gradedWorkForEverySeries = false;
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
    // A settings file in the user's configuration folder is made with its folder.
    if (createSettingsFolder(file) && canWriteFile(file)) {
        for (const SettingField& field : settingFields) {
            char text[8];
            std::snprintf(text, sizeof text, "%d", *field.value);
            WritePrivateProfileString(SETTINGS_SECTION, field.key, text, file);
        }
        // The four keys reach the file in one write.
        WritePrivateProfileString(nullptr, nullptr, nullptr, file);
    }
    SetErrorMode(previousMode);
    return 1;
}

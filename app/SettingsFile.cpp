#include "app/SettingsFile.h"

#include "app/ProgramPath.h"
#include "app/SettingFields.h"
#include "platform/Kernel.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Room for a path of that limit with ".INI" appended.
constexpr std::size_t SETTINGS_NAME_SIZE = PROGRAM_PATH_SIZE + 4;

bool endsWithExe(const std::string& path)
{
    if (path.size() < 3)
        return false;
    const char* tail = path.c_str() + path.size() - 3;
    const char* exe = "EXE";
    for (int i = 0; i < 3; ++i) {
        char c = tail[i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != exe[i])
            return false;
    }
    return true;
}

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
    std::string name = programPath();
    if (name.empty())
        return false;
    std::size_t slash = name.rfind('/');
    std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    if (name.find('.', base) == std::string::npos)
        name += ".INI";
    else if (endsWithExe(name))
        name.replace(name.size() - 3, 3, "INI");
    else
        return false;
    if (name.size() >= size)
        return false;
    std::memcpy(buffer, name.c_str(), name.size() + 1);
    return true;
}

int readSettings()
{
    char file[SETTINGS_NAME_SIZE];
    if (!settingsFileName(file, sizeof file))
        return 0;
    for (const SettingField& field : settingFields) {
        char text[64];
        GetPrivateProfileString(SETTINGS_SECTION, field.key, "", text, sizeof text, file);
        if (text[0] != '\0')
            *field.value = settingValue(text);
    }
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
        // The four keys reach the file in one write.
        WritePrivateProfileString(nullptr, nullptr, nullptr, file);
    }
    SetErrorMode(previousMode);
    return 1;
}

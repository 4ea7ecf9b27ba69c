/*
 * Turns a program's path into its settings file's path by text alone, without looking at the disk;
 * an empty string tells the caller there is none.
 */
#include "platform/SettingsPath.h"

namespace {

constexpr std::size_t PROGRAM_PATH_LIMIT = 127;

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

}  // namespace

std::string settingsFilePath(const std::string& programPath)
{
    if (programPath.empty() || programPath.size() > PROGRAM_PATH_LIMIT)
        return {};
    std::string name = programPath;
    const std::size_t slash = name.rfind('/');
    // The dot is sought after the last slash, so one in a folder name is no extension: "/a.b/TEST"
    // becomes "/a.b/TEST.INI".
    const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
    if (name.find('.', base) == std::string::npos)
        return name + ".INI";
    if (!endsWithExe(name))
        return {};
    name.replace(name.size() - 3, 3, "INI");
    return name;
}

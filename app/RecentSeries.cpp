#include "app/RecentSeries.h"

#include "app/SettingsFile.h"
#include "platform/Kernel.h"
#include "platform/Window.h"

#include <algorithm>

namespace {

constexpr std::size_t NAME_SIZE = 4096;

std::string settingsFile()
{
    char file[NAME_SIZE];
    return settingsFileName(file, sizeof file) ? std::string(file) : std::string();
}

constexpr const char* RECENT_KEY = "Sari";

std::string keyOf(int index)
{
    return RECENT_KEY + std::to_string(index + 1);
}

bool hasLineBreak(const std::string& path)
{
    return path.find_first_of("\r\n") != std::string::npos;
}

// The list as the file holds it when it is written, with first put first
// and removed taken out: another copy's series added meanwhile stay.
void storeRecentSeries(const std::vector<std::string>& first, const std::vector<std::string>& removed)
{
    const std::string file = settingsFile();
    if (file.empty())
        return;
    UINT previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    if (createSettingsFolder(file)) {
        WritePrivateProfileList(RECENT_SECTION, RECENT_KEY, RECENT_COUNT, first, removed, file.c_str());
        // At once, not at the end: a second copy started now offers the
        // series too, and a session killed later keeps it.
        WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str());
    }
    SetErrorMode(previousMode);
}

// A menu text shows '&' only doubled.
std::string menuText(int index, const std::string& path)
{
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : path) {
        text += c;
        if (c == '&')
            text += '&';
    }
    return text;
}

}  // namespace

std::vector<std::string> recentSeries()
{
    std::vector<std::string> list;
    const std::string file = settingsFile();
    if (file.empty())
        return list;
    for (int i = 0; i < RECENT_COUNT; ++i) {
        char path[NAME_SIZE];
        GetPrivateProfileString(RECENT_SECTION, keyOf(i).c_str(), "", path, sizeof path, file.c_str());
        if (path[0] != '\0' && std::find(list.begin(), list.end(), path) == list.end())
            list.emplace_back(path);
    }
    return list;
}

void rememberRecentSeries(const char* path)
{
    char full[NAME_SIZE];
    if (path == nullptr || GetFullPathName(path, sizeof full, full) == 0 || hasLineBreak(full))
        return;
    storeRecentSeries({full}, {});
}

void forgetRecentSeries(const std::string& path)
{
    storeRecentSeries({}, {path});
}

void showRecentSeries(HMENU menu, UINT beforeItem)
{
    if (menu == nullptr)
        return;
    for (int i = 0; i < RECENT_COUNT; ++i)
        DeleteMenu(menu, CMD_RECENT_FIRST + static_cast<UINT>(i), MF_BYCOMMAND);
    DeleteMenu(menu, CMD_RECENT_SEPARATOR, MF_BYCOMMAND);
    const std::vector<std::string> list = recentSeries();
    if (list.empty())
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int index = static_cast<int>(i);
        InsertMenu(menu, beforeItem, MF_BYCOMMAND | MF_STRING, CMD_RECENT_FIRST + static_cast<UINT>(index),
                   menuText(index, list[i]).c_str());
    }
    InsertMenu(menu, beforeItem, MF_BYCOMMAND | MF_SEPARATOR, CMD_RECENT_SEPARATOR, nullptr);
}

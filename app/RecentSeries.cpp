#include "app/RecentSeries.h"

#include "app/SettingsFile.h"
#include "platform/Kernel.h"
#include "platform/Window.h"

#include <algorithm>

namespace {

constexpr std::size_t NAME_SIZE = 4096;
// The most letters of a path the File menu shows.
constexpr std::size_t RECENT_MENU_LETTERS = 120;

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

// A settings value ends with its line, so a path with a break would be read back cut short.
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

// Whether text reads as UTF-8 throughout; else it is in the Windows code page.
bool readsAsUtf8(const std::string& text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : (lead >> 5) == 6  ? 2
                                   : (lead >> 4) == 14 ? 3
                                   : (lead >> 3) == 30 ? 4
                                                       : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += length;
    }
    return true;
}

// The path cut in its middle to at most RECENT_MENU_LETTERS letters, so
// that a long one keeps its start and its file name and the menu stays on
// the screen. Letters, not bytes: a UTF-8 letter is never split.
std::string elidedPath(const std::string& path)
{
    const bool utf8 = readsAsUtf8(path);
    std::vector<std::size_t> starts;  // where each letter begins
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!utf8 || (static_cast<unsigned char>(path[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    if (starts.size() <= RECENT_MENU_LETTERS)
        return path;
    const std::size_t tail = RECENT_MENU_LETTERS * 2 / 3;
    const std::size_t head = RECENT_MENU_LETTERS - tail - 1;
    return path.substr(0, starts[head]) + (utf8 ? "\u2026" : "\x85") +
           path.substr(starts[starts.size() - tail]);
}

// A menu text shows '&' only doubled.
std::string menuText(int index, const std::string& path)
{
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : elidedPath(path)) {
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
        // Empty slots are passed over, so the list closes up: with only Sari1 and Sari3 set, it
        // has two entries, at 0 and 1.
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
    // The old items go by their command numbers; deleting one that is not in the menu only fails,
    // so the first call works as well.
    for (int i = 0; i < RECENT_COUNT; ++i)
        DeleteMenu(menu, CMD_RECENT_FIRST + static_cast<UINT>(i), MF_BYCOMMAND);
    DeleteMenu(menu, CMD_RECENT_SEPARATOR, MF_BYCOMMAND);
    const std::vector<std::string> list = recentSeries();
    if (list.empty())
        return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const int index = static_cast<int>(i);
        // Each item lands directly before beforeItem and thus after the ones inserted earlier,
        // which keeps the newest on top and puts the separator last.
        InsertMenu(menu, beforeItem, MF_BYCOMMAND | MF_STRING, CMD_RECENT_FIRST + static_cast<UINT>(index),
                   menuText(index, list[i]).c_str());
    }
    InsertMenu(menu, beforeItem, MF_BYCOMMAND | MF_SEPARATOR, CMD_RECENT_SEPARATOR, nullptr);
}

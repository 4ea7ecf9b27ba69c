// The series opened last, newest first, kept in the settings file (section
// VIIMASED) and offered at the end of the File menu, before its Exit.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

inline constexpr const char* RECENT_SECTION = "VIIMASED";
inline constexpr int RECENT_COUNT = 4;
// Menu commands of the listed series, newest first, and the separator after them.
inline constexpr UINT CMD_RECENT_FIRST = 16400;
inline constexpr UINT CMD_RECENT_SEPARATOR = 16399;

// The list as the settings file holds it; names with line breaks and
// repeats are not in it.
std::vector<std::string> recentSeries();
// Puts the series (its whole path) first; a name with a line break is not kept.
void rememberRecentSeries(const char* path);
// Takes the series out of the list.
void forgetRecentSeries(const std::string& path);
// Shows the list in the menu: "&1 path" and so on before beforeItem (Exit),
// with a separator after it; nothing for an empty list.
void showRecentSeries(HMENU menu, UINT beforeItem);

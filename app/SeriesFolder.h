// Where the open dialog starts, and the settings-file key that remembers it.
#pragma once

#include <string>

// Section and key of the folder of the series opened last, beside the
// program's own settings.
inline constexpr const char* FOLDER_SECTION = "AVAMINE";
inline constexpr const char* FOLDER_KEY = "Kaust";

// The examples as installed, relative to the folder above the program's.
inline constexpr const char* INSTALLED_EXAMPLES = "share/tarmelik/examples";

// The remembered folder while it exists; else the program's folder when it
// holds series files; else the installed examples' folder when there is one;
// else the program's folder. Empty when the program's path is unknown.
std::string seriesDialogFolder();
// Keeps the folder of path for the next dialog. Nothing is shown when the
// settings file cannot be written.
void rememberSeriesFolder(const char* path);

// Which settings file a program uses. The program and the series checker
// both ask here, so the checker reads the settings a student sees.
#pragma once

#include <string>

// The settings file of the program at programPath: that path with "INI" for
// its extension (a program without an extension counts as an EXE). Empty
// when the path gives none: empty, another extension than EXE, or longer
// than the 127 characters a program's path may have.
std::string settingsFilePath(const std::string& programPath);

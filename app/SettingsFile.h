// The settings file: beside the program, the program's path with "INI" for
// its extension (a program without an extension counts as an EXE), or in the
// user's configuration folder for an installed copy or where the program's
// folder cannot be written; the administrator's defaults are read under it.
// The rule is settingsFilePath's with the names of data/SettingsPlace.h, which
// the series checker shares.
#pragma once

#include <cstddef>

// False when the program's path gives no settings file (another extension
// than EXE, or no home for the fallback) or its name does not fit in size.
bool settingsFileName(char* buffer, std::size_t size);

// 1 when the settings file name could be formed, else 0. Missing or empty
// values leave their defaults; values are not range-checked.
int readSettings();
// 1 when the name could be formed, else 0. Writes the keys this session
// changed (and those no file gives) and the window's place, onto the file
// as it is on disk then; writes nothing, and shows nothing, when the file
// cannot be written; other keys and sections stay.
int writeSettings();

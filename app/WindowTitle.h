// The main window's title.
#pragma once

#include <string>

inline constexpr const char* PROGRAM_TITLE = "Tarmelik";

// "Series name – Tarmelik", without the name's markup; the file name of path
// when the name is none or blank; "Tarmelik" when both are none. The dash
// is written in the encoding the name already has (UTF-8, else Windows-1252).
std::string windowTitle(const char* seriesName, const char* seriesPath);

// The running program's path, whole up to the system's limit.
#pragma once

#include <string>

// The system's limit of a path, NUL included: the classic 128 bytes left a
// program in a deep folder without its settings file, and said nothing.
inline constexpr int PROGRAM_PATH_SIZE = 4096;

// Empty when the path is longer than the limit allows: a cut path would name
// some other file or directory.
std::string programPath();

// The running program's path, as far as the classic 128-byte buffer holds it.
#pragma once

#include <string>

// The classic limit of the program's path, NUL included.
inline constexpr int PROGRAM_PATH_SIZE = 128;

// Empty when the path is longer than the limit allows: a cut path would name
// some other file or directory.
std::string programPath();

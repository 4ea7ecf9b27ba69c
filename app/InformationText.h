// The text of the information file shown once at start-up.
#pragma once

#include <cstddef>
#include <string>

// What the start-up message box shows of the file at most.
inline constexpr std::size_t INFORMATION_TEXT_LIMIT = 4095;

// The file's lines joined by CR LF (none after the last); empty for a missing
// or empty file. A longer text is cut at the limit, before any character
// that would not fit whole, and ends in "…" (in its own encoding).
std::string readInformationText(const char* path, std::size_t limit = INFORMATION_TEXT_LIMIT);

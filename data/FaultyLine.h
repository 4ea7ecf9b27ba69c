// The message of a series line that cannot be read ("Andmed vigased"), and
// the reasons that name the limit a line passed. The question lines, the
// data lines and the file reader all report through it, so the program and
// the checker show the same text.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t FAULTY_LINE_MESSAGE_SIZE = 768;  // the message: 767 bytes

// The heading ("Mingi viga on andmete reas:") and a blank line, then the reason and a blank line when
// there is one, then the line; cut to 767 bytes without splitting a character,
// the cut marked by "…".
std::string faultyLineMessage(const char* line, const std::string& reason = {},
                              const char* heading = "Mingi viga on andmete reas:");
// Shows that message; its one-line summary is the heading with the reason,
// else with detail (said only there), else the heading alone.
void showFaultyLine(const char* line, const std::string& reason = {}, const char* detail = nullptr,
                    const char* heading = "Mingi viga on andmete reas:");

// The same, pointing at the character at byte offset in line.
void showFaultyLineAt(const char* line, std::size_t offset, const std::string& reason,
                      const char* detail = nullptr, const char* heading = "Mingi viga on andmete reas:");
// Shows a line that a NUL byte cut (line: the text before the NUL) as
// faulty, with the NUL's column.
void showNulByte(const char* line);

// "Väli on liiga pikk: pikim lubatud on N baiti."
std::string fieldTooLongReason(std::size_t longest);
// The packed row: its fields joined by single commas may take longest bytes.
std::string rowTooLongReason(std::size_t longest);
// "Rida on liiga pikk: pikim lubatud on N baiti."
std::string lineTooLongReason(std::size_t longest);

// The text a message box shows: a long line (a quoted series line, a path)
// is wrapped rather than let the box grow as wide as the screen.
#pragma once

#include <string>

inline constexpr int BOX_LINE_CHARACTERS = 80;
inline constexpr int BOX_LINES_PER_LINE = 10;
// A box of more lines would not fit a screen, its OK out of reach.
inline constexpr int BOX_MOST_LINES = 40;

// Each line of text longer than BOX_LINE_CHARACTERS characters is broken at
// its last blank within the limit (or at the limit when there is none) into
// at most BOX_LINES_PER_LINE lines, the last of which then ends in "…".
// Characters are UTF-8 sequences when the whole text is valid UTF-8, else
// bytes (Windows-1252, whose "…" is the byte 0x85). A text that would then
// have more than BOX_MOST_LINES lines keeps the first BOX_MOST_LINES − 1 and
// a last line "…". Null gives "".
std::string wrapBoxText(const char* text);

// Label texts for a reader that is not a terminal: without the markup.
#pragma once

#include <string>

// text without its escapes: Symbol runs become the Unicode signs the Symbol
// face shows (UTF-8), raised and lowered runs stay as written. Text that is
// not UTF-8 (an older Windows-1252 file) comes out in UTF-8 too.
std::string plainText(const char* text);

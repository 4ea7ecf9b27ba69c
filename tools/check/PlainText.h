// Label texts for a reader that is not a terminal: without the markup.
#pragma once

#include <string>

// text without its escapes: Symbol runs become the Unicode signs the Symbol
// face shows (UTF-8), raised and lowered runs stay as written.
std::string plainText(const char* text);

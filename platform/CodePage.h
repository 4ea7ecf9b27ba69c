// Windows-1252, the code page of older series files: the window layer draws
// such text by it and the series checker writes it out as UTF-8 by it.
#pragma once

#include <string>

// The Unicode character of a Windows-1252 byte. It differs from Latin-1 only
// in 0x80–0x9F; the five unassigned positions keep their C1 code points so
// that no byte is lost.
char16_t Windows1252Character(unsigned char byte);

// Appends c to out in UTF-8.
void AppendUtf8(std::string& out, char16_t c);

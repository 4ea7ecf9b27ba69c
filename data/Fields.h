// Taking key lines and comma-separated field lists apart, and the heap
// strings the whole program uses. Blanks are space and tab only.
#pragma once

#include <cstddef>

// Where nextField(nullptr, ...) continues; null once the last field is taken.
// There is only one: walk the fields of one text at a time.
extern const char* fieldCursor;

bool isBlank(char c);
bool isDigit(char c);  // ASCII 0 to 9
const char* skipBlanks(const char* text);

// Where to cut text, which is longer than limit bytes, so that no UTF-8
// character is split: limit, or the start of the character that limit falls
// into. Bytes that are not UTF-8 (older Windows-1252 files) are cut anywhere.
std::size_t characterCut(const char* text, std::size_t limit);
// True when the first bytes of text are whole UTF-8 characters (plain ASCII
// included); otherwise they are taken as Windows-1252, a byte a character.
bool isUtf8(const char* text, std::size_t bytes);
// Copies text into out (outSize bytes with the NUL), cut by characterCut;
// returns the length written. Null text copies as empty.
std::size_t copyText(const char* text, char* out, std::size_t outSize);

// Just after the first '=' and the blanks after it; null without '='.
const char* valueAfterEquals(const char* text);
// Copies the key before the first '=' (trailing blanks cut) into out, at most
// outSize − 1 bytes; returns out, or null without '=' (out empty, cursor null).
// A longer key is cut by characterCut and sets *tooLong (when given).
char* keyBeforeEquals(const char* text, char* out, std::size_t outSize, bool* tooLong = nullptr);
// Copies the next field of text (or, with null text, from fieldCursor) into out,
// at most outSize − 1 bytes; returns out, or null when the list has ended (out
// empty). A longer field is cut by characterCut and sets *tooLong (when given);
// a field that fits clears it.
char* nextField(const char* text, char* out, std::size_t outSize, bool* tooLong = nullptr);
// True when line begins with keyword; characters compare with bit 5 cleared.
bool matchesKeyword(const char* line, const char* keyword);

// A heap copy of text; null for null text or an exhausted heap.
char* dupString(const char* text);
// The heap string to store in place of old: old reused when text fits in it.
char* assignString(char* old, const char* text);
void freeString(char* text);  // null is fine

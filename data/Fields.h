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

// Just after the first '=' and the blanks after it; null without '='.
const char* valueAfterEquals(const char* text);
// Copies the key before the first '=' (trailing blanks cut) into out, at most
// outSize − 1 bytes; returns out, or null without '=' (out empty, cursor null).
char* keyBeforeEquals(const char* text, char* out, std::size_t outSize);
// Copies the next field of text (or, with null text, from fieldCursor) into out,
// cut to outSize − 1 bytes; returns out, or null when the list has ended (out empty).
char* nextField(const char* text, char* out, std::size_t outSize);
// True when line begins with keyword; characters compare with bit 5 cleared.
bool matchesKeyword(const char* line, const char* keyword);

// A heap copy of text; null for null text or an exhausted heap.
char* dupString(const char* text);
// The heap string to store in place of old: old reused when text fits in it.
char* assignString(char* old, const char* text);
void freeString(char* text);  // null is fine

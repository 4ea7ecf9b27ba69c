/*
 * Splits key lines and comma lists into the caller's buffers, cuts long text between UTF-8
 * characters and manages malloc strings. keyBeforeEquals leaves fieldCursor after the '=', and
 * nextField with null text goes on from there, moving it field by field. Both copy through
 * copyBounded, which asks characterCut where to cut. The cursor points into the caller's text, so
 * that text must stay alive and unchanged during the walk.
 */
#include "data/Fields.h"

#include <cstdlib>
#include <cstring>

const char* fieldCursor = nullptr;

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipBlanks(const char* text)
{
    // The closing NUL is not a blank, so the loop stops there; text must not be null.
    while (isBlank(*text))
        ++text;
    return text;
}

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The bytes of a UTF-8 character that starts with lead; 1 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead < 0xF8)
        return 4;
    if (lead >= 0xE0)
        return lead < 0xF0 ? 3 : 1;
    return lead >= 0xC0 ? 2 : 1;
}

// The length of the whole UTF-8 character at p, or 0 when none starts there.
std::size_t wholeSequenceLength(const unsigned char* p, const unsigned char* end)
{
    std::size_t length = 0;
    if (p[0] < 0x80)
        return 1;
    // Lead bytes 0xC0 and 0xC1 could only spell ASCII the long way, and those above 0xF4 pass the
    // end of Unicode, so neither starts a character.
    if ((p[0] & 0xE0) == 0xC0 && p[0] >= 0xC2)
        length = 2;
    else if ((p[0] & 0xF0) == 0xE0)
        length = 3;
    else if ((p[0] & 0xF8) == 0xF0 && p[0] <= 0xF4)
        length = 4;
    else
        return 0;
    // Tested before the continuation bytes are read, so a character broken off by end fails
    // without reading past it.
    if (static_cast<std::size_t>(end - p) < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!isContinuation(p[i]))
            return 0;
    }
    return length;
}

// Copies [begin, end) into out, cut to what out holds; returns the length
// written and sets *tooLong (when given) when it had to cut.
std::size_t copyBounded(const char* begin, const char* end, char* out, std::size_t outSize,
                        bool* tooLong = nullptr)
{
    const auto length = static_cast<std::size_t>(end - begin);
    // Zero is tested first because outSize - 1 would wrap around. With outSize 4, three bytes fit
    // and a fourth causes a cut.
    const bool cut = outSize == 0 || length > outSize - 1;
    if (tooLong != nullptr)
        *tooLong = cut;
    if (outSize == 0)
        return 0;
    // A cut means length is at least outSize, so the byte characterCut looks at still lies inside
    // the range.
    const std::size_t n = cut ? characterCut(begin, outSize - 1) : length;
    std::memcpy(out, begin, n);
    out[n] = '\0';
    return n;
}

void clear(char* out, std::size_t outSize)
{
    if (outSize > 0)
        out[0] = '\0';
}

}  // namespace

std::size_t characterCut(const char* text, std::size_t limit)
{
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // A byte here that continues nothing starts a new character or ends the text, so cutting
    // before it splits nothing.
    if (!isContinuation(byte(limit)))
        return limit;
    // Back to the lead byte, which at most three continuation bytes follow.
    for (std::size_t back = 1; back <= 3 && back <= limit; ++back) {
        const unsigned char b = byte(limit - back);
        // For 'a' 0xC3 0xB6 and limit 2, the lead is one byte back and needs two, so the cut moves
        // to 1. A lead whose character ends before limit leaves limit as it is.
        if (!isContinuation(b))
            return b >= 0xC0 && sequenceLength(b) > back ? limit - back : limit;
    }
    return limit;
}

bool isUtf8(const char* text, std::size_t bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const unsigned char* end = p + bytes;
    while (p < end) {
        const std::size_t length = wholeSequenceLength(p, end);
        if (length == 0)
            return false;
        p += length;
    }
    return true;
}

std::size_t copyText(const char* text, char* out, std::size_t outSize)
{
    if (text == nullptr)
        text = "";
    return copyBounded(text, text + std::strlen(text), out, outSize);
}

const char* valueAfterEquals(const char* text)
{
    const char* equals = text != nullptr ? std::strchr(text, '=') : nullptr;
    if (equals == nullptr)
        return nullptr;
    return skipBlanks(equals + 1);
}

char* keyBeforeEquals(const char* text, char* out, std::size_t outSize, bool* tooLong)
{
    // Emptied first, so that a null return leaves no old text in out.
    clear(out, outSize);
    if (tooLong != nullptr)
        *tooLong = false;
    const char* equals = text != nullptr ? std::strchr(text, '=') : nullptr;
    if (equals == nullptr) {
        fieldCursor = nullptr;
        return nullptr;
    }
    // Set even when the key is cut below, so the values can still be read.
    fieldCursor = equals + 1;
    const char* end = equals;
    while (end > text && isBlank(end[-1]))
        --end;
    copyBounded(text, end, out, outSize, tooLong);
    return out;
}

char* nextField(const char* text, char* out, std::size_t outSize, bool* tooLong)
{
    clear(out, outSize);
    if (tooLong != nullptr)
        *tooLong = false;
    const char* p = text != nullptr ? text : fieldCursor;
    if (p == nullptr)
        return nullptr;
    p = skipBlanks(p);
    // A ';' starts a remark and ends the list. "a,,b" gives an empty middle field, but "a," gives
    // only "a", since nothing follows the comma.
    if (*p == '\0' || *p == ';') {
        fieldCursor = nullptr;
        return nullptr;
    }
    // Inside quotes, commas, semicolons and blanks belong to the field. There is no escape for a
    // quote, and without a closing one the field runs to the end of the text.
    if (*p == '"') {
        const char* begin = ++p;
        while (*p != '\0' && *p != '"')
            ++p;
        copyBounded(begin, p, out, outSize, tooLong);
        if (*p == '"')
            p = skipBlanks(p + 1);
    } else {
        const char* begin = p;
        while (*p != '\0' && *p != ',' && *p != ';')
            ++p;
        // Trailing blanks go before the length is judged: they are no part of the field.
        const char* end = p;
        while (end > begin && isBlank(end[-1]))
            --end;
        copyBounded(begin, end, out, outSize, tooLong);
    }
    // A null cursor makes later calls with null text return null, until a new text or key sets it.
    if (*p == '\0' || *p == ';')
        fieldCursor = nullptr;
    else if (*p == ',')
        fieldCursor = p + 1;
    else
        fieldCursor = p;  // after a quoted field: the next one starts here, without a comma
    return out;
}

bool matchesKeyword(const char* line, const char* keyword)
{
    for (; *keyword != '\0'; ++line, ++keyword) {
        if (*line == '\0')
            return false;
        // Clearing bit 5 makes 'a' (0x61) equal 'A' (0x41); it also makes '{' equal '['.
        if ((static_cast<unsigned char>(*line) & ~0x20u) != (static_cast<unsigned char>(*keyword) & ~0x20u))
            return false;
    }
    return true;
}

char* dupString(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const std::size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

// Takes over old: afterwards the caller may use only the returned pointer, which is null when text
// is null or the heap is exhausted.
char* assignString(char* old, const char* text)
{
    if (old == nullptr)
        return dupString(text);
    if (text == nullptr) {
        freeString(old);
        return nullptr;
    }
    // Only old's present length is known to fit, even if its block is larger. memmove allows text
    // to point into old; such a text is never longer than old, so it cannot reach the free below.
    if (std::strlen(old) >= std::strlen(text)) {
        std::memmove(old, text, std::strlen(text) + 1);
        return old;
    }
    freeString(old);
    return dupString(text);
}

void freeString(char* text)
{
    std::free(text);
}

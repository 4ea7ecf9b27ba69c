#include "data/Fields.h"

#include <algorithm>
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
    while (isBlank(*text))
        ++text;
    return text;
}

namespace {

// Copies [begin, end) into out, cut to what out holds; returns the length written.
std::size_t copyBounded(const char* begin, const char* end, char* out, std::size_t outSize)
{
    if (outSize == 0)
        return 0;
    const std::size_t n = std::min(static_cast<std::size_t>(end - begin), outSize - 1);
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

const char* valueAfterEquals(const char* text)
{
    const char* equals = text != nullptr ? std::strchr(text, '=') : nullptr;
    if (equals == nullptr)
        return nullptr;
    return skipBlanks(equals + 1);
}

char* keyBeforeEquals(const char* text, char* out, std::size_t outSize)
{
    clear(out, outSize);
    const char* equals = text != nullptr ? std::strchr(text, '=') : nullptr;
    if (equals == nullptr) {
        fieldCursor = nullptr;
        return nullptr;
    }
    fieldCursor = equals + 1;
    const char* end = equals;
    while (end > text && isBlank(end[-1]))
        --end;
    copyBounded(text, end, out, outSize);
    return out;
}

char* nextField(const char* text, char* out, std::size_t outSize)
{
    clear(out, outSize);
    const char* p = text != nullptr ? text : fieldCursor;
    if (p == nullptr)
        return nullptr;
    p = skipBlanks(p);
    if (*p == '\0' || *p == ';') {
        fieldCursor = nullptr;
        return nullptr;
    }
    if (*p == '"') {
        const char* begin = ++p;
        while (*p != '\0' && *p != '"')
            ++p;
        copyBounded(begin, p, out, outSize);
        if (*p == '"')
            p = skipBlanks(p + 1);
    } else {
        const char* begin = p;
        while (*p != '\0' && *p != ',' && *p != ';')
            ++p;
        std::size_t n = copyBounded(begin, p, out, outSize);
        while (n > 0 && isBlank(out[n - 1]))
            out[--n] = '\0';
    }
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

char* assignString(char* old, const char* text)
{
    if (old == nullptr)
        return dupString(text);
    if (text == nullptr) {
        freeString(old);
        return nullptr;
    }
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

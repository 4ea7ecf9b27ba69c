#include "data/LineReader.h"

#include "data/Fields.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// What _lread returns for a failed read: more than was asked for.
constexpr UINT HFILE_ERROR_COUNT = static_cast<UINT>(-1);

}  // namespace

LineReader::LineReader(const char* path) : path_(dupString(path)) {}

LineReader::LineReader(HFILE file) : file_(file), flags_(HANDLE_GIVEN) {}

LineReader::~LineReader()
{
    freeString(path_);
    std::free(buffer_);
    delete utf16_;
    if ((flags_ & OPENED) != 0 && (flags_ & HANDLE_GIVEN) == 0 && file_ != HFILE_ERROR)
        _lclose(file_);
}

void LineReader::open()
{
    flags_ |= OPENED;
    buffer_ = static_cast<char*>(std::malloc(BUFFER_SIZE + 1));
    if (buffer_ == nullptr) {
        flags_ |= AT_END;
        return;
    }
    buffer_[BUFFER_SIZE] = '\0';
    if ((flags_ & HANDLE_GIVEN) == 0)
        file_ = _lopen(path_, OF_READ);
    if (file_ == HFILE_ERROR)
        flags_ |= AT_END | FAILED;
}

// Keeps the partial line being scanned whole at the front of the buffer and
// reads whole 512-byte blocks behind it; the last free bytes are read as they
// are, so that a line as long as the buffer still fits whole.
void LineReader::fill()
{
    if ((flags_ & OPENED) == 0)
        open();
    if ((flags_ & AT_END) != 0)
        return;
    if (lineStart_ == nullptr) {
        lineStart_ = scan_ = end_ = buffer_;
    } else if (lineStart_ != buffer_) {
        const std::ptrdiff_t shift = lineStart_ - buffer_;
        std::memmove(buffer_, lineStart_, static_cast<std::size_t>(end_ - lineStart_));
        scan_ -= shift;
        end_ -= shift;
        lineStart_ = buffer_;
    }
    const int space = BUFFER_SIZE - static_cast<int>(end_ - lineStart_);
    UINT amount = static_cast<UINT>(space / READ_BLOCK * READ_BLOCK);
    if (amount == 0)
        amount = static_cast<UINT>(space);
    if (amount != 0) {
        const UINT got = readBytes(end_, amount);
        if (got > amount)
            flags_ |= AT_END | FAILED;
        else if (got == 0)
            flags_ |= AT_END;
        else
            end_ += got;
    }
    *end_ = '\0';
}

char* LineReader::nextLine()
{
    last_ = readLine();
    return last_;
}

char* LineReader::currentLine()
{
    if (lineStart_ == nullptr && (flags_ & AT_END) == 0)
        return nextLine();
    return last_;
}

char* LineReader::readLine()
{
    nulOffset_ = -1;
    if ((flags_ & TOO_LONG) != 0) {
        flags_ &= static_cast<std::uint16_t>(~TOO_LONG);
        skipRestOfLine();
    }
    if ((flags_ & AT_END) != 0)
        return nullptr;
    if (lineStart_ == nullptr) {
        fill();
        if ((flags_ & AT_END) != 0)
            return nullptr;
        scan_ = buffer_;
    }
    skipLfAfterCr();
    lineStart_ = scan_;
    if (scan_ == end_) {
        fill();
        if (scan_ == end_)
            return nullptr;
    }
    char* p = scan_;
    for (;;) {
        while (p < end_ && *p != '\n' && *p != '\r')
            ++p;
        if (p < end_) {
            scan_ = p + 1;
            if (*p == '\r') {
                if (p + 1 < end_ && p[1] == '\n')
                    scan_ = p + 2;
                else if (p + 1 == end_)
                    flags_ |= SKIP_LF;  // its LF, if any, comes with the next read
            }
            return endLine(p);
        }
        scan_ = p;
        fill();
        p = scan_;
        if (p >= end_) {
            scan_ = end_;
            // The file's last line, or a line that fills the whole buffer.
            if ((flags_ & AT_END) != 0 || end_ - lineStart_ < BUFFER_SIZE)
                return endLine(end_);
            return fullBufferLine();
        }
    }
}

// Ends the line at lineEnd, noting the first NUL byte before it.
char* LineReader::endLine(char* lineEnd)
{
    if (const void* nul = std::memchr(lineStart_, '\0', static_cast<std::size_t>(lineEnd - lineStart_)))
        nulOffset_ = static_cast<int>(static_cast<const char*>(nul) - lineStart_);
    *lineEnd = '\0';
    return lineStart_;
}

// The LF of a CR LF pair split between two reads ends no line of its own.
void LineReader::skipLfAfterCr()
{
    if ((flags_ & SKIP_LF) == 0)
        return;
    if (scan_ == end_) {
        lineStart_ = scan_;
        fill();
    }
    flags_ &= static_cast<std::uint16_t>(~SKIP_LF);
    if (scan_ < end_ && *scan_ == '\n')
        ++scan_;
}

// The buffer holds BUFFER_SIZE bytes of one line and no line end. The line is
// whole when the file ends or its line end comes next; otherwise it is too long.
char* LineReader::fullBufferLine()
{
    char next = '\0';
    if (readBytes(&next, 1) != 1) {
        flags_ |= AT_END;
        return endLine(end_);
    }
    if (next == '\r')
        flags_ |= SKIP_LF;
    else if (next != '\n')
        flags_ |= TOO_LONG;
    return endLine(end_);
}

// Reads past the line handed out as too long, up to and over its line end.
void LineReader::skipRestOfLine()
{
    for (;;) {
        lineStart_ = scan_ = end_ = buffer_;
        fill();
        if (end_ == buffer_)
            return;  // the end of the file
        for (char* p = buffer_; p < end_; ++p) {
            if (*p != '\n' && *p != '\r')
                continue;
            scan_ = p + 1;
            if (*p == '\r') {
                if (p + 1 < end_ && p[1] == '\n')
                    scan_ = p + 2;
                else if (p + 1 == end_)
                    flags_ |= SKIP_LF;
            }
            return;
        }
    }
}

const char* wideEncodingOf(const unsigned char* bytes, std::size_t size)
{
    if (size >= 4) {
        if (bytes[0] == 0 && bytes[1] == 0 && ((bytes[2] == 0xFE && bytes[3] == 0xFF) || bytes[2] == 0))
            return "UTF-32";
        if (bytes[0] != 0 && bytes[1] == 0 && bytes[2] == 0 && bytes[3] == 0)
            return "UTF-32";
    }
    if (size >= 2 && (bytes[0] == 0) != (bytes[1] == 0))
        return "UTF-16 ilma baidijärjestuse märgita";
    return nullptr;
}

// The file's bytes, or a UTF-16 file's as UTF-8. More than amount means a
// failed read, as _lread says it.
UINT LineReader::readBytes(char* into, UINT amount)
{
    if ((flags_ & MARK_READ) == 0) {
        flags_ |= MARK_READ;
        // A pipe may hand the two bytes over one at a time.
        unsigned char mark[2];
        UINT held = 0;
        while (held < 2) {
            const UINT got = _lread(file_, mark + held, 2 - held);
            if (got == 0 || got > 2 - held)
                break;
            held += got;
        }
        const bool little = held == 2 && mark[0] == 0xFF && mark[1] == 0xFE;
        const bool big = held == 2 && mark[0] == 0xFE && mark[1] == 0xFF;
        if (little || big) {
            utf16_ = new (std::nothrow) Utf16State;
            if (utf16_ == nullptr)
                return HFILE_ERROR_COUNT;
            flags_ |= UTF16;
            if (big)
                flags_ |= UTF16_BE;
        } else if (held > 0) {
            // Not a mark: the bytes are the file's first, and amount is never below 2 here.
            into[0] = static_cast<char>(mark[0]);
            if (held < 2)
                return held;
            into[1] = static_cast<char>(mark[1]);
            const UINT got = _lread(file_, into + held, amount - held);
            if (got > amount - held)
                return got;
            encoding_ = wideEncodingOf(reinterpret_cast<const unsigned char*>(into), held + got);
            return held + got;
        }
    }
    if ((flags_ & UTF16) != 0)
        return readUtf16(into, amount);
    return _lread(file_, into, amount);
}

// The next UTF-16 code unit; false at the end of the file (an odd last byte
// is dropped) or after a failed read.
bool LineReader::nextUnit(std::uint16_t& unit)
{
    Utf16State& s = *utf16_;
    if (s.holding) {
        s.holding = false;
        unit = s.heldUnit;
        return true;
    }
    if (s.rawEnd - s.rawStart < 2) {
        const int left = s.rawEnd - s.rawStart;
        std::memmove(s.raw, s.raw + s.rawStart, static_cast<std::size_t>(left));
        s.rawStart = 0;
        s.rawEnd = left;
        while (s.rawEnd < 2) {
            const UINT space = static_cast<UINT>(sizeof s.raw) - static_cast<UINT>(s.rawEnd);
            const UINT got = _lread(file_, s.raw + s.rawEnd, space);
            if (got > space)
                s.failed = true;
            if (got == 0 || got > space)
                return false;
            s.rawEnd += static_cast<int>(got);
        }
    }
    const unsigned char a = s.raw[s.rawStart];
    const unsigned char b = s.raw[s.rawStart + 1];
    s.rawStart += 2;
    unit = (flags_ & UTF16_BE) != 0 ? static_cast<std::uint16_t>(a << 8 | b)
                                    : static_cast<std::uint16_t>(b << 8 | a);
    // FF FE 00 00 is UTF-32's mark (little-endian), not UTF-16's and a NUL.
    if (!s.unitSeen && unit == 0 && (flags_ & UTF16_BE) == 0)
        encoding_ = "UTF-32";
    s.unitSeen = true;
    return true;
}

UINT LineReader::readUtf16(char* into, UINT amount)
{
    Utf16State& s = *utf16_;
    UINT n = 0;
    while (n < amount) {
        if (s.outStart < s.outEnd) {
            into[n++] = static_cast<char>(s.out[s.outStart++]);
            continue;
        }
        // Ask the file for more only while nothing has been handed out, so a
        // pipe's writer is not waited for when its bytes so far make a line.
        if (n > 0 && s.rawEnd - s.rawStart < 4 && !s.holding)
            break;
        std::uint16_t unit = 0;
        if (!nextUnit(unit))
            break;
        std::uint32_t code = unit;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::uint16_t low = 0;
            const bool gotLow = nextUnit(low);
            if (gotLow && low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((static_cast<std::uint32_t>(unit) - 0xD800) << 10) + (low - 0xDC00u);
            } else {
                code = 0xFFFD;  // a lone high surrogate; what follows it is read on its own
                s.heldUnit = low;
                s.holding = gotLow;
            }
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            code = 0xFFFD;
        }
        s.outStart = 0;
        if (code < 0x80) {
            s.out[0] = static_cast<unsigned char>(code);
            s.outEnd = 1;
        } else if (code < 0x800) {
            s.out[0] = static_cast<unsigned char>(0xC0 | code >> 6);
            s.out[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            s.outEnd = 2;
        } else if (code < 0x10000) {
            s.out[0] = static_cast<unsigned char>(0xE0 | code >> 12);
            s.out[1] = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
            s.out[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            s.outEnd = 3;
        } else {
            s.out[0] = static_cast<unsigned char>(0xF0 | code >> 18);
            s.out[1] = static_cast<unsigned char>(0x80 | (code >> 12 & 0x3F));
            s.out[2] = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
            s.out[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
            s.outEnd = 4;
        }
    }
    if (n == 0 && s.failed)
        return HFILE_ERROR_COUNT;
    return n;
}

#include "data/LineReader.h"

#include "data/Fields.h"

#include <cstdlib>
#include <cstring>

LineReader::LineReader(const char* path) : path_(dupString(path)) {}

LineReader::LineReader(HFILE file) : file_(file), flags_(HANDLE_GIVEN) {}

LineReader::~LineReader()
{
    freeString(path_);
    std::free(buffer_);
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
        const UINT got = _lread(file_, end_, amount);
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
    lineStart_ = scan_;
    if (scan_ == end_) {
        fill();
        if (scan_ == end_)
            return nullptr;
    }
    char* p = scan_;
    for (;;) {
        while (p < end_ && *p != '\n')
            ++p;
        if (p < end_) {
            if (p > lineStart_ && p[-1] == '\r')
                p[-1] = '\0';
            else
                *p = '\0';
            scan_ = p + 1;
            return lineStart_;
        }
        scan_ = p;
        fill();
        p = scan_;
        if (p >= end_) {
            scan_ = end_;
            // The file's last line, or a line that fills the whole buffer.
            if ((flags_ & AT_END) != 0 || end_ - lineStart_ < BUFFER_SIZE)
                return lineStart_;
            return fullBufferLine();
        }
    }
}

// The buffer holds BUFFER_SIZE bytes of one line and no LF. The line is whole
// when the file ends or its line end comes next; otherwise it is too long.
char* LineReader::fullBufferLine()
{
    char next = '\0';
    if (_lread(file_, &next, 1) != 1) {
        flags_ |= AT_END;
        return lineStart_;
    }
    if (next == '\n') {
        if (end_[-1] == '\r')
            end_[-1] = '\0';
        return lineStart_;
    }
    if (next == '\r' && _lread(file_, &next, 1) == 1 && next == '\n')
        return lineStart_;
    flags_ |= TOO_LONG;
    return lineStart_;
}

// Reads past the line handed out as too long, up to and over its LF.
void LineReader::skipRestOfLine()
{
    for (;;) {
        lineStart_ = scan_ = end_ = buffer_;
        fill();
        if (end_ == buffer_)
            return;  // the end of the file
        if (char* lf = static_cast<char*>(std::memchr(buffer_, '\n', static_cast<std::size_t>(end_ - buffer_)))) {
            scan_ = lf + 1;
            return;
        }
    }
}

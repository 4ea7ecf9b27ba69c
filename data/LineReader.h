// Reads a text file line by line through one fixed 4 KB buffer; lines are
// handed out in place, without their LF or CR LF. A line longer than the
// buffer is handed out once, as its first 4096 bytes marked too long, and the
// rest of it up to its LF is skipped.
#pragma once

#include "platform/Kernel.h"

#include <cstdint>

class LineReader {
public:
    static constexpr int BUFFER_SIZE = 4096;
    static constexpr int READ_BLOCK = 512;

    explicit LineReader(const char* path);  // opens nothing yet
    // Reads from a handle opened by the caller (a pipe or standard input too),
    // who also closes it.
    explicit LineReader(HFILE file);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line, valid until the next call; null at the end, and ever after.
    // A file that cannot be opened reads as an empty one.
    char* nextLine();
    // The line returned last, or the first line when none has been read yet.
    char* currentLine();
    // Whether the line returned last was longer than BUFFER_SIZE (its line end
    // not counted), so that only its beginning was handed out.
    bool lineTooLong() const { return (flags_ & TOO_LONG) != 0; }
    // True once the file could not be opened or a read failed, which both
    // read as the end.
    bool failed() const { return (flags_ & FAILED) != 0; }

private:
    static constexpr std::uint16_t OPENED = 0x1;
    static constexpr std::uint16_t AT_END = 0x2;
    static constexpr std::uint16_t TOO_LONG = 0x4;
    static constexpr std::uint16_t FAILED = 0x8;
    static constexpr std::uint16_t HANDLE_GIVEN = 0x10;

    void open();
    void fill();
    char* readLine();
    char* fullBufferLine();
    void skipRestOfLine();

    HFILE file_ = HFILE_ERROR;
    char* path_ = nullptr;
    char* buffer_ = nullptr;
    char* end_ = nullptr;
    char* lineStart_ = nullptr;
    char* scan_ = nullptr;
    std::uint16_t flags_ = 0;
    char* last_ = nullptr;  // what nextLine returned last
};

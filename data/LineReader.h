// Reads a text file line by line through one fixed 4 KB buffer; lines are
// handed out in place, without their LF, CR LF or lone CR (old Mac editors).
// A line longer than the buffer is handed out once, as its first 4096 bytes
// marked too long, and the rest of it up to its line end is skipped. A file
// that starts with a UTF-16 byte-order mark (either order) is handed out as
// UTF-8, as if it had been saved so.
#pragma once

#include "platform/Kernel.h"

#include <cstddef>
#include <cstdint>

// The encoding whose first bytes these are when a NUL among the first two
// shows a wide one without a byte-order mark, or UTF-32's mark: "UTF-32",
// "UTF-16 ilma baidijärjestuse märgita"; null otherwise.
const char* wideEncodingOf(const unsigned char* bytes, std::size_t size);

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
    // The byte offset of the first NUL byte in the line returned last, or -1.
    // The line handed out ends there, so a caller that does not ask would
    // take a cut line for the whole one.
    int nulOffset() const { return nulOffset_; }
    // True once the file could not be opened or a read failed, which both
    // read as the end.
    bool failed() const { return (flags_ & FAILED) != 0; }
    // After the first line: "UTF-32" or "UTF-16 ilma baidijärjestuse märgita"
    // for a file in an encoding that is read as bytes and so as nothing
    // sensible; null for the rest.
    const char* wideEncoding() const { return encoding_; }

private:
    static constexpr std::uint16_t OPENED = 0x1;
    static constexpr std::uint16_t AT_END = 0x2;
    static constexpr std::uint16_t TOO_LONG = 0x4;
    static constexpr std::uint16_t FAILED = 0x8;
    static constexpr std::uint16_t HANDLE_GIVEN = 0x10;
    static constexpr std::uint16_t SKIP_LF = 0x20;    // the last line ended in a CR: an LF next belongs to it
    static constexpr std::uint16_t MARK_READ = 0x40;  // the first bytes were looked at for a byte-order mark
    static constexpr std::uint16_t UTF16 = 0x80;
    static constexpr std::uint16_t UTF16_BE = 0x100;

    void open();
    void fill();
    char* readLine();
    char* fullBufferLine();
    void skipRestOfLine();
    char* endLine(char* lineEnd);
    void skipLfAfterCr();
    UINT readBytes(char* into, UINT amount);
    UINT readUtf16(char* into, UINT amount);
    bool nextUnit(std::uint16_t& unit);

    HFILE file_ = HFILE_ERROR;
    char* path_ = nullptr;
    char* buffer_ = nullptr;
    char* end_ = nullptr;
    char* lineStart_ = nullptr;
    char* scan_ = nullptr;
    std::uint16_t flags_ = 0;
    char* last_ = nullptr;  // what nextLine returned last
    int nulOffset_ = -1;
    const char* encoding_ = nullptr;
    // A UTF-16 file: its raw bytes, and the UTF-8 bytes of one character that
    // did not fit the space asked for.
    struct Utf16State {
        unsigned char raw[1024];
        int rawStart = 0;
        int rawEnd = 0;
        unsigned char out[4];
        int outStart = 0;
        bool unitSeen = false;
        int outEnd = 0;
        std::uint16_t heldUnit = 0;  // read after a lone high surrogate
        bool holding = false;
        bool failed = false;
    };
    Utf16State* utf16_ = nullptr;
};

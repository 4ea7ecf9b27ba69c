// Reading a student's record (the CSV file the program saves) back: the
// header block of keys and values, and one row per numbered question. Records
// saved before the keys of graded work and the value column read too. A
// record is read up to its first faulty line and no further.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct RecordFileRow {
    int number = 0;
    std::string question;
    std::string answer;  // as typed, "value · 10^power" when a power was typed
    std::string units;
    std::string verdict;          // "õige", "vale", "vastamata"; empty while unfinished
    std::optional<double> value;  // the "Väärtus" column, when it is there and not empty
    int line = 0;                 // where the row starts in the file
};

struct RecordFile {
    std::vector<std::pair<std::string, std::string>> header;  // in file order
    bool hasValueColumn = false;
    std::vector<RecordFileRow> rows;

    // The value of key, or null when the record has no such line.
    const std::string* find(std::string_view key) const;
    // The value of key, empty when missing.
    std::string value(std::string_view key) const;
};

struct RecordFault {
    int line = 0;  // 0: the file as a whole
    std::string text;
};

// Larger files are no record the program writes, and are not read.
inline constexpr std::size_t MAX_RECORD_BYTES = 8 * 1024 * 1024;

// Reads bytes (with or without a UTF-8 byte-order mark; CR LF or LF line
// ends). False with the first fault when they are no well-formed record.
bool parseRecord(std::string_view bytes, RecordFile& record, RecordFault& fault);
// Reads the plain file at path, up to MAX_RECORD_BYTES; a FIFO, a device, a
// folder or a larger file is refused without being read.
bool readRecordFile(const char* path, RecordFile& record, RecordFault& fault);

// "5/8" and the like: right and total; false for anything else.
bool readRightOfTotal(std::string_view text, int& right, int& total);

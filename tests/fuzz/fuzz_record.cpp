// Reading a student's record from any bytes: no crash, a fault names a line
// of the file, and a record that reads keeps its rows' lines in order and
// reads the same again after its fields are made spreadsheet-safe.
#include "FuzzSupport.h"

#include "data/CsvText.h"
#include "data/RecordFile.h"

#include <algorithm>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::setUp();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    RecordFile record;
    RecordFault fault;
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    if (!parseRecord(bytes, record, fault)) {
        if (fault.line < 0 || fault.line > lines || fault.text.empty())
            fuzz::fail("a fault at line " + std::to_string(fault.line) + " of " + std::to_string(lines));
        return 0;
    }
    int last = 0;
    for (const RecordFileRow& row : record.rows) {
        if (row.line <= last || row.line > lines)
            fuzz::fail("a row out of order at line " + std::to_string(row.line));
        last = row.line;
        for (const std::string* text : {&row.question, &row.answer, &row.units}) {
            if (readSpreadsheetText(spreadsheetText(*text)) != *text)
                fuzz::fail("a text that does not come back: " + *text);
        }
    }
    return 0;
}

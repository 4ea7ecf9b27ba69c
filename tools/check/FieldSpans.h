// The fields of a question or data line as the program reads them, with
// where each one starts in the line, for columns and for the slips that
// only the raw text shows (a decimal comma between two fields).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct FieldSpan {
    std::string text;    // as nextField gives it
    std::size_t offset;  // of its first character in the line (after an opening quote)
    bool quoted;
};

// The fields after the first '=' of a question line; none without '='.
std::vector<FieldSpan> questionFields(const char* line);
// The fields of a data line, each cut as the variant table cuts it.
std::vector<FieldSpan> dataFields(const char* line);

// True when the comma after field i is the only character between it and
// field i + 1, and both are unquoted with digits on either side: "22,4".
bool joinedByDecimalComma(const char* line, const std::vector<FieldSpan>& fields, std::size_t i);

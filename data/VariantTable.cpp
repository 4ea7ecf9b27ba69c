/*
 * Keeps the variants' data rows as packed strings and serves the columns of one selected row.
 * addLine splits a line into fields and appends a row; a UM_SELECTVARIANT message picks the row,
 * counted from 1. A change to what the selected row holds ends in readColumnValues, so
 * columnValues_ matches that row and columnReal can read it instead of parsing text again.
 */
#include "data/VariantTable.h"

#include "data/FaultyLine.h"
#include "data/Fields.h"
#include "data/Real.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

VariantTable::VariantTable() : Element(KIND_VARIANT_TABLE) {}

VariantTable::~VariantTable()
{
    clearChildren();
}

void VariantTable::clearChildren()
{
    for (char*& row : rows_) {
        std::free(row);
        row = nullptr;
    }
    rowCount_ = 0;
    readColumnValues();
}

std::uint16_t VariantTable::handleMessage(UINT message, WPARAM wParam, LPARAM /*lParam*/)
{
    if (message != UM_SELECTVARIANT)
        return MESSAGE_NOT_HANDLED;
    currentVariant_ = static_cast<std::int16_t>(wParam);
    // A number without a row, such as 5 with 3 rows, stays selected and makes the column values 0.
    readColumnValues();
    return MESSAGE_HANDLED;
}

int VariantTable::addLine(const char* text)
{
    if (rowCount_ >= MAX_ROWS)
        return VARIANT_TABLE_FULL;
    // Each field and its NUL, then one more NUL: an empty string ends the row.
    char packed[PACKED_SIZE];
    std::size_t used = 0;
    char field[FIELD_SIZE];
    bool tooLong = false;
    for (const char* f = nextField(text != nullptr ? text : "", field, sizeof field, &tooLong);
         f != nullptr && *f != '\0'; f = nextField(nullptr, field, sizeof field, &tooLong)) {
        if (tooLong) {
            showFaultyLine(text, fieldTooLongReason(FIELD_SIZE - 1));
            return VARIANT_LINE_FAULTY;
        }
        const std::size_t size = std::strlen(f) + 1;
        // One byte is left for the closing NUL: with used at 1000, a field of 22 characters still
        // fits and one of 23 is refused.
        if (used + size >= sizeof packed) {
            // The fields joined by commas are one byte shorter than packed.
            showFaultyLine(text, rowTooLongReason(sizeof packed - 2));
            return VARIANT_LINE_FAULTY;
        }
        std::memcpy(packed + used, f, size);
        used += size;
    }
    packed[used++] = '\0';
    char* row = static_cast<char*>(std::malloc(used));
    if (row == nullptr)
        return VARIANT_NO_MEMORY;
    std::memcpy(row, packed, used);
    rows_[rowCount_++] = row;
    // The variant may have been selected before its row arrived, so its values are read now.
    if (rowCount_ == currentVariant_)
        readColumnValues();
    return VARIANT_ROW_STORED;
}

const char* VariantTable::columnText(int column) const
{
    if (column <= 0 || currentVariant_ <= 0 || currentVariant_ > rowCount_)
        return nullptr;
    const char* field = rows_[currentVariant_ - 1];
    // Steps over one string and its NUL per column; in a row of two fields, column 3 stops at the
    // closing empty string and gives null.
    for (int number = 1; *field != '\0' && number != column; ++number)
        field += std::strlen(field) + 1;
    return *field != '\0' ? field : nullptr;
}

float VariantTable::columnReal(int column) const
{
    // Column 0 gives 0, since readColumnValues starts at index 1; columns from 255 on are parsed
    // from the row at each call.
    if (column >= 0 && column < KEPT_COLUMNS)
        return columnValues_[column];
    const char* text = columnText(column);
    if (text == nullptr)
        return 0.0f;
    return toReal(readDecimalPrefix(text));
}

// One walk over the row; columns after its last field read as 0.
void VariantTable::readColumnValues()
{
    int column = 1;
    if (currentVariant_ > 0 && currentVariant_ <= rowCount_) {
        for (const char* field = rows_[currentVariant_ - 1]; *field != '\0' && column < KEPT_COLUMNS;
             ++column) {
            columnValues_[column] = toReal(readDecimalPrefix(field));
            field += std::strlen(field) + 1;
        }
    }
    // After a row of two fields column is 3, so 3 to 254 lose the previous variant's values.
    std::fill(columnValues_ + column, columnValues_ + KEPT_COLUMNS, 0.0f);
}

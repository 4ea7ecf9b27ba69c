// The variants of a series: one row of data fields per [Andmed] line, the
// selected variant, and its columns as text or 32-bit float.
#pragma once

#include "tree/Element.h"

#include <cstdint>

// addLine results.
inline constexpr int VARIANT_ROW_STORED = 0;
inline constexpr int VARIANT_TABLE_FULL = 1;   // not stored: the table holds MAX_ROWS
inline constexpr int VARIANT_NO_MEMORY = 2;    // not stored
inline constexpr int VARIANT_LINE_FAULTY = 3;  // not stored: a field or the row too long, and said so

class VariantTable : public Element {
public:
    static constexpr int MAX_ROWS = 64;
    static constexpr std::size_t FIELD_SIZE = 256;    // a field: 255 bytes
    static constexpr std::size_t PACKED_SIZE = 1024;  // a row's packed fields

    VariantTable();
    ~VariantTable() override;

    void clearChildren() override;  // frees every row
    // UM_SELECTVARIANT: wParam becomes the current variant (unchecked).
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Stores text's fields as the next row, up to its first empty field (which
    // hides the rest anyway). A field longer than 255 bytes, or fields that do
    // not fit the packed row, store nothing: the faulty-line message is shown
    // and the result is VARIANT_LINE_FAULTY.
    int addLine(const char* text);
    std::int16_t count() const { return rowCount_; }
    std::int16_t currentVariant() const { return currentVariant_; }

    // Column (from 1) of the current variant, pointing into the row; null when absent.
    const char* columnText(int column) const;
    // Its decimal value as the nearest float; 0 when absent, errorValue beyond the float range.
    float columnReal(int column) const;

    // Columns 0 to KEPT_COLUMNS − 1 of the current variant as columnReal reads
    // them, read once whenever the variant or the rows change; 0 for column 0.
    // The array stays in place as long as the table lives, whatever the rows
    // and the variant do, so the formulas bound to it (FormulaPool) need
    // binding again only for another table.
    static constexpr int KEPT_COLUMNS = 255;
    const float* columnValues() const { return columnValues_; }

private:
    void readColumnValues();

    char* rows_[MAX_ROWS] = {};
    std::int16_t rowCount_ = 0;
    std::int16_t currentVariant_ = 0;
    float columnValues_[KEPT_COLUMNS] = {};
};

// One row of the answers table: its cells, text labels, one per column.
// The row measures its cells and puts them on one baseline; the table
// places them in their columns.
#pragma once

#include "tree/Element.h"

#include <cstdint>
#include <deque>
#include <vector>

class TextLabel;

class TableRow : public VisualElement {
public:
    TableRow() : VisualElement(KIND_TABLE_ROW) {}

    // Appends a cell; a null text gives an empty cell, a point size of 0 the setting fontSize.
    TextLabel* appendCell(const char* text, int pointSize);
    // Puts a cell in front of all the others: a long row made from its last column to its
    // first is built in one pass, where appending walks the row every time.
    TextLabel* prependCell(const char* text, int pointSize);
    // Measures every cell at the area's top left, each on its own (so that no cell is cut
    // however long the row), and lowers the smaller-font cells onto the row's baseline.
    // rect spans the cells' heights from the area's top.
    void layout(HDC dc, const RECT& area) override;

    // The cell of column k, or null beyond the row.
    TextLabel* cell(int k) const;
    int cellCount() const { return static_cast<int>(cells_.size()); }
    // How far cell k stands below the row's top after layout, to share the baseline.
    int cellDrop(int k) const { return drops_[static_cast<std::size_t>(k)]; }

private:
    std::deque<TextLabel*> cells_;
    std::deque<std::int16_t> pointSizes_;
    std::vector<std::int16_t> drops_;
};

// One row of the answers table: its cells, text labels, one per column,
// standing side by side without gaps.
#pragma once

#include "elements/Element.h"

class TextLabel;

class TableRow : public VisualElement {
public:
    TableRow() : VisualElement(KIND_TABLE_ROW) {}

    // Appends a cell; a null text gives an empty cell, a point size of 0 the setting fontSize.
    TextLabel* appendCell(const char* text, int pointSize);
    // Each cell to the right of the one before, into an area 32000 pixels wide; rect hugs them.
    void layout(HDC dc, const RECT& area) override;

    // The cell of column k, or null beyond the row.
    TextLabel* cell(int k) const;
};

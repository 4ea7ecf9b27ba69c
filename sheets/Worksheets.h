// The students' paper: one sheet per variant with the series name, the
// variant's number, a line for the name and class, the given quantities with
// their values and every numbered question with an empty box for its answer.
// No computed answer is on it. The print dialog's pages are the variants.
#pragma once

#include "platform/Types.h"

#include <string>
#include <vector>

class ElementOwner;
class TableOwner;

// What is drawn on a sheet, in printer pixels.
struct SheetPiece {
    enum Kind {
        TEXT,
        BOX,
        LINE
    };
    Kind kind = TEXT;
    // A text's top left and the right edge it may reach; a box's outline; a line's ends.
    RECT place{};
    std::string text;  // label markup, one line
    int pointSize = 0;
};
using SheetPage = std::vector<SheetPiece>;

class Worksheets {
public:
    // The variants and the formulas come from series, the window's services from owner.
    Worksheets(TableOwner& owner, const ElementOwner& series) : owner_(owner), series_(series) {}

    // The print dialog, then the sheets of the variants chosen; the question view is left as it was.
    void print();
    // The pages of variant's sheet for the printer dc, with the values the formulas hold now.
    std::vector<SheetPage> layoutSheet(HDC dc, int variant) const;
    // One page of a sheet of pageCount pages, its number at the foot.
    void printPage(HDC dc, const SheetPage& page, int number, int pageCount) const;

private:
    TableOwner& owner_;
    const ElementOwner& series_;
};

// What the answers table needs of the window that shows it. The main
// window implements it; the table knows nothing above it.
#pragma once

#include "platform/Types.h"

class Element;
class FormulaPool;
class VariantTable;

class TableOwner {
public:
    virtual HWND windowHandle() const = 0;
    virtual HINSTANCE programInstance() const = 0;
    virtual const char* seriesName() const = 0;  // null when the series has none
    virtual const char* seriesPath() const = 0;  // the series file; null when none is loaded
    virtual HBRUSH backgroundBrush() const = 0;
    virtual HBRUSH whiteBrush() const = 0;
    // Either may be null when no series is loaded.
    virtual VariantTable* variantTable() const = 0;
    virtual FormulaPool* formulaPool() const = 0;
    // The question items of the table's columns in line order: the one after element, from
    // the start for null; null after the last.
    virtual Element* nextAnswerQuestion(const Element* element) const = 0;
    // Closes the table when it is shown (Escape), which deletes it.
    virtual void toggleAnswersTable() = 0;

protected:
    ~TableOwner() = default;
};

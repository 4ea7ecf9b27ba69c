// What the answers table and the worksheets need of the window that shows
// them, beyond what every drawing element has of it. The main window
// implements it; the table knows nothing above it.
#pragma once

#include "elements/OwnerWindow.h"
#include "platform/Types.h"

class Element;

class TableOwner : public OwnerWindow {
public:
    virtual HINSTANCE programInstance() const = 0;
    virtual const char* seriesPath() const = 0;  // the series file; null when none is loaded
    virtual HBRUSH backgroundBrush() const = 0;
    virtual HBRUSH whiteBrush() const = 0;
    // The question items of the table's columns in line order: the one after element, from
    // the start for null; null after the last.
    virtual Element* nextAnswerQuestion(const Element* element) const = 0;
    // Closes the table when it is shown (Escape), which deletes it.
    virtual void toggleAnswersTable() = 0;

protected:
    ~TableOwner() = default;
};

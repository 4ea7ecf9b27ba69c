// The answers table in place of the question view: showing and closing it,
// and leaving the question view exactly as it was. The table computes its
// answers without the view; what was hidden or focused before is hidden or
// focused again afterwards.
#pragma once

#include "platform/Types.h"

#include <vector>

class AnswersTable;
class ElementOwner;
class TableOwner;
class VisualElement;

class AnswersTableSwitch {
public:
    AnswersTableSwitch() = default;
    AnswersTableSwitch(const AnswersTableSwitch&) = delete;
    AnswersTableSwitch& operator=(const AnswersTableSwitch&) = delete;
    ~AnswersTableSwitch();

    // True from open to close; registration is refused meanwhile.
    bool shown() const { return shown_; }
    // The table while it exists, else null.
    AnswersTable* table() const { return table_; }
    bool inView() const { return shown_ && table_ != nullptr; }

    // Remembers what is hidden under view and where the focus is, hides the
    // view and makes the table, laid out in window's client area.
    void open(VisualElement& view, TableOwner& owner, ElementOwner& registrar, HWND window);
    // Deletes the table and shows view again as it was.
    void close(VisualElement& view, HWND window);
    // The table made again, for new settings; nothing when none is in view.
    void remake(TableOwner& owner, ElementOwner& registrar, HWND window);
    // With the series: the table and the hidden elements it remembered.
    void forget();

private:
    void make(TableOwner& owner, ElementOwner& registrar, HWND window);

    bool shown_ = false;
    // Owned here, not a child of the window.
    AnswersTable* table_ = nullptr;
    std::vector<VisualElement*> hiddenInView_;
    HWND focusInView_ = nullptr;
};

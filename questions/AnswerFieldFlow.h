// The keyboard's way through the question list's answer fields: Return
// judges a field and goes on to the next, and Tab reaches the rows scrolled
// out of sight above the view.
#pragma once

#include "platform/Types.h"

class ControlElement;
class EditElement;
class Element;
class ElementRegistry;
class HeaderPanel;
class QuestionList;

class AnswerFieldFlow {
public:
    // The fields are found in registry, which outlives this.
    explicit AnswerFieldFlow(const ElementRegistry& registry) : registry_(registry) {}

    // The dialog manager's press of IDOK, which it makes for Return.
    bool isReturnKey(WPARAM id, LPARAM lParam) const;
    // Return in an answer field judges it as leaving would and goes on to the
    // next field; a refused text keeps the focus for mending. Elsewhere, and
    // after the last field, Return does what header's "Arvuta" does: the
    // button takes the focus.
    void pressReturn(HeaderPanel* header) const;
    // The next shown and enabled answer field after from; none after the last.
    EditElement* nextAnswerField(const EditElement& from) const;
    // The registered control that has the focus, else null.
    ControlElement* focusedControl() const;

    // Around the dialog manager's Tab. The rows above the view are hidden and
    // so no tab stops: from the top row's first control the row above is
    // shown for the move, and hidden again unless the focus went into it.
    // list is null while no question list is in view.
    void beforeTab(QuestionList* list);
    void afterTab(QuestionList* list);

private:
    static ControlElement* controlOf(Element* element);

    const ElementRegistry& registry_;
    bool rowRevealedForTab_ = false;
};

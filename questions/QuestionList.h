// The numbered questions, one row each across the window, with a scroll
// bar of their own. Scrolling goes by whole questions: the scroll
// position is the index of the question shown at the top, and the
// questions above it are hidden.
#pragma once

#include "elements/Element.h"

class ScrollBarElement;

class QuestionList : public VisualElement {
public:
    QuestionList() : VisualElement(KIND_QUESTION_LIST) {}

    // Adds the scroll bar after the items, creates everything and sets the
    // range; returns the first failing child's result.
    std::int16_t create() override;
    // Keeps the question that was at the top there.
    void layout(HDC dc, const RECT& area) override;
    // Scrolls on WM_VSCROLL; every other message goes to the children.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // One line is one question, a page ten; the position stays within the items.
    void scrollTo(WORD code, int thumbPosition);

    ScrollBarElement* scrollBar() const { return scrollBar_; }
    std::int16_t itemCount() const { return itemCount_; }
    // The top question's index.
    int position() const;

private:
    VisualElement* itemAt(int index) const;

    ScrollBarElement* scrollBar_ = nullptr;
    std::int16_t itemCount_ = 0;
};

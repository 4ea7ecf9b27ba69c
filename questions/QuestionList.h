// The numbered questions, one row each across the window, with a scroll
// bar of their own. Scrolling goes by whole questions: the scroll
// position is the index of the question shown at the top, and the
// questions above it are hidden. Only the rows that can be seen are laid
// out, and one more below them that Tab can move into; the rows after it are
// hidden too, so that a series of any length keeps its rectangles within
// the window's 16-bit coordinates.
//
// When the header and the given quantities above leave the list less room
// than it needs, the view scrolls as a whole: the list's bar spans the window,
// its first positions move everything above the list up in steps until the
// list has the whole window, and the later ones go through the questions.
#pragma once

#include "tree/Element.h"

#include <vector>

class ScrollBarElement;

class QuestionList : public VisualElement {
public:
    QuestionList() : VisualElement(KIND_QUESTION_LIST) {}

    // Adds the scroll bar after the items, creates everything and sets the
    // range; returns the first failing child's result.
    std::int16_t create() override;
    void clearChildren() override;
    // Keeps the question that was at the top there.
    void layout(HDC dc, const RECT& area) override;
    // Only the rows in sight come back (and the bar if there is anything to scroll to).
    void show() override;
    // WM_VSCROLL, the wheel (three lines a notch; a sideways one does
    // nothing) and Page Up and Page Down scroll; every other message goes to
    // the children.
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // One line is one question, a page what is in sight; the position stays
    // within the items and stops where the last row comes into sight.
    void scrollTo(WORD code, int thumbPosition);
    // Scrolls the least that shows the whole row holding element (an item's
    // control); elements of no row here are left alone.
    void scrollIntoView(const Element* element);
    // For a Tab from focus: when focus is the top row's first control, the
    // row above (hidden, so no tab stop) comes into sight; true if it did.
    bool revealRowAbove(HWND focus);
    // After the Tab: the row revealed goes again unless focus is in it.
    void concealRowAbove(HWND focus);

    // The view holding the list, laid out from top down (the window's client
    // area): what stands above the list may scroll away with it, and view is
    // laid out anew when it does.
    void scrollViewFrom(VisualElement* view, int top);
    // Whether what stands above the list scrolls, and how far it is moved up.
    bool scrollsView() const { return viewSteps_ > 0; }
    int viewShift() const;
    // Moves the view the least that shows r, a control above the list.
    void scrollViewToShow(const RECT& r);

    ScrollBarElement* scrollBar() const { return scrollBar_; }
    std::int16_t itemCount() const { return itemCount_; }
    // The top question's index.
    int position() const;

private:
    VisualElement* itemAt(int index) const;
    int indexOfRowHolding(const Element* element) const;
    // Lays out the rows from the position down and hides the others.
    void layoutRows(HDC dc);
    // The same with the window's own device context.
    void layoutRowsNow();
    // The height row index takes when laid out.
    int rowHeight(HDC dc, int index);
    void scrollByWheel(int distance);
    void scrollByPage(WORD code);
    // n and the result are the bar's positions; pageFromRow's are rows.
    int pageFrom(WORD code, int n);
    int pageFromRow(WORD code, int n);
    void keepLastPage(HDC dc);
    // The list's height and one gap: what rows' spans must fit in; while the
    // view scrolls, the height the list has once the view above is gone.
    int room() const;
    // Whether the view above must scroll away, and how far it may.
    void fitViewAbove(HDC dc);
    // What the list needs to be of use: a third of the view, or all its rows
    // when they need less.
    int roomWanted(HDC dc, int viewHeight);
    int viewStepHeight() const;
    // The position of row when the view above is gone.
    void scrollToRow(int row);
    void layoutViewAgain();

    ScrollBarElement* scrollBar_ = nullptr;
    std::int16_t itemCount_ = 0;
    std::vector<VisualElement*> items_;  // the items in order, counted at create
    RECT area_{};                        // the list's rectangle, scroll bar excluded
    int wheelDistance_ = 0;              // the part of a notch not scrolled yet
    int lastTop_ = 0;                    // the top row of the last full page
    // The view scrolling as a whole: the bar's position is viewStep_ plus the
    // top question's index, and a question other than the first is at the
    // top only when viewStep_ is viewSteps_ (everything above is gone).
    VisualElement* view_ = nullptr;
    int viewTop_ = 0;
    int viewAbove_ = 0;  // the height above the list that scrolls away; 0: none
    int viewSteps_ = 0;  // the bar's positions before the first question's
    int viewStep_ = 0;
};

// Stacks view's children into client as the base layout does, moved up by
// what list has scrolled away of them.
void layoutScrollingView(VisualElement& view, QuestionList* list, HDC dc, const RECT& client);

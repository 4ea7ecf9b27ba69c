// The right/wrong toggle of a numbered question: a 20 × 20 owner-drawn
// button showing a cell of the bitmap "CHKBOX". Marked means wrong; every
// change is reported to the main window, which keeps the score with it.
#pragma once

#include "elements/ControlElement.h"
#include "platform/Window.h"

class MarkButton : public ControlElement {
public:
    MarkButton() : ControlElement(KIND_MARK_BUTTON) {}

    // Also counts this question once with the main window.
    std::int16_t create() override;
    // The button grows with the font size setting; its picture is scaled to it.
    void layout(HDC dc, const RECT& area) override;
    std::uint16_t handleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Any nonzero value marks; a change is reported to the main window.
    // The question counts as answered from then until the next variant.
    void setMarked(int value);
    bool isMarked() const { return marked_ != 0; }
    // "Märk: õige", "Märk: vale" or "Märk: vastamata", as a screen reader reads the button.
    const char* stateName() const;

private:
    void applyMark(int value);
    // The button's text and check state say the mark to the accessibility service.
    void describeState() const;

    std::uint16_t onClick();
    std::uint16_t onDrawItem(const DRAWITEMSTRUCT& item) const;

    std::uint16_t marked_ = 0;
    bool answered_ = false;
};
